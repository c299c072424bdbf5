/*
 * Adds units, stacking, zooming and an edit mode to a serial chart. setSeries() spreads the series
 * over value axes by their units and makes them the chart's graphs. Zoom, values and edit mode
 * share a single chart cursor, so their setters store what is wanted and then settle which cursor
 * is shown. zoomed() turns a selection into a range of rows and adapts the label frequency, which
 * handleZoomOut() puts back.
 */
#include "widgets/charts/YxCartesianChart.h"

#include "components/PropertyTable.h"
#include "runtime/Trace.h"
#include "runtime/input/MouseEvent.h"
#include "session/ResourceBundle.h"
#include "widgets/SwfAsset.h"
#include "widgets/charts/ChartTaps.h"

namespace yorvex {
namespace {

using charting::ChartEvent;
using data::Value;
using Stacking = charting::ValueAxis::Stacking;

// Either name selects the stacking, but setType() keeps only the `stored` one.
struct StackingName {
    const char* stored;
    const char* alias;
    Stacking stacking;
};

constexpr StackingName STACKING_NAMES[] = {{"clustered", "none", Stacking::None},
                                           {"overlaid", "3d", Stacking::Depth},
                                           {"stacked", "regular", Stacking::Regular},
                                           {"100%", "100%", Stacking::Percent}};

/// Where the zoom-out icon's plate lies, with a pixel around it.
constexpr QRectF zoomOutButtonBox(1, 1, 28, 28);

} // namespace

void YxCartesianChart::init()
{
    SerialChart::init();
    static const Value defaults = Value::map({{"balloonFontSize", 10},
                                              {"columnWidth", 0.9},
                                              {"columnSpacing", 2},
                                              {"marginTop", 4},
                                              {"marginBottom", 4},
                                              {"marginLeft", 4},
                                              {"marginRight", 4}});
    setDefaultStyles(defaults);
    setPercentWidth(100);
    setPercentHeight(100);
    setCategoryField("label");
    // The chart knows no axes until they are handed over, which is done here and again whenever
    // setSeries() adds one.
    attachAxes();
    setZoomOutButton(setZoomButton());
    setDoubleClickEnabled(true);
    forwardTaps(*this, ChartEvent::GRAPH_ITEM_CLICK, WidgetClick::Kind::GraphItem);
    forwardTaps(*this, ChartEvent::CATEGORY_LABEL_CLICK, WidgetClick::Kind::CategoryLabel);
}

const components::PropertyTable& YxCartesianChart::propertyTable() const
{
    using components::bindProperty;
    using Self = YxCartesianChart;
    static const components::PropertyTable table(
        &SerialChart::propertyTable(),
        {
            bindProperty("type", &Self::type, &Self::setType),
            bindProperty("maximum", &Self::maximum, &Self::setMaximum),
            bindProperty("minimum", &Self::minimum, &Self::setMinimum),
            bindProperty("showUnit", &Self::showUnit, &Self::setShowUnit),
            bindProperty("showZoom", &Self::showZoom, &Self::setShowZoom),
            bindProperty("showValues", &Self::showValues, &Self::setShowValues),
            bindProperty("showChartCursor", &Self::showChartCursor, &Self::setShowChartCursor),
            bindProperty("showChartScrollbar", &Self::showChartScrollbar, &Self::setShowChartScrollbar),
            bindProperty("columnsAboveLines", &Self::columnsAboveLines, &Self::setColumnsAboveLines),
            bindProperty("editMode", &Self::editMode, &Self::setEditMode),
            bindProperty("displayName", &Self::displayName, &Self::setDisplayName),
            bindProperty("showDataTips", &Self::showDataTips, &Self::setShowDataTips),
        });
    return table;
}

std::shared_ptr<runtime::Sprite> YxCartesianChart::setZoomButton()
{
    auto button = runtime::make<runtime::Sprite>();
    // The chart makes room for the button before its icon has been decoded.
    button->graphics().beginFill(0xFFFFFF, 0);
    button->graphics().drawRect(zoomOutButtonBox);
    button->graphics().endFill();
    button->addChild(runtime::make<SwfAsset>(SwfAsset::zoomOut));
    button->setName("zoomOutButton");
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(myResources().getString("ShowAll"));
    button->addEventListener(runtime::MouseEvent::CLICK, this, [this](runtime::MouseEvent& event) {
        // The click is for the button alone and must not reach the chart around it as well.
        event.stopPropagation();
        handleZoomOut();
    });
    return button;
}

void YxCartesianChart::attachAxes()
{
    setAxes(m_categoryAxis, {m_valueAxes.begin(), m_valueAxes.end()});
}

void YxCartesianChart::setSeries(SeriesList series)
{
    m_series = std::move(series);
    for (const auto& one : m_series) {
        one->stackable = isStackable(*one);
        // Series with the unit of the first one share axis 0, and all others go to axis 1,
        // whatever their units: "ms", "ms", "%" and "B" give 0, 0, 1 and 1. An empty list never
        // gets here, so front() is valid.
        one->valueAxis = one->unit == m_series.front()->unit ? 0 : 1;
        // The second axis is made when a series first needs it. It stays for later lists, so it is
        // added only once.
        if (one->valueAxis == int(m_valueAxes.size())) {
            m_valueAxes.push_back(std::make_shared<YxValueAxis>());
            attachAxes();
        }
    }
    // Comes last, so that the axis each series refers to by index already exists.
    setGraphs({m_series.begin(), m_series.end()});
}

QHash<QString, bool> YxCartesianChart::getGraphsVisibility() const
{
    QHash<QString, bool> shown;
    for (const auto& graph : graphs())
        shown.insert(graph->valueField, !graph->hidden);
    return shown;
}

void YxCartesianChart::setType(const QString& type)
{
    const auto known =
        std::find_if(std::begin(STACKING_NAMES), std::end(STACKING_NAMES),
                     [&](const StackingName& name) { return type == name.stored || type == name.alias; });
    const bool isKnown = known != std::end(STACKING_NAMES);
    // An alias is stored under its main name: "3d" becomes "overlaid" with Stacking::Depth. An
    // unknown type is kept as given and is not stacked.
    m_type = isKnown ? known->stored : type;
    valueAxis().setStacking(isKnown ? known->stacking : Stacking::None);
}

void YxCartesianChart::setShowUnit(const QString& side)
{
    m_showUnit = side;
    // Reaches only the axes of the series present at the time of the call. An empty side clears
    // their units.
    for (const auto& one : m_series)
        m_valueAxes[one->valueAxis]->setUnit(side.isEmpty() ? QString() : one->unit, side == "left");
}

void YxCartesianChart::setShowChartCursor(bool show)
{
    // Without a cursor the user could not select another range, so the full range is restored
    // before it goes.
    if (!show)
        handleZoomOut();
    setChartCursor(show ? std::optional(charting::ChartCursor()) : std::nullopt);
}

void YxCartesianChart::setShowZoom(bool show)
{
    // Stored before the check, so that a choice made in edit mode takes effect when
    // setEditMode(false) applies it.
    m_showZoom = show;
    if (editMode())
        return;
    // Without graphs there is no zoom cursor. The call then falls to the other branch, which
    // removes the cursor unless values are to be shown.
    if (show && !graphs().empty())
        setChartCursor(charting::ChartCursor{.zoomable = true, .valueBalloons = true});
    else if (!m_showValues)
        setShowChartCursor(false);
}

void YxCartesianChart::setShowValues(bool show)
{
    m_showValues = show;
    // The zoom cursor has value balloons of its own, so it is not replaced by the plain one.
    if (!editMode() && show && !m_showZoom)
        setShowChartCursor(true);
}

void YxCartesianChart::setShowChartScrollbar(bool show)
{
    m_showChartScrollbar = show;
    // A chart without graphs has nothing to scroll and shows no bar, whatever was asked for.
    setScrollbarShown(show && !graphs().empty());
}

void YxCartesianChart::setEditMode(bool editMode)
{
    // Must come first, since setShowZoom() and setShowValues() below do nothing to the cursor
    // while editMode() is still true.
    Widget::setEditMode(editMode);
    if (editMode) {
        // Removes the cursor directly instead of through setShowZoom() or setShowValues(), so that
        // both wishes survive for the way back.
        setShowChartCursor(false);
        setShowChartScrollbar(false);
        return;
    }
    if (m_showZoom)
        setShowZoom(true);
    if (m_showValues)
        setShowValues(true);
}

int YxCartesianChart::rowInMinuteOf(double time) const
{
    constexpr double MINUTE = 60'000;
    // A time of 125,000 falls into the minute from 120,000 to 179,999; the answer is the first row
    // in it, or -1 if there is none.
    const double start = std::floor(time / MINUTE) * MINUTE;
    const charting::RowRange inMinute = rows().rowsBetween(start, start + MINUTE - 1);
    return inMinute.count() > 0 ? inMinute.first : -1;
}

void YxCartesianChart::zoomed(Selection selection)
{
    const auto rowOf = [this](double end) { return selectsTimes() ? rowInMinuteOf(end) : data::toInt32(end); };
    const charting::RowRange range{rowOf(selection.start), rowOf(selection.end)};
    // Has to be read before zoomToIndexes() changes the answer.
    const bool wasZoomed = isZoomed();
    if (!zoomToIndexes(range)) {
        runtime::trace("zoomed", "no such rows");
        return;
    }
    if (categoryAxis().parseDates())
        return;
    // A zoom within a zoom must not take the frequency that the first one reduced for the
    // original, so that is noted only when zooming starts.
    if (!wasZoomed || !m_unzoomedLabelFrequency)
        m_unzoomedLabelFrequency = categoryAxis().look({}).labelFrequency;
    // With 100 rows and the range 20 to 45 the share is 0.25, so a frequency of 8 becomes 2. It
    // never drops below 1.
    const double share = double(range.last - range.first) / rows().all().count();
    categoryAxis().setStyle("labelFrequency", std::max(1.0, data::roundHalfUp(*m_unzoomedLabelFrequency * share)));
}

void YxCartesianChart::handleZoomOut()
{
    SerialChart::handleZoomOut();
    if (m_unzoomedLabelFrequency)
        categoryAxis().setStyle("labelFrequency", *m_unzoomedLabelFrequency);
    // Forgotten once restored, so the next zoom notes the frequency that is set by then.
    m_unzoomedLabelFrequency.reset();
}

} // namespace yorvex
