/*
 * Follows a status from the request that asks for it to the colour painted on an element. Some
 * tests open small dashboards against the demo server, advance the clock and read back the
 * recorded getstatus requests; others hand replies straight to the status refresh and look at the
 * picture, the records and the alerts. The StatusRequests tests need no viewer and check what a
 * request holds and which results are kept. An oid ties the two halves together: it names an
 * element as tab!element, and a reply may leave the tab out.
 */
#include "viewer/ViewerTest.h"

#include "data/Json.h"
#include "diagram/view/DiagramObject.h"
#include "runtime/display/Stage.h"
#include "viewer/StatusColors.h"
#include "viewer/status/StatusRequests.h"
#include "widgets/YxComboBox.h"

namespace yorvex {
namespace {

using data::parseJson;
using data::Value;
using demo::Sketch;
using testing::ElementsAre;

constexpr QRect box(100, 100, 100, 100);

// Lays the members of a JSON object over a record. A member is replaced whole, not merged: giving
// selectedIndexes with metricSelect alone drops previousSelect.
Value with(Value record, const char* json)
{
    for (const auto& [key, value] : parseJson(json).members())
        record.set(key, value);
    return record;
}

class Statuses : public ViewerTest {
protected:
    DashboardTab& openOne(const QString& uid, const Value& record)
    {
        return open(Sketch(uid).add("a", "Rectangle", box, record));
    }

    // Reads the bodies of the getstatus requests recorded since the last call. The log is emptied,
    // so a test calls this once before its own steps to shed the requests made by opening.
    std::vector<Value> takeRequests()
    {
        std::vector<Value> requests;
        for (const auto& request : server.requests("getstatus"))
            requests.push_back(parseJson(request.fields["jsonData"].toString()));
        server.clearRequests();
        return requests;
    }

    // Hands a reply over without the network, so no request needs to be pending.
    void receive(const char* reply) { application->statusRefresh().updateElementStatusData(parseJson(reply)); }
    QRgb colorOf(DashboardTab& tab) { return picture(tab).pixel(box.left() + 20, box.top() + 20); }
};

TEST_F(Statuses, AResultWithTooManyValuesIsReportedAndNotKept)
{
    DashboardTab& tab = openOne("one", with(Sketch::host("1"), R"({"metric": "all", "properties": {}})"));
    // A reply can be too wide or too long. The closing {} of both lists adds one, so the cases are
    // 5001 metrics with one row, and 501 metrics with 10,001 rows.
    for (const auto& [metrics, rows] : {std::pair(5000, 0), std::pair(500, 10'000)}) {
        const QByteArray reply = R"([{"oid": "a", "metrics": [)" + QByteArray(R"({"metric": "m"},)").repeated(metrics)
                                 + R"({}], "data": [)" + QByteArray("{},").repeated(rows) + "{}]}]";
        receive(reply.constData());
        EXPECT_THAT(takeAlerts(), testing::SizeIs(1));
        EXPECT_TRUE(tab.records()["a"]["properties"]["chartProperties"].isEmpty());
    }
}

TEST_F(Statuses, OnlyTheResultsAskedForAreReadAndEachFormOfTheirOidCounts)
{
    // The oid may name the tab, leave its name empty, or be the element alone. In the last two
    // arg() finds nothing to fill in and gives the text back as it is.
    const QString forms[] = {"%1!a", "!a", "a"};
    for (int index = 0; index < 3; ++index) {
        DashboardTab& tab = openOne(QString("wall%1").arg(index), Sketch::host("1"));
        QByteArray reply = "[";
        // A thousand results for another tab come first, so the one asked for has to be found at
        // the very end of the reply.
        for (int other = 0; other < 1000; ++other)
            reply += R"({"oid": "elsewhere!e)" + QByteArray::number(other) + R"(", "current_state": "0"},)";
        reply += R"({"oid": ")" + forms[index].arg(tab.name()).toUtf8() + R"(", "current_state": "2"}])";
        server.setReply("getstatus", reply);
        refresh();
        EXPECT_GT(countTinted(picture(tab), criticalColor, box), 100) << forms[index].toStdString();
    }
}

TEST_F(Statuses, TwoTabsShareOneRequestForEachObjectType)
{
    const auto openBoth = [&](const QString& uid) {
        Sketch sketch(uid);
        sketch.add("h", "Server", box, Sketch::host("1")).add("s", "Service", box, Sketch::showing(1, "1!2"));
        // Bound to no object, this element must not show up in a request.
        sketch.add("unbound", "Server", box, parseJson(R"({"type": "symbol", "objectType": 0, "selectedItem": null})"));
        return open(sketch).name();
    };
    const QString first = openBoth("first");
    const QString second = openBoth("second");
    takeRequests();

    refresh();

    std::vector<Value> requests = takeRequests();
    ASSERT_EQ(requests.size(), 2);
    const Value hosts = requests[requests[0]["objectType"] == Value("0") ? 0 : 1];
    // Both tabs show host 1, and it is listed twice: objectId, metricId and oids are parallel
    // lists, where the same position belongs to the same element.
    Value expected = parseJson(R"({"objectType": "0", "objectId": ["1", "1"], "metricId": [null, null],
        "realTimeOids": [], "extendedStatusOids": [], "cpOids": {}, "baselineOids": {}, "customHandlerOids": {},
        "details": true})");
    expected.set("oids", Value::list({QString(first + "!h"), QString(second + "!h")}));
    EXPECT_EQ(hosts, expected);
}

TEST_F(Statuses, EachElementIsDueByItsPeriodAcrossAPause)
{
    Sketch sketch("timed");
    // The dashboard's timer of 120 seconds applies where selectedTimer is no number, while 0 takes
    // the element out of the ticks. Periods given as text and as numbers count alike.
    sketch.add("fast", "Server", box, with(Sketch::host("fast"), R"({"selectedTimer": "60000"})"));
    sketch.add("slow", "Server", box, with(Sketch::host("slow"), R"({"selectedTimer": 180000})"));
    sketch.add("never", "Server", box, with(Sketch::host("never"), R"({"selectedTimer": "0"})"));
    sketch.add("usual", "Server", box, with(Sketch::host("usual"), R"({"selectedTimer": "often"})"));
    demo::Dashboard dashboard = sketch.dashboard();
    dashboard.fields.set("timer", "120000");
    open(dashboard);
    takeRequests();

    QStringList asked;
    for (int tick = 0; tick < 3; ++tick) {
        // Updates run for just one minute at a time, and the periods still add up across the
        // pauses: slow comes due at 180 seconds, in the third run.
        application->handleToolbarEvent("ToggleUpdate");
        clock.advance(60'000);
        // A tick works in the background and must not raise the loading display.
        EXPECT_FALSE(application->chrome()->loading());
        application->handleToolbarEvent("ToggleUpdate");
        awaitStatuses();
        asked << takeRequests().at(0)["objectId"].toString();
    }
    EXPECT_THAT(asked, ElementsAre("fast", "fast,usual", "fast,slow"));
}

TEST_F(Statuses, EachDashboardKeepsItsOwnPeriodWhileTheTabsRotate)
{
    const auto openTimed = [&](const QString& uid, const char* timer, std::vector<std::pair<QString, int>> own = {}) {
        Sketch sketch(uid);
        sketch.add(uid, "Server", box, Sketch::host(uid));
        // The byte array built for each host lives until the end of the whole add() call, so the
        // pointer into it stays valid while with() parses it.
        for (const auto& [host, period] : own)
            sketch.add(
                host, "Server", box,
                with(Sketch::host(host), ("{\"selectedTimer\": " + QByteArray::number(period) + '}').constData()));
        demo::Dashboard dashboard = sketch.dashboard();
        dashboard.fields.set("timer", timer);
        open(dashboard);
    };
    openTimed("30s", "30000");
    openTimed("45s", "45000");
    openTimed("180s", "180000", {{"7s", 7000}, {"120s", 120'000}});
    takeRequests();
    application->handleToolbarEvent("ToggleUpdate");

    std::vector<QStringList> asked;
    for (int minute = 1; minute <= 6; ++minute) {
        clock.advance(60'000);
        awaitStatuses();
        QStringList hosts;
        for (const Value& request : takeRequests()) {
            for (const Value& host : request["objectId"].values())
                hosts << host.toString();
        }
        // Hosts may come in any order and in several requests, so both sides are sorted as text,
        // where 120s stands before 30s.
        hosts.sort();
        asked.push_back(hosts);
    }
    // Periods shorter than a minute are served once in each minute's step. Over six minutes 120s
    // falls due at 2, 4 and 6, and 180s at 3 and 6, so the last step has both.
    const auto everyTickAnd = [](QStringList hosts) {
        hosts << "30s"
              << "45s"
              << "7s";
        hosts.sort();
        return hosts;
    };
    EXPECT_THAT(asked, ElementsAre(everyTickAnd({}), everyTickAnd({"120s"}), everyTickAnd({"180s"}),
                                   everyTickAnd({"120s"}), everyTickAnd({}), everyTickAnd({"120s", "180s"})));
}

TEST_F(Statuses, TheColourFollowsStatusAndKind)
{
    // The same code can mean different things: 1 is critical for a host but a warning once the
    // extended status is selected. For objectType 1, display_status goes before current_state. The
    // codes 7 and -1, and text that is no number, end as unknown.
    const struct {
        const char* record;
        const char* result;
        QRgb color;
    } cases[] = {
        {R"({})", R"({"current_state": 0})", okColor},
        {R"({})", R"({"current_state": "1"})", criticalColor},
        {R"({"selectedExtendedStatus": 1})", R"({"current_state": "1"})", warningColor},
        {R"({"objectType": 2})", R"({"current_state": "1"})", criticalColor},
        {R"({"objectType": "1"})", R"({"current_state": "0", "display_status": "1"})", warningColor},
        {R"({})", R"({"current_state": "7"})", unknownColor},
        {R"({"objectType": "1"})", R"({"current_state": -1})", unknownColor},
        {R"({"objectType": "1"})", R"({"current_state": "warning"})", unknownColor},
    };
    DashboardTab& tab = openOne("one", Sketch::host("1"));
    for (const auto& row : cases) {
        tab.records().set("a", with(Sketch::host("1"), row.record));
        application->statusRefresh().updateElementStatusData(
            Value::list({with(parseJson(row.result), R"({"oid": "a"})")}));
        // The alpha bits are set because a pixel read from the picture is opaque.
        EXPECT_THAT(colorOf(tab), support::IsColor(0xFF000000 | row.color, 24)) << row.record << row.result;
    }
}

TEST_F(Statuses, WithoutDataAnElementIsGreyAndSaysSoUntilDataComes)
{
    DashboardTab& tab = openOne("one", Sketch::host("unknown"));
    refresh();
    EXPECT_TRUE(qIsGray(colorOf(tab)));
    // Counted while the nodata child is there, so the number must drop by one when real data
    // removes it.
    const int children = tab.element("a")->numChildren();
    EXPECT_TRUE(tab.element("a")->getChildByName("nodata"));
    // A status to show that is there, though null, stands in for the current one all the same.
    receive(R"([{"oid": "a", "current_state": "0", "display_status": null}])");
    EXPECT_TRUE(tab.element("a")->getChildByName("nodata"));

    receive(R"([{"oid": "a", "current_state": "0"}])");
    EXPECT_EQ(tab.element("a")->numChildren(), children - 1);
    EXPECT_GT(countTinted(picture(tab), okColor, box), 9000);
}

TEST_F(Statuses, OnlyAChangeOfStatusIsPaintedAndItsPulseEnds)
{
    server.data().setStatus(YxFlexLib::HOST, "1", YxFlexLib::OK);
    DashboardTab& tab = openOne("one", Sketch::host("1"));
    // Whatever the opening still had to animate or paint is run out and taken first, or the check
    // after refresh() would see it.
    clock.advance(2000);
    tab.stage()->takeDamage();
    refresh();
    EXPECT_FALSE(tab.stage()->hasDamage());

    server.data().setStatus(YxFlexLib::HOST, "1", YxFlexLib::CRITICAL);
    refresh();
    // right() is the last column inside the box, so this strip of 30 by 100 pixels begins just
    // outside, at x = 200. What turns critical there comes from the pulse swelling over the edge.
    const QRect beside(box.right() + 1, box.top(), 30, box.height());
    clock.advance(300);
    const int swollen = countTinted(picture(tab), criticalColor, beside);
    clock.advance(2000);
    EXPECT_GT(swollen, countTinted(picture(tab), criticalColor, beside));
    EXPECT_FALSE(clock.hasPendingWork());
}

TEST_F(Statuses, APlainStatusIsKeptAsItCameAndValuesAreShapedOnACopy)
{
    DashboardTab& tab = openOne("one", Sketch::host("1"));
    const Value plain = parseJson(R"([{"oid": "a", "current_state": "2", "output": "down"}])");
    application->statusRefresh().updateElementStatusData(plain);
    // Nothing of a plain status is shaped, so the record holds the result itself rather than a copy of it.
    EXPECT_TRUE(tab.records()["a"]["dataresult"].strictlyEquals(plain[0]));
    EXPECT_GT(countTinted(picture(tab), criticalColor, box), 9000);

    DashboardTab& charted = openOne("two", with(Sketch::host("1"), R"({"metric": "all", "properties": {}})"));
    // The oid carries no tab, so the reply goes to both open tabs, and a change made to it for one
    // would reach the other.
    const Value values = parseJson(R"([{"oid": "a", "metrics": {"7": {"metric": "load", "min": 0, "max": 4}}}])");
    application->statusRefresh().updateElementStatusData(values);
    // Shaping adds to the metrics, and the reply that every tab is given stays as it came.
    EXPECT_EQ(charted.records()["a"]["dataresult"]["metrics"]["7"]["vmax"], Value(4));
    EXPECT_EQ(values[0], parseJson(R"({"oid": "a", "metrics": {"7": {"metric": "load", "min": 0, "max": 4}}})"));
}

TEST_F(Statuses, ResultsFindTheirTabsPastBadOnes)
{
    DashboardTab& first = openOne("first", Sketch::host("1"));
    DashboardTab& second = openOne("second", Sketch::host("1"));
    application->loadLoadingPopUp();

    // The reply is a map here, not a list. The null, the number, the unknown element and the tab
    // that is not open are passed over without an alert, Hidden included. The bad result is meant
    // for both tabs, yet it is reported once.
    Value reply = parseJson(R"({"w": null, "x": 5, "y": {"oid": "nobody"}, "z": {"oid": "gone!a", "error": "Hidden"},
        "bad": {"oid": "a", "metrics": [3, null, "x"], "data": [7], "status": "error", "msg": "No rights"},
        "all": {"oid": "a", "current_state": "0"}})");
    // This result must be applied after the one for all tabs, which would otherwise turn the
    // second tab green again. The third part of its oid is ignored.
    reply.set("one", Value::map({{"oid", QString(second.name() + "!a!ignored")}, {"current_state", "2"}}));
    application->statusRefresh().updateElementStatusData(reply);

    EXPECT_GT(countTinted(picture(first), okColor, box), 9000);
    EXPECT_GT(countTinted(picture(second), criticalColor, box), 9000);
    EXPECT_THAT(takeAlerts(), ElementsAre("Request failed: No rights"));
    EXPECT_FALSE(application->chrome()->loading());
}

TEST_F(Statuses, AReplyThatTheHostFetchedIsAppliedOrReported)
{
    DashboardTab& tab = openOne("one", Sketch::host("1"));
    application->statusRefresh().updateElementStatusResult(R"([{"oid": "a", "current_state": "0"}])");
    application->loadLoadingPopUp();
    // Text that is no JSON must raise one alert, take down the loading display and leave the
    // colour from the reply before it.
    application->statusRefresh().updateElementStatusResult("<html>");

    EXPECT_GT(countTinted(picture(tab), okColor, box), 9000);
    EXPECT_EQ(takeAlerts().size(), 1);
    EXPECT_FALSE(application->chrome()->loading());
}

TEST_F(Statuses, AReplyIsNotForADashboardThatCameAfterItsRequest)
{
    server.data().setStatus(YxFlexLib::HOST, "1", YxFlexLib::CRITICAL);
    DashboardTab& tab = openOne("old", Sketch::host("1"));
    application->handleToolbarEvent("Update");

    // Nothing has waited for the old dashboard's reply when the new one is loaded into the same
    // tab. The new element is also called a, so the reply has to be told apart by more than its
    // oid.
    server.data().addDashboard(
        Sketch("new").add("a", "Rectangle", box, parseJson(R"({"type": "symbol"})")).dashboard());
    application->loader().loadDashboardData(tab, server.data().savedDashboard("new"));
    finishOpening(tab);

    EXPECT_EQ(countTinted(picture(tab), criticalColor), 0);
}

TEST_F(Statuses, APendingFilterIsSelectedAfterTheNextReplyOnly)
{
    const DashboardTab& tab =
        openOne("one", with(Sketch::widget("org.yorvex.YxComboBox"), R"({"properties": {"dataFilterField": "site"}})"));
    const char* sites =
        R"([{"oid": "a", "children": [{"label": "North", "value": 1}, {"label": "South", "value": 2}]}])";
    YxComboBox& combo = *widget<YxComboBox>(tab, "a");
    receive(sites);

    application->statusRefresh().setApplyDataFilter(parseJson(R"({"site": {"label": "South", "value": 2}})"));
    receive(sites);
    EXPECT_EQ(combo.selectedItem()["label"], Value("South"));

    // The filter was used up by the reply above. A choice made now has to outlast the next reply,
    // even an empty one.
    combo.setSelectedIndex(1);
    receive("[]");
    EXPECT_EQ(combo.selectedIndex(), 1);
}

Value requestFor(const Value& record, const char* filters)
{
    StatusRequests requests;
    requests.add("tab!a", record, parseJson(filters));
    return requests.requests().at(0);
}

TEST(StatusRequests, FiltersRetargetTheElementsThatAllowIt)
{
    const char* service = R"({"f": {"host_id": "7", "service_id": "8", "metrics": {"40": "rta", "41": "load"}}})";
    const char* hostWithServices =
        R"({"f": {"host_id": 7, "metrics": [{"service_id": 9, "service_description": "CPU"}]}})";
    const char* hostWithMetrics =
        R"({"f": {"host_id": 7, "metrics": [{"metric": "load", "metric_id": 5, "service_id": 6}]}})";
    const char* bareHost = R"({"f": {"host_id": 7}, "idle": ""})";
    // A target is the object id and the metric id that are sent. With metric set to select, the
    // name load is looked up in the filter, giving 41 in the service filter; a name not found
    // keeps the object and sends -1. With all, previousSelect names the service: CPU gives 7!9,
    // and an unknown one gives null. The Tmp members step in where the filter brings no metrics.
    const struct {
        const char* record;
        const char* filters;
        const char* target;
    } cases[] = {
        {R"({"objectType": 0})", bareHost, R"(["7", "3"])"},
        {R"({"objectType": 0, "selectedAllowOverride": 0})", bareHost, R"(["1!2", "3"])"},
        {R"({"objectType": 2})", bareHost, R"(["1!2", "3"])"},
        {R"({})", service, R"(["7!8", "3"])"},
        {R"({"metric": "other"})", service, R"(["1!2", "3"])"},
        {R"({"metric": "select"})", service, R"(["7!8", "41"])"},
        {R"({"metric": "select", "selectedIndexes": {"metricSelect": "x"}})", service, R"(["1!2", "-1"])"},
        {R"({"metric": "all"})", hostWithServices, R"(["7!9", "3"])"},
        {R"({"metric": "all", "selectedIndexes": {"previousSelect": "x"}})", hostWithServices, R"([null, "3"])"},
        {R"({"metric": "all", "selectedItemTmp": "4!4"})", bareHost, R"(["4!4", "3"])"},
        {R"({"metric": "select"})", hostWithMetrics, R"(["7!6", "5"])"},
        {R"({"metric": "select", "selectedItemTmp": "4!4", "selectedMetricTmp": "9"})", bareHost, R"(["4!4", "9"])"},
    };
    for (const auto& row : cases) {
        // The usual record shows service 1!2 with metric 3 and lets filters override it, so a row
        // needs to name just what differs. Ids are sent as text even if the record holds numbers.
        const Value usual = parseJson(R"({"objectType": 1, "selectedItem": "1!2", "selectedMetric": 3,
            "selectedAllowOverride": 1, "selectedIndexes": {"metricSelect": "load", "previousSelect": "CPU"}})");
        const Value request = requestFor(with(usual, row.record), row.filters);
        EXPECT_EQ(Value::list({request["objectId"][0], request["metricId"][0]}), parseJson(row.target)) << row.record;
    }
}

TEST(StatusRequests, AReplyKeepsTheResultsAskedForInAnyOrder)
{
    StatusRequests requests;
    for (const char* oid : {"tab!a", "tab!b", "tab!c"})
        requests.add(oid, parseJson(R"({"objectType": 0, "selectedItem": "1"})"), Value());
    // The three elements share an object type and so one request, number 0. The tab part of a
    // result's oid does not decide: other!b is kept.
    const data::ItemFilter keep = requests.askedFor(0);
    // In the order asked, then out of turn, again, by the element's part alone, and not at all.
    const struct {
        const char* oid;
        bool kept;
    } cases[] = {{"tab!a", true},   {"tab!b", true}, {"tab!a", true},  {"tab!c", true}, {"tab!c", true},
                 {"other!b", true}, {"b", true},     {"tab!d", false}, {"tab", false},  {"", false}};
    for (const auto& row : cases)
        EXPECT_EQ(keep(Value::map({{"oid", row.oid}})), row.kept) << row.oid;
}

TEST(StatusRequests, FlagsAndACleanedHandlerTravelAlong)
{
    // The flags travel in two ways. selectedRealtime and selectedExtendedStatus put the oid on a
    // list if set, while selectedCp and selectedBaseline send their value in a map, where even "0"
    // is kept.
    const Value record = parseJson(R"({"objectType": 8, "selectedItem": 1, "selectedAllowOverride": true,
        "properties": {}, "selectedRealtime": 1, "selectedExtendedStatus": 0, "selectedCp": "0", "selectedBaseline": 2,
        "selectedCustomHandler": {"id": 4, "description": {"en": "Sales"},
            "local_params": [{"name": "region", "data": "", "description": "Where"}, {"name": "year", "data": "2020"}],
            "parent": {"id": 2, "dashboards": [1], "description": "x", "local_params": [{"description": "y"}]}}})");
    // Copied values can share their contents, so a deep copy is needed to notice a change to the
    // record.
    const Value before = record.deepCopy();

    const Value request = requestFor(record, R"({"region": {"value": "north"}})");

    // Descriptions go from the handler, its parameters and its parent, as do the parent's
    // dashboards. The region parameter takes north from the filter, while year has no filter and
    // keeps 2020.
    EXPECT_EQ(request["customHandlerOids"]["tab!a"], parseJson(R"({"id": 4,
        "local_params": [{"name": "region", "data": "north"}, {"name": "year", "data": "2020"}],
        "parent": {"id": 2, "local_params": [{}]}})"));
    EXPECT_EQ(request["realTimeOids"], Value::list({"tab!a"}));
    EXPECT_EQ(request["extendedStatusOids"], Value::list());
    EXPECT_EQ(request["cpOids"], Value::map({{"tab!a", "0"}}));
    EXPECT_EQ(request["baselineOids"], Value::map({{"tab!a", 2}}));
    EXPECT_EQ(record, before);
}

} // namespace
} // namespace yorvex
