/*
 * Ties each widget class that a dashboard may name to a factory and, where it takes values, to a
 * setter. A class path finds the entry that can make the widget; a record's type name finds the
 * entry whose setter receives new values. The setters cast without a check, so
 * getElementSpriteObject compares class names before it calls one. The stored properties follow in
 * every case, whether or not a setter ran.
 */
#include "viewer/elements/WidgetTable.h"

#include "components/UIComponent.h"
#include "viewer/elements/ElementRecord.h"
#include "viewer/properties/ComponentProperties.h"
#include "viewer/values/ChartValues.h"
#include "viewer/values/GaugeValues.h"
#include "viewer/values/GridValues.h"
#include "viewer/values/WidgetValues.h"
#include "widgets/Widget.h"
#include "widgets/YxButton.h"
#include "widgets/YxComboBox.h"
#include "widgets/YxContainer.h"
#include "widgets/YxTextArea.h"
#include "widgets/charts/YxLegend.h"
#include "widgets/charts/YxPieChart.h"
#include "widgets/gauge/YxDegrafaGauge.h"
#include "widgets/gauge/YxDegrafaHalfGauge.h"
#include "widgets/grid/YxDataGrid.h"
#include "widgets/map/YxGeoMap.h"
#include "widgets/media/YxCanvas.h"

#include <algorithm>
#include <vector>

namespace yorvex {

namespace {

template <typename WidgetClass>
std::shared_ptr<components::UIComponent> create()
{
    // The feeding code looks at each component as a Widget, so a class without that base is
    // refused at compile time.
    static_assert(std::is_base_of_v<Widget, WidgetClass>);
    return runtime::make<WidgetClass>();
}

void feedGauge(WidgetFeed& feed)
{
    setGaugeValues(static_cast<sollway::Gauge&>(feed.widget), feed.values);
}

void feedDataGrid(WidgetFeed& feed)
{
    auto& grid = static_cast<YxDataGrid&>(feed.widget);
    // Has to come before the new values are set, so that rows left from the earlier series are
    // dealt with first.
    if (feed.seriesChanged)
        dropRowsOfOtherShape(grid, feed.values);
    grid.setSelectable(false);
    setDataGridValues(grid, feed.values, feed.append(), feed.record);
}

void feedTextArea(WidgetFeed& feed)
{
    setYxTextAreaValues(static_cast<YxTextArea&>(feed.widget), feed.values, feed.record);
}

void feedComboBox(WidgetFeed& feed)
{
    setYxComboBoxValues(static_cast<YxComboBox&>(feed.widget), feed.values, feed.record);
}

void feedGeoMap(WidgetFeed& feed)
{
    setYxGeoMapValues(static_cast<YxGeoMap&>(feed.widget), feed.values, feed.record);
}

// The canvas setter works from the record alone, so `feed.values` has no effect here.
void feedCanvas(WidgetFeed& feed)
{
    setYxCanvasValues(static_cast<YxCanvas&>(feed.widget), feed.record);
}

const std::vector<WidgetKind>& widgetKinds()
{
    // Built on first use and constant afterwards, so pointers to its entries stay valid until the
    // program exits. A type name here must equal the className() of the class beside it, or
    // getElementSpriteObject will not feed that widget.
    static const std::vector<WidgetKind> kinds = {
        // Charts and their legend
        {"YxColumnChart", "org.yorvex.charts.YxColumnChart", create<YxColumnChart>, feedCartesianChart},
        {"YxBarChart", "org.yorvex.charts.YxBarChart", create<YxBarChart>, feedCartesianChart},
        {"YxLineChart", "org.yorvex.charts.YxLineChart", create<YxLineChart>, feedCartesianChart},
        {"YxAreaChart", "org.yorvex.charts.YxAreaChart", create<YxAreaChart>, feedCartesianChart},
        {"YxPieChart", "org.yorvex.charts.YxPieChart", create<YxPieChart>, feedPieChart},
        {"YxLegend", "org.yorvex.charts.YxLegend", create<YxLegend>, feedLegend},

        // Gauges, tables, text and filters
        {"YxDegrafaGauge", "org.yorvex.YxDegrafaGauge", create<YxDegrafaGauge>, feedGauge},
        {"YxDegrafaHalfGauge", "org.yorvex.YxDegrafaHalfGauge", create<YxDegrafaHalfGauge>, feedGauge},
        {"YxDataGrid", "org.yorvex.YxDataGrid", create<YxDataGrid>, feedDataGrid},
        {"YxTextArea", "org.yorvex.YxTextArea", create<YxTextArea>, feedTextArea},
        {"YxComboBox", "org.yorvex.YxComboBox", create<YxComboBox>, feedComboBox},

        // Maps and media
        {"YxGeoMap", "org.yorvex.YxGeoMap", create<YxGeoMap>, feedGeoMap},
        {"YxCanvas", "org.yorvex.YxCanvas", create<YxCanvas>, feedCanvas},

        // Kinds that take no values
        {"YxButton", "org.yorvex.YxButton", create<YxButton>},
        {"YxContainer", "org.yorvex.objects.YxContainer", create<YxContainer>},
    };
    return kinds;
}

// The member pointer chooses the column to compare, so one linear search serves both type names
// and class paths.
const WidgetKind* findKindBy(QString WidgetKind::*member, const QString& text)
{
    const auto found = std::find_if(widgetKinds().begin(), widgetKinds().end(),
                                    [&](const WidgetKind& kind) { return kind.*member == text; });
    return found == widgetKinds().end() ? nullptr : &*found;
}

} // namespace

const WidgetKind* findWidgetKind(const QString& classPath)
{
    return findKindBy(&WidgetKind::classPath, classPath);
}

void getElementSpriteObject(WidgetFeed feed)
{
    // `feed` is a copy, so the caller's values stay as they are when a new widget gets the empty
    // list.
    if (feed.create)
        feed.values = data::Value::list();

    // A record may name one class and another type, and a setter must only meet the class it was written for.
    const WidgetKind* kind = findKindBy(&WidgetKind::typeName, convertType(feed.record["value"].toString()));
    // UIComponent does not derive from Widget, so only a run-time cast can get from one to the
    // other; it gives null for a component that is no Widget.
    const auto* widget = dynamic_cast<const Widget*>(&feed.widget);
    if (kind && kind->feed && widget && widget->className() == kind->typeName)
        kind->feed(feed);

    // Comes last, so that the stored properties are applied on top of whatever the setter left.
    setAllComponentProperties(&feed.widget, feed.record);
}

} // namespace yorvex
