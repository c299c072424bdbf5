/*
 * Checks how a choice in a combo box, or a tap on a chart or its legend, retargets other elements
 * of a dashboard. A test adds elements to the sketch, opens it into `tab` and picks a row with the
 * pointer; the filters may then fetch a list for the chosen item, point the followers at it and
 * request statuses anew. The text element shows the outcome, and the server's request log shows
 * what it took. The sketch must be complete before it is opened, and the log is cleared before a
 * pick so that it holds that pick's requests.
 */
#include "charting/Legend.h"
#include "components/controls/DropDownList.h"
#include "data/Base64.h"
#include "data/Json.h"
#include "runtime/display/Stage.h"
#include "session/YxFlexLib.h"
#include "viewer/ViewerTest.h"
#include "viewer/filters/DataFilters.h"
#include "widgets/YxComboBox.h"
#include "widgets/YxTextArea.h"

namespace yorvex {
namespace {

using data::parseJson;
using data::Value;
using demo::Sketch;
using Fault = demo::DemoServer::Fault;

/// Combo boxes over the demonstration's servers, and elements that follow them.
class FiltersTest : public ViewerTest {
protected:
    void SetUp() override { server.data().load(demo::DemoServer::bundledData); }

    void addCombo(const QString& id, const QString& field, int objectType = YxFlexLib::HOSTGROUP,
                  const QString& object = "1")
    {
        // "dataFilterField" names the field that the combo sets, and combos with the same field
        // compete for it. "dataValueField" names the property of the chosen item that is passed
        // on.
        const Value properties = Value::map({{"dataFilterField", field}, {"dataValueField", "host_name"}});
        // Places the combos side by side with a gap of 10, at x = 10, 220, 430, so that a tap
        // reaches just one of them.
        sketch.add(id, "base", {10 + 210.0 * combos++, 10, 200, 30},
                   Sketch::widget(
                       "org.yorvex.YxComboBox",
                       Value::map({{"objectType", objectType}, {"selectedItem", object}, {"properties", properties}})));
    }

    /// Shows "<host> <metric>" of the processor service.
    void addFollower()
    {
        // The follower starts on service 1 of host 1, and "selectedAllowOverride" lets a filter
        // point it at something else.
        Value record = parseJson(R"({"objectType": 1, "selectedItem": "1!1", "metric": "select", "selectedMetric": "11",
                                     "selectedAllowOverride": 1, "selectedIndexes": {"metricSelect": "cpu"}})");
        // Macros are stored in Base64, so the readable text has to be encoded first.
        record.ensureMap("properties").set("macro", data::textToBase64("%host_name% %metric%"));
        sketch.add("text", "base", {10, 400, 200, 30}, Sketch::widget("org.yorvex.YxTextArea", record));
    }

    // Usable only after the test has assigned `tab`, and for an id that exists, since both
    // pointers are dereferenced unchecked.
    YxComboBox& combo(const QString& id) const { return *widget<YxComboBox>(*tab, id); }
    QString followerText() const { return widget<YxTextArea>(*tab, "text")->text(); }

    void tapAt(QPointF point)
    {
        tab->stage()->pointer().press(point);
        tab->stage()->pointer().release(point);
        clock.advanceFrames(2);
    }

    void pick(const QString& id, int row)
    {
        // The first tap opens the list, which exists only from then on; the second chooses the
        // row. The point is at half the combo's height of 30.
        tapAt(combo(id).localToGlobal({50, 15}));
        components::DropDownList* list = combo(id).dropDown();
        // ASSERT_NE returns from this helper alone, which therefore has to return void; the
        // calling test continues.
        ASSERT_NE(list, nullptr);
        list->setHighlightedRow(row);
        tapAt(list->localToGlobal(list->rowRect(row).center()));
    }

    void pickAndAwaitRefresh(const QString& id, int row)
    {
        // Cleared before the pick, or an earlier status request would satisfy the wait below at
        // once.
        server.clearRequests();
        pick(id, row);
        awaitRequests("getstatus", 1);
        awaitStatuses();
    }

    Sketch sketch{"filters"};
    int combos = 0;
    DashboardTab* tab = nullptr;
};

TEST_F(FiltersTest, PickingAHostFetchesItsListRetargetsAndRefreshesOnce)
{
    addCombo("hosts", "host_id");
    addFollower();
    tab = &open(sketch);
    EXPECT_EQ(followerText(), "core-router cpu");

    pickAndAwaitRefresh("hosts", 3);
    // Five more seconds would reveal a repeated fetch or refresh, so the counts below are final.
    clock.advance(5000);
    awaitStatuses();
    EXPECT_EQ(followerText(), "web-01 cpu");
    ASSERT_EQ(server.requests("getmetrics").size(), 1U);
    const Value fields = server.requests("getmetrics")[0].fields;
    EXPECT_EQ(fields["jsonData"], Value(R"({"selectedItens":["3"],"objectType":0})"));
    EXPECT_EQ(fields["formTo"], Value("1"));
    EXPECT_EQ(server.requests("getstatus").size(), 2U) << "one for each object type";

    // An ordinary refresh must not put the follower back on its original host.
    refresh();
    EXPECT_EQ(followerText(), "web-01 cpu");

    // Row 0 stands for no choice: the follower returns to its own target, and no list is needed
    // for that.
    pickAndAwaitRefresh("hosts", 0);
    EXPECT_TRUE(server.requests("getmetrics").empty());
    EXPECT_EQ(followerText(), "core-router cpu");
}

TEST_F(FiltersTest, TheKindOfItemDecidesWhichListIsFetched)
{
    // Stored before opening, so the combo already finds the host when it is filled.
    server.data().setObject(YxFlexLib::FILTERS, "9", parseJson(R"({"children": [{"$ref": "hosts/4"}]})"));
    addCombo("services", "a", YxFlexLib::SERVICEGROUP);
    addCombo("hosts", "b", YxFlexLib::FILTERS, "9");
    addFollower();
    tab = &open(sketch);

    // An item that is a service is asked for its metrics, by the pair "2!1"; the host picked below
    // is asked for its services instead.
    pickAndAwaitRefresh("services", 2);
    EXPECT_EQ(server.requests("getservicemetrics").at(0).fields["service_id"], Value("2!1"));
    EXPECT_EQ(followerText(), "edge-firewall cpu");
    pickAndAwaitRefresh("hosts", 1);
    EXPECT_EQ(server.requests("getservices").at(0).fields["host_id"], Value("4"));
}

TEST_F(FiltersTest, TwoFieldsWorkTogetherAndTheLatestComboOfAFieldWins)
{
    addCombo("first", "source");
    addCombo("second", "source");
    addCombo("other", "target");
    sketch.add("handler", "base", {10, 400, 60, 60},
               parseJson(R"({"type": "symbol", "objectType": 8, "selectedItem": "1",
        "selectedAllowOverride": 1, "properties": {},
        "selectedCustomHandler": {"local_params": [{"name": "source"}, {"name": "target"}]}})"));
    tab = &open(sketch);

    pickAndAwaitRefresh("second", 1);
    pickAndAwaitRefresh("first", 3);
    // Both combos set "source", so picking in the first puts the second back to row 0.
    EXPECT_EQ(combo("second").selectedIndex(), 0);
    pickAndAwaitRefresh("other", 5);

    Value parameters;
    // Goes through the requests in order and keeps the last parameters found; a request without
    // them leaves the previous value in place.
    for (const auto& request : server.requests("getstatus"))
        parameters =
            parseJson(request.fields["jsonData"].toString())["customHandlerOids"].first()["local_params"].valueOr(
                parameters);
    EXPECT_EQ(parameters,
              parseJson(R"([{"name": "source", "data": "web-01"}, {"name": "target", "data": "db-primary"}])"));
}

TEST_F(FiltersTest, ALateListGoesToTheItemThatItWasAskedFor)
{
    addCombo("hosts", "host_id");
    tab = &open(sketch);
    server.setFault(Fault::Hold, "getmetrics");
    pick("hosts", 3);
    awaitRequests("getmetrics", 1);
    // The refresh and the new selection happen while the metrics of row 3 are still held back.
    refresh();
    combo("hosts").setSelectedIndex(4);

    // Statuses are held from here on, so the rows can be examined before a status reply changes
    // them. The request itself shows that the late list has been dealt with.
    server.setFault(Fault::Hold, "getstatus");
    server.clearRequests();
    server.releaseHeldReplies();
    awaitRequests("getstatus", 1);
    // The list goes to row 3, for which it was requested, and not to row 4, which is selected by
    // now.
    EXPECT_EQ(combo("hosts").dataProvider()[3]["metrics"][0]["metric_id"], Value("31"));
    EXPECT_FALSE(combo("hosts").selectedItem().has("metrics"));
}

TEST_F(FiltersTest, ALegendTapFiltersThroughTheComboBoxOfItsChartsField)
{
    // The metric has the name of a host, so that the legend's entry matches a label in the combo.
    server.data().setObject(YxFlexLib::APPDATA, "9",
                            parseJson(R"({"metrics": {"1": {"metric": "web-02", "value": 5}}})"));
    addCombo("hosts", "host");
    addCombo("other", "target");
    addFollower();
    sketch.add("chart", "base", {300, 100, 300, 200}, Sketch::widget("org.yorvex.charts.YxColumnChart", parseJson(R"(
        {"objectType": 5, "selectedItem": "9", "metric": "all", "properties": {"dataFilterField": "host"}})")));
    sketch.add("legend", "base", {700, 100, 200, 100},
               Sketch::widget("org.yorvex.charts.YxLegend", parseJson(R"({"chartoid": "chart"})")));
    tab = &open(sketch);
    // Gives the legend time to bind itself to its chart; before that it has no entry to tap.
    clock.advance(2100);

    server.clearRequests();
    tapAt(widget<charting::Legend>(*tab, "legend")->localToGlobal({45, 15}));
    awaitRequests("getstatus", 1);
    awaitStatuses();
    EXPECT_EQ(combo("hosts").selectedItem()["label"], Value("web-02"));
    // This combo sets another field than the chart's, so it stays on row 0.
    EXPECT_EQ(combo("other").selectedIndex(), 0);
    EXPECT_EQ(followerText(), "web-02 cpu");

    runtime::DisplayObject& chart = *widget<runtime::DisplayObject>(*tab, "chart");
    // A click reported for a graph item is no choice of a filter here, so the selection stays on
    // "web-02".
    tab->filters()->customClickEvent({WidgetClick::Kind::GraphItem, "web-01"}, chart);
    EXPECT_EQ(combo("hosts").selectedItem()["label"], Value("web-02"));
    tab->filters()->customClickEvent({WidgetClick::Kind::CategoryLabel, "elsewhere"}, chart);
    EXPECT_EQ(combo("hosts").selectedIndex(), 7);
}

TEST_F(FiltersTest, ASliceTapFiltersByItsTitle)
{
    server.data().setObject(YxFlexLib::APPDATA, "9", parseJson(R"(
        {"metrics": {"1": {"metric": "web-02", "value": 5}, "2": {"metric": "web-01", "value": 5}}})"));
    addCombo("hosts", "host");
    sketch.add("pie", "base", {300, 100, 200, 200}, Sketch::widget("org.yorvex.charts.YxPieChart", parseJson(R"(
        {"objectType": 5, "selectedItem": "9", "metric": "all", "properties": {"dataFilterField": "host"}})")));
    tab = &open(sketch);
    clock.advanceFrames(2);

    // Two equal values give two halves. The point lies left of the centre of the 200 wide pie, in
    // the half of the second metric, "web-01".
    tapAt(widget<runtime::DisplayObject>(*tab, "pie")->localToGlobal({50, 100}));
    EXPECT_EQ(combo("hosts").selectedItem()["label"], Value("web-01"));
}

TEST_F(FiltersTest, ATextWithoutAnObjectIsRedrawnByARefreshThatAsksForNothing)
{
    const Value properties = Value::map({{"macro", data::textToBase64("at %time%")}});
    sketch.add("text", "base", {10, 10, 200, 30},
               Sketch::widget("org.yorvex.YxTextArea", Value::map({{"properties", properties}})));
    tab = &open(sketch);
    // Overwrites the text, so that only a real redraw can bring the macro's result back.
    widget<YxTextArea>(*tab, "text")->setHtmlText("stale");
    refresh();
    EXPECT_TRUE(followerText().startsWith("at "));
    // The log was not cleared, so this covers the opening as well as the refresh.
    EXPECT_TRUE(server.requests("getstatus").empty());
}

} // namespace
} // namespace yorvex
