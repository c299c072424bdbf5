#include "viewer/editing/EditorOperations.h"

#include "components/controls/ComboBox.h"
#include "components/controls/Slider.h"
#include "components/controls/TextInput.h"
#include "diagram/view/DiagramView.h"
#include "runtime/Trace.h"
#include "session/ResourceBundle.h"
#include "session/YxFlexLib.h"
#include "viewer/ViewerContext.h"
#include "viewer/ViewerModule.h"
#include "viewer/tabs/DashboardTab.h"

#include <QWindow>

namespace yorvex {

using data::Value;

namespace {

using Kinds = std::initializer_list<std::pair<const char*, int>>;

QStringList textsOf(QStringList keys)
{
    for (QString& key : keys)
        key = myResources().getString(key);
    return keys;
}

} // namespace

void handleDiagramResize(DashboardTab& tab, const QString& name, double value)
{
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
    if (layoutCode == MATRIX_LAYOUT)
        return;
    try {
    } catch (const std::exception& error) {
        runtime::trace("handleExportLayout", QString("error: ") + error.what());
    }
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
    if (const auto* combo = dynamic_cast<const components::ComboBox*>(&control))
        return combo->selectedItem()["data"];
    if (const auto* slider = dynamic_cast<const components::Slider*>(&control))
        return slider->value();
    return Value::null();
}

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
    for (const auto& [key, kind] : treeRoots)
        dptree.append(Value::map({{"label", myResources().getString(key)}, {"id", kind}, {"children", Value::list()}}));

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
