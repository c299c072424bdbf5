/*
 * Carries out what editor controls ask for, as free functions that work on the tab, window or
 * context they are given and keep no state between calls. The settings go through the dashboard
 * record, and legends through the element records and createDashboardElementHelper, the same way
 * that other new elements take. Names of controls select the operation, and an unknown name
 * changes no setting, size or position. EditorChoices stands apart: it fetches its texts once,
 * when it is constructed.
 */
#include "viewer/editing/EditorOperations.h"

#include "components/controls/CheckBox.h"
#include "components/controls/ComboBox.h"
#include "components/controls/Slider.h"
#include "components/controls/TextInput.h"
#include "diagram/proxies/MVRProxy.h"
#include "diagram/view/DiagramSprite.h"
#include "diagram/view/DiagramView.h"
#include "runtime/Trace.h"
#include "session/ResourceBundle.h"
#include "session/YxFlexLib.h"
#include "viewer/ViewerContext.h"
#include "viewer/ViewerModule.h"
#include "viewer/elements/ElementBuilder.h"
#include "viewer/elements/ElementLookup.h"
#include "viewer/tabs/DashboardTab.h"

#include <QWindow>

namespace yorvex {

using data::Value;

namespace {

// An index into the combo box's entries, so 3 selects the fourth; it is not a time.
constexpr int defaultTimerChoice = 3;
constexpr double legendSize = 120;
constexpr double panStep = 10;

using Kinds = std::initializer_list<std::pair<const char*, int>>;

// Takes the keys by value and replaces them in place, so a text keeps the position of its key.
QStringList textsOf(QStringList keys)
{
    for (QString& key : keys)
        key = myResources().getString(key);
    return keys;
}

} // namespace

void handleDiagramResize(DashboardTab& tab, const QString& name, double value)
{
    // The drawing takes both sizes at once, so the one that is not named is passed back as it
    // stands.
    if (name == "width")
        tab.setDiagramSize(value, tab.view().height());
    else if (name == "height")
        tab.setDiagramSize(tab.view().width(), value);
}

void handleDiagramPanelResize(DashboardTab& tab)
{
    tab.view().setHorizontalScrollPosition(0);
    tab.view().setVerticalScrollPosition(0);
}

void handleCreateDashboard(DashboardTab& tab)
{
    tab.view().deselectAll();
}

void handleExportLayout(DashboardTab& tab, unsigned layoutCode)
{
    tab.view().deselectAll();
    // This code must not reach the cast below, as it is no LayoutType. The selection is already
    // gone by then, for the grid as for the graph layouts.
    if (layoutCode == MATRIX_LAYOUT)
        return;
    // The cast accepts any number unchecked. Errors derived from std::exception end here with a
    // trace; other exceptions go on to the caller.
    try {
        tab.proxy().exportGraph(static_cast<dravlo::diagram::layouts::LayoutType>(layoutCode));
    } catch (const std::exception& error) {
        runtime::trace("handleExportLayout", QString("error: ") + error.what());
    }
}

void handleDashboardModify(DashboardTab& tab, runtime::DisplayObject& control, bool changed)
{
    Value record = tab.dashboarddata();
    // Type and name both have to match, so another combo box, or another control with this name,
    // is passed over.
    if (auto* timer = dynamic_cast<components::ComboBox*>(&control); timer && control.name() == "timerSelectDefault") {
        if (changed)
            record.set("timer", timer->selectedItem()["value"]);
        else if (record.has("timer"))
            timer->setSelectedIndex(YxFlexLib::getIndex(record["timer"], timer->dataProvider()));
        else
            timer->setSelectedIndex(defaultTimerChoice);
    }
    if (auto* scale = dynamic_cast<components::CheckBox*>(&control); scale && control.name() == "useAutoScaleDefault") {
        if (changed)
            record.set("scale", scale->selected());
        else
            scale->setSelected(record["scale"].toBool());
    }
    // Runs on each call, also when the control merely followed the record or was not recognised.
    tab.setDashboarddata(record);
}

void toggleChartLegend(DashboardTab& tab, dravlo::diagram::DiagramSprite& holder, bool showLegend)
{
    const runtime::DisplayObject* chart = getElementChild(&holder, "Chart");
    Value record = tab.records()[holder.dataobjectid()];
    // Nothing is due when a legend is wanted and there, or unwanted and absent. Past this line
    // exactly one change is needed: removal if showLegend is false, creation if it is true.
    if (!chart || showLegend == record.has("legendoid"))
        return;

    if (!showLegend) {
        // The legend may already be gone from the drawing. Its id is still taken out of the
        // record, as a leftover one would make the test above see a legend that does not exist.
        if (auto* legend = tab.element(record["legendoid"].toString()))
            tab.view().removeObject(legend);
        tab.view().deselectAll();
        record.remove("legendoid");
        return;
    }
    // No "annotation" of false here, so the legend's holder is the kind that can have a caption;
    // "chartoid" ties the legend to its chart.
    const Value legend = Value::map({
        {"type", "sprite"},
        {"oid", "org.yorvex.charts.YxLegend"},
        {"value", "YxLegend"},
        {"label", "Legend"},
        {"annotation", true},
        {"dataupdate", "overwrite"},
        {"metric", "select"},
        {"width", legendSize},
        {"height", legendSize},
        {"chartoid", holder.dataobjectid()},
    });
    // The empty id asks for a new element. Its point is the middle of the chart's top edge: a
    // chart 400 wide gives (200, 0), translated from the chart's own coordinates to global ones.
    createDashboardElementHelper(tab, legend, {}, chart->localToGlobal({chart->width() / 2, 0}));
}

void pan_clickHandler(DashboardTab& tab, const QString& controlName)
{
    // From a horizontal scroll of 25, "left" leads to 15 and "right" to 35; the vertical one
    // stays.
    if (controlName == "left" || controlName == "right")
        tab.viewport().setScroll(tab.viewport().getScroll() + QPointF(controlName == "left" ? -panStep : panStep, 0));
}

void setCurrentView(ViewerContext& context)
{
    context.dispatch(viewerEvent::OPEN_ERROR);
}

void toggleFullScreen(QWindow& window)
{
    if (window.visibility() == QWindow::FullScreen)
        window.showNormal();
    else if (window.visibility() == QWindow::Windowed)
        window.showFullScreen();
}

Value getInterfaceValue(const runtime::DisplayObject& control)
{
    if (const auto* input = dynamic_cast<const components::TextInput*>(&control))
        return input->text();
    // Items are read by "data" here, but by "value" for the timer in handleDashboardModify, so the
    // two need different item records.
    if (const auto* combo = dynamic_cast<const components::ComboBox*>(&control))
        return combo->selectedItem()["data"];
    if (const auto* slider = dynamic_cast<const components::Slider*>(&control))
        return slider->value();
    return Value::null();
}

// The resource bundle must be ready before this runs. An object made earlier keeps its texts if
// the language changes.
EditorChoices::EditorChoices()
    : ORIENTATION_TYPES(textsOf({"TopToBottom", "BottomToTop", "LeftToRight", "RightToLeft"})),
      TREE_LINKS_TYPES(
          textsOf({"Straight", "StraightPolyline", "CurvedPolyline", "OrthogonalPolyline", "OrthogonalCurved"})),
      EDGE_DRAWING_TYPES(textsOf({"NodeCenter", "NodeSide"})),
      SUGIYAMA_LINKS_TYPES(textsOf({"CurveEdges", "PolylineEdges"}))
{
    const Kinds treeRoots = {{"Catalogs", YxFlexLib::SERVICECATALOG},
                             {"CIGroups", YxFlexLib::HOSTGROUP},
                             {"Containers", YxFlexLib::CONTAINERS},
                             {"AdditionalDashboards", YxFlexLib::CUSTOMHANDLER},
                             {"Dashboards", YxFlexLib::DASHBOARDS}};
    // Value::list() is called anew for each root, which gives every root a child list of its own.
    for (const auto& [key, kind] : treeRoots)
        dptree.append(Value::map({{"label", myResources().getString(key)}, {"id", kind}, {"children", Value::list()}}));

    // The kind's number is stored under "value" here and under "id" in the tree. Labels can differ
    // too: SERVICECATALOG is "ServiceCatalog" here and "Catalogs" there, so the two lists cannot
    // share one table.
    const Kinds objectTypes = {{"CI", YxFlexLib::HOST},
                               {"CIAttribute", YxFlexLib::SERVICE},
                               {"CIGroups", YxFlexLib::HOSTGROUP},
                               {"AttributeGroups", YxFlexLib::SERVICEGROUP},
                               {"ServiceCatalog", YxFlexLib::SERVICECATALOG},
                               {"Filter", YxFlexLib::FILTERS},
                               {"ExternalData", YxFlexLib::CUSTOMHANDLER}};
    for (const auto& [key, kind] : objectTypes)
        objectTypesArray.append(Value::map({{"label", myResources().getString(key)}, {"value", kind}}));
}

} // namespace yorvex
