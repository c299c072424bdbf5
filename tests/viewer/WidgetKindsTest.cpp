/*
 * Puts widgets of several kinds on one sketched dashboard, opens it in the viewer and checks what
 * they paint and how they react to status replies. The widgets share one selected object, so a
 * single answer() feeds them all. An answer given after opening reaches them only with the next
 * refresh().
 */
#include "data/Json.h"
#include "diagram/view/DiagramObject.h"
#include "runtime/display/Renderer.h"
#include "session/YxFlexLib.h"
#include "viewer/ViewerTest.h"
#include "widgets/YxContainer.h"
#include "widgets/gauge/Gauge.h"
#include "widgets/grid/YxDataGrid.h"
#include "widgets/map/YxGeoMap.h"

namespace yorvex {
namespace {

using data::parseJson;
using data::Value;
using demo::Sketch;

class WidgetKindsTest : public ViewerTest {
protected:
    WidgetKindsTest() { Configuration::current().mapStreets = ""; }
    // The configuration is shared by the process, so the changed map setting is undone for later
    // tests.
    ~WidgetKindsTest() override { Configuration::current() = {}; }

    void answer(const char* result) { server.data().setObject(YxFlexLib::SERVICE, "1!1", parseJson(result)); }

    void add(const QString& id, const QString& classPath, const char* more)
    {
        Value record = parseJson(more);
        record.set("objectType", YxFlexLib::SERVICE);
        // Must match the key that answer() writes to, or the widgets would receive no data.
        record.set("selectedItem", "1!1");
        sketch.add(id, "base", {300, 200, 200, 200}, Sketch::widget("org.yorvex." + classPath, record));
    }

    Sketch sketch{"kinds"};
};

TEST_F(WidgetKindsTest, EveryKindFillsItsTurnedSymbol)
{
    answer(R"({"current_state": "2", "metrics": {"1": {"metric": "cpu", "value": "40"}}})");
    const QStringList kinds{"YxDegrafaGauge", "YxDegrafaHalfGauge", "YxDataGrid", "YxTextArea",
                            "YxComboBox",     "YxGeoMap",           "YxCanvas",   "objects.YxContainer"};
    for (const QString& kind : kinds)
        add(kind, kind, R"({"properties": {"rotation": 30}})");
    DashboardTab& tab = open(sketch);

    for (const QString& kind : kinds) {
        const auto* holder = tab.element(kind);
        const QImage image = runtime::snapshot(*holder, {1024, 768}, holder->matrix());
        // Maps a point inside the symbol through its 30 degree turn and expects it to be opaque.
        EXPECT_EQ(qAlpha(image.pixel(holder->matrix().map(QPoint(100, 60)))), 255) << kind.toStdString();
        // The unturned symbol covers 300 to 500 by 200 to 400 and so contains (480, 230); a widget
        // that ignored its rotation would paint there.
        EXPECT_EQ(qAlpha(image.pixel(480, 230)), 0) << kind.toStdString();
    }
    EXPECT_TRUE(takeAlerts().isEmpty());
}

TEST_F(WidgetKindsTest, WidgetsFollowTheRepliesAndKeepTheirProperties)
{
    add("gauge", "YxDegrafaHalfGauge",
        R"({"metric": "select", "properties": {"themeSkin": "simple", "dataMaxValue": "200"}})");
    add("grid", "YxDataGrid", R"({"metric": "all", "dataupdate": "append", "properties": {"chartProperties": [
        {"field": "cpu", "label": "CPU", "visible": true, "columnwidth": 50}]}})");
    add("map", "YxGeoMap",
        R"({"metric": "all", "properties": {"geoMap": {"x": 9, "y": 48, "scale": 500000, "view": 0}}})");
    add("rack", "objects.YxContainer", "{}");
    answer(R"({"metrics": {"1": {"metric": "cpu", "value": "40", "min": "0", "max": "100"}}})");
    DashboardTab& tab = open(sketch);
    const auto* grid = widget<YxDataGrid>(tab, "grid");
    widget<YxGeoMap>(tab, "map")->resetMap();

    answer(
        R"({"metrics": {"1": {"metric": "cpu", "value": "100", "min": "0", "max": "100"}}, "scheduled_downtime_depth": 1})");
    refresh();
    clock.advance(400);
    // The configured maximum of 200 has to win over the reply's max of 100, or a value of 100
    // would stand at the end of the scale.
    EXPECT_EQ(widget<sollway::Gauge>(tab, "gauge")->pointerRotation(), -0.5);
    EXPECT_EQ(widget<sollway::Gauge>(tab, "gauge")->labelText(), "100");
    // One row came with the opening and one with the refresh, as dataupdate is "append".
    EXPECT_EQ(grid->dataProvider().size(), 2);
    EXPECT_EQ(grid->columns().at(0).width, 50);
    EXPECT_EQ(widget<YxGeoMap>(tab, "map")->getMapCenter()["y"], Value(48));
    EXPECT_TRUE(widget<YxContainer>(tab, "rack")->hasSchedule());

    // The new row has a disk column as well, so the two cpu rows are not kept beside it.
    answer(R"({"metrics": {"1": {"metric": "cpu", "value": "1"}, "2": {"metric": "disk", "value": "2"}}})");
    refresh();
    EXPECT_EQ(grid->dataProvider().size(), 1) << "rows with other columns are dropped";
}

} // namespace
} // namespace yorvex
