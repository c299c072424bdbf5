/*
 * Checks how replies from the server turn into the rows, series, limits, guides and bands of a
 * chart. The ChartValuesTest cases call setChartValues directly on a column chart, passing the
 * same record again and again, because the function both reads settings from it and writes
 * normalised ones back. The dashboard cases go the whole way instead: a result is stored on the
 * test server, a sketch is opened as a tab, and refresh brings the next reply. What a chart must
 * keep between replies, such as its history, hidden entries and zoom, is therefore checked after
 * more than one reply.
 */
#include "viewer/values/ChartValues.h"
#include "data/Json.h"
#include "session/YxFlexLib.h"
#include "viewer/ViewerTest.h"
#include "viewer/tabs/DashboardTab.h"
#include "viewer/values/ChartRows.h"
#include "widgets/charts/YxLegend.h"
#include "widgets/charts/YxPieChart.h"

namespace yorvex {
namespace {

using data::parseJson;
using data::Value;

class ChartValuesTest : public testing::Test {
protected:
    void feed(const Value& rows, bool append = true)
    {
        setChartValues(*chart, rows, SeriesKind::Column, append, record);
    }
    void feed(const char* rows, bool append = true) { feed(parseJson(rows), append); }
    // Creates the "properties" map if need be and replaces the whole series list in it. The chart
    // notices at the next feed, not at once.
    void setSeriesRecords(const char* json) { record.ensureMap("properties").set("chartProperties", parseJson(json)); }
    // Label and value both carry the running number, so a slice of the history can be compared as
    // a whole: rowsFrom(6, 2) holds the rows 6 and 7.
    static Value rowsFrom(int first, int count)
    {
        Value rows = Value::list();
        for (int i = first; i < first + count; ++i)
            rows.append(Value::map({{"label", QString::number(i)}, {"a", i}}));
        return rows;
    }

    // Declared ahead of the chart, so it is there before the chart is made and is destroyed after
    // it.
    runtime::ManualClock clock;
    std::shared_ptr<YxCartesianChart> chart = runtime::make<YxColumnChart>();
    Value record = Value::map({{"dataresult", Value::map()}});
};

TEST_F(ChartValuesTest, TheHistoryIsBounded)
{
    const struct {
        bool append;
        int rowsAReply;
        // With append the history holds 24 rows, or one whole reply if that is longer, hence 40
        // for replies of 40. Thirty replies of 5 make the rows 0 to 149, of which 126 to 149
        // remain. Without append the latest reply is all there is.
        int kept;
    } cases[] = {{true, 1, 24}, {true, 5, 24}, {true, 40, 40}, {false, 1, 1}, {false, 5, 5}};
    for (const auto& [append, rowsAReply, kept] : cases) {
        // Clears what the previous case left behind, which would otherwise count towards this
        // history.
        chart->setDataProvider(placeholderRows(0));
        for (int reply = 0; reply < 30; ++reply)
            feed(rowsFrom(reply * rowsAReply, rowsAReply), append);
        EXPECT_EQ(chart->dataProvider(), rowsFrom(30 * rowsAReply - kept, kept));
    }
}

TEST_F(ChartValuesTest, WithoutRecordsTheRowsNameTheSeriesAndALostMemberRestartsTheHistory)
{
    feed(placeholderRows(0));
    // The row has no label, so the time of day is put in. "units" does not become a series, and b
    // comes before z although z is written first.
    feed(R"([{"z":1,"units":"ms","b":2}])");
    ASSERT_EQ(chart->series().size(), 2U);
    EXPECT_EQ(chart->series()[0]->displayName(), "b");
    ASSERT_EQ(chart->dataProvider().size(), 1);
    EXPECT_THAT(chart->dataProvider()[0]["label"].toString().toStdString(),
                testing::MatchesRegex("[0-9]+:[0-9]{2}:[0-9]{2}"));

    feed(R"([{"z":1,"units":"ms","b":2}])");
    EXPECT_EQ(chart->dataProvider().size(), 2);
    // The reply no longer has b, so the old rows do not fit the new set of series and the history
    // starts over with this one row.
    feed(R"([{"z":1}])");
    EXPECT_EQ(chart->dataProvider().size(), 1);
    EXPECT_EQ(chart->series().size(), 1U);

    // A list that is present but empty means no series here; the row's members stand in only while
    // there is no list.
    setSeriesRecords("[]");
    feed(R"([{"z":1}])");
    EXPECT_TRUE(chart->series().empty());
}

TEST_F(ChartValuesTest, ADataSourceReplacesTheRowsAndItsUnixTimesBecomeDates)
{
    // With a data source selected the reply replaces the rows even though feed asks to append, so
    // the count stays at 1.
    record.set("selectedCp", "7");
    // Labels in seconds, as a number or as digits in a string, become milliseconds: 1700000000
    // turns into 1.7e12. "2024" is not taken for a time and yields no dates.
    const std::pair<const char*, bool> cases[] = {{R"([{"label":1700000000,"a":null}])", true},
                                                  {R"([{"label":"1700000000","a":1}])", true},
                                                  {R"([{"label":"2024","a":1}])", false}};
    for (const auto& [rows, dated] : cases) {
        feed(rows);
        ASSERT_EQ(chart->dataProvider().size(), 1);
        EXPECT_EQ(chart->rows().times(), dated ? std::vector{1.7e12} : std::vector<double>()) << rows;
    }
    record["properties"].set("parseDates", false);
    feed(cases[0].first);
    EXPECT_TRUE(chart->dataProvider()[0]["label"].isNumber());
    EXPECT_FALSE(chart->categoryAxis().equalSpacing());
}

TEST_F(ChartValuesTest, LimitsComeFromShownSeriesThatDoNotScaleThemselves)
{
    // The 500 is b's own limit. "auto" leaves a's upper end to its data, and c's 9000 must not
    // show up because c scales itself.
    setSeriesRecords(
        R"([{"field":"a","label":"A","visible":true,"autoscale":false,"dmaxvalue":"auto","dminvalue":"3","min":1},
                         {"field":"b","label":"B","visible":true,"autoscale":false,"dmaxvalue":"500","dminvalue":""},
                         {"field":"c","label":"C","visible":true,"autoscale":true,"max":9000}])");
    const Value rows = parseJson(R"([{"a":7,"b":1},{"a":"40","b":1}])");
    // Stored before the first feed, so that the limits are already right after one reply.
    record["dataresult"].set("data", rows);
    feed(rows);
    EXPECT_EQ(std::pair(chart->minimum(), chart->maximum()), std::pair(1.0, 500.0)) << "from the first reply";
    feed(rows);
    EXPECT_EQ(std::pair(chart->minimum(), chart->maximum()), std::pair(1.0, 500.0));
    // Entry 1 is b, so its 500 drops out at the next reply. What remains is a's largest value,
    // with the string "40" counted as a number and not compared as text against 7.
    chart->setEntryHidden(1, true);
    feed(rows);
    EXPECT_EQ(chart->maximum(), 40);
}

class ChartRangeTest : public ViewerTest {};

TEST_F(ChartRangeTest, AFixedRangeHoldsFromTheFirstReplyWhenTheSeriesComeFromTheMetrics)
{
    server.data().setObject(YxFlexLib::APPDATA, "9", parseJson(R"({"data": [{"label": "now", "cpu": 5}],
        "metrics": {"1": {"metric": "cpu", "value": 5, "autoscale": false, "dminvalue": "0", "dmaxvalue": "100"}}})"));
    // Names no series, so they are made from the metrics of the reply, and the range 0 to 100 has
    // to come from there too. The value 5 alone would never give it.
    const char* record = R"({"objectType": 5, "selectedItem": "9", "metric": "all", "properties": {}})";
    DashboardTab& tab = open(demo::Sketch("range").add(
        "chart", "base", {10, 10, 300, 200}, demo::Sketch::widget("org.yorvex.charts.YxLineChart", parseJson(record))));
    const auto* chart = widget<YxCartesianChart>(tab, "chart");
    // The first pass looks at the chart as open left it; refresh comes after the check.
    for (int reply = 1; reply <= 3; ++reply) {
        EXPECT_EQ(std::pair(chart->minimum(), chart->maximum()), std::pair(0.0, 100.0)) << "reply " << reply;
        refresh();
    }
}

TEST_F(ChartValuesTest, RecordsBecomeSeries)
{
    // The record marked invisible makes no series but keeps its place in the list, so the second
    // series belongs to record 2. That record has no field, and its label "b" names the row member
    // instead.
    setSeriesRecords(
        R"([{"field":"a","label":"A","visible":true,"type":"YxLineChart","color":255,"opacity":0,"fillopacity":1},
                         {"field":"off","label":"Off","visible":false},
                         {"label":"b","visible":true,"type":"AreaChart","color":"0x204080","fillgradient":"smoothed",
                          "labelposition":"outside","labeltext":"currency","labelappendunit":"left","unit":"ms"}])");
    // The second reply reads the record as the first one left it, with "outside" already rewritten
    // to "top". The currency symbol must survive that second reading.
    for (int reply = 0; reply < 2; ++reply)
        feed(R"([{"a":1,"b":1234.5}])");
    ASSERT_EQ(chart->series().size(), 2U);
    const YxSeries& line = *chart->series()[0];
    const YxSeries& column = *chart->series()[1];
    EXPECT_TRUE(line.isLine() && line.fill().style() == Qt::NoBrush && !line.visibleInLegend);
    EXPECT_TRUE(chart->columnsAboveLines());
    EXPECT_THAT(column.fillColors, testing::ElementsAre(0x204080, 0x7A9ADA, 0x204080, 0x204080, 0x204080, 0x000026));
    EXPECT_EQ(column.labelText, "$[[value]]") << "the symbol outlasts a refresh";
    EXPECT_EQ(record["properties"]["chartProperties"][2]["labelposition"], Value("top"));
}

TEST_F(ChartValuesTest, GuidesGoOnTheAxisOfTheirSeries)
{
    // The average leaves out the null: (1 + 2 + 2) / 3 is 1.67, where counting it as 0 would give
    // 1.25. A guide set to 0 is not drawn, so a has one guide. The units differ, which gives b an
    // axis of its own.
    setSeriesRecords(R"([{"field":"a","label":"A","visible":true,"unit":"ms","guideavgline":1,"guidemaxline":0,
                          "guides":{"baseline":[{"type":1,"start":10.9,"end":20},{"type":"2","start":30,"end":40}]}},
                         {"field":"b","label":"B","visible":true,"unit":"%","guidecriticalline":2,"critical":90}])");
    feed(R"([{"a":1,"b":5},{"a":2,"b":5},{"a":2,"b":5},{"a":null,"b":5}])");
    ASSERT_EQ(chart->valueAxes().size(), 2U);
    for (const auto& [axis, text] : {std::pair(0, "(A): 1.67ms"), std::pair(1, "(B): 90%")}) {
        ASSERT_EQ(chart->valueAxes()[axis]->guides().size(), 1U);
        EXPECT_TRUE(chart->valueAxes()[axis]->guides()[0].balloonText.endsWith(text));
    }
    EXPECT_TRUE(chart->categoryAxis().bands().empty());

    // Baselines were in the record all along but appear once one is selected. Their times are in
    // seconds and lose the fraction: 10.9 becomes 10'000 milliseconds.
    record.set("selectedBaseline", "2");
    feed(R"([{"a":1,"b":5}])");
    const auto& bands = chart->categoryAxis().verticalGuides();
    ASSERT_EQ(bands.size(), 2U);
    EXPECT_EQ(bands[0].start, 10'000);
    EXPECT_EQ(QStringList({bands[0].label, bands[1].label}), QStringList({"a_baseline_up", "a_baseline_down"}));
}

TEST_F(ChartValuesTest, APieShowsTheVisibleRecordsOrElseTheRows)
{
    const auto pie = runtime::make<YxPieChart>();
    setPieChartValues(*pie, placeholderRows(1), record);
    EXPECT_EQ(pie->slices().at(0).color, QColor(0x109618));

    setSeriesRecords(
        R"([{"label":"A","visible":true,"color":1},{"label":"B","color":2},{"label":"C","visible":true,"color":3}])");
    setPieChartValues(*pie, placeholderRows(1), record);
    ASSERT_EQ(pie->slices().size(), 2U);
    // A record without "visible" gets no slice, so C is second. QRgb makes it plain that 3 is a
    // colour value and not an entry of Qt::GlobalColor.
    EXPECT_EQ(std::pair(pie->slices()[1].title, pie->slices()[1].color), std::pair(QString("C"), QColor(QRgb(3))));
}

class ChartDashboardTest : public ViewerTest {
protected:
    // The result is stored before the tab opens, so the chart has its first reply when this
    // returns. The legend finds its chart through "chartoid".
    DashboardTab& openChart(const char* members, const char* result)
    {
        server.data().setObject(YxFlexLib::SERVICE, "1!1", parseJson(result));
        Value record = demo::Sketch::widget("org.yorvex.charts.YxLineChart", parseJson(members));
        record.set("objectType", YxFlexLib::SERVICE);
        record.set("selectedItem", "1!1");
        record.set("metric", "all");
        demo::Sketch sketch("charts", {512, 384});
        sketch.add("chart", "base", {10, 10, 490, 280}, record);
        sketch.add("legend", "base", {10, 300, 200, 60},
                   demo::Sketch::widget("org.yorvex.charts.YxLegend", Value::map({{"chartoid", "chart"}})));
        return open(sketch);
    }
};

TEST_F(ChartDashboardTest, ThirtyRefreshesLeaveTwentyFourRowsAndTheStoredStyles)
{
    DashboardTab& tab = openChart(
        R"({"properties":{"chartProperties":[{"field":"load","label":"Load","visible":true,"color":"0xFF00FF","linesize":4}]}})",
        R"({"metrics":{"1":{"metric":"load","value":"5"}}})");
    // Together with the opening this makes 31 replies, more than the 24 rows that are kept.
    for (int i = 0; i < 30; ++i)
        refresh();
    clock.advance(2100);

    const auto* chart = widget<YxLineChart>(tab, "chart");
    EXPECT_EQ(chart->dataProvider().size(), 24);
    EXPECT_EQ(chart->series().at(0)->lineThickness, 4);
    EXPECT_GT(support::countPixels(picture(tab), 0xFFFF00FF), 4000);
    EXPECT_EQ(widget<YxLegend>(tab, "legend")->dataProvider(), chart);
    // The link is made from the legend's side; the chart's stored record has the way back written
    // into it.
    EXPECT_EQ(tab.records()["chart"]["legendoid"], Value("legend"));
}

TEST_F(ChartDashboardTest, SeriesMadeFromTheMetricsOutlastTheNextRepliesWithWhatTheLegendHid)
{
    for (const char* members : {R"({"properties":{}})", R"({"properties":{"chartProperties":[]}})"}) {
        SCOPED_TRACE(members);
        DashboardTab& tab = openChart(members, R"({"metrics":{"1":{"metric":"cpu","value":"5","index":0},
                                                              "2":{"metric":"mem","value":"7","index":1}}})");
        auto* chart = widget<YxLineChart>(tab, "chart");
        ASSERT_EQ(chart->series().size(), 2U);
        // Holds the shared pointers, so the comparison below asks for the very same series
        // objects, not equal ones. Series built anew at each reply would fail it.
        const auto made = chart->series();
        chart->setEntryHidden(1, true);
        for (int reply = 2; reply <= 3; ++reply) {
            refresh();
            EXPECT_EQ(chart->series(), made) << "reply " << reply;
            EXPECT_EQ(chart->getGraphsVisibility(), (QHash<QString, bool>{{"cpu", true}, {"mem", false}}))
                << "reply " << reply;
        }
    }
}

TEST_F(ChartDashboardTest, TwoUnitsShowBothAxesWithGapsGuidesAndBandsAndAZoomOutlastsARefresh)
{
    DashboardTab& tab = openChart(
        R"({"selectedCp":"1","selectedBaseline":2,
            "properties":{"usePrefix":true,"connectData":false,"showZoom":true,"style":{"showUnit":"right"},"chartProperties":[
                {"field":"in","label":"In","visible":true,"color":255,"linesize":2},
                {"field":"rtt","label":"RTT","visible":true,"color":32768,"guidecriticalline":2,"guidecriticalcolor":16711680}]}})",
        R"({"metrics":{"1":{"metric":"in","unit":"B","index":0,
                            "guides":{"baseline":[{"type":"1","start":1700000600,"end":1700001200}]}},
                       "2":{"metric":"rtt","unit":"ms","index":1,"critical":"50"}},
            "data":[{"label":1700000000,"in":1e6,"rtt":10},{"label":1700000600,"in":2e6,"rtt":20},
                    {"label":1700001200,"in":null,"rtt":15},{"label":1700001800,"in":3e6,"rtt":30},
                    {"label":1700002400,"in":2e6,"rtt":10}]})");
    auto* chart = widget<YxLineChart>(tab, "chart");
    QStringList labels;
    for (const auto& caption : chart->scene().marksOf<charting::Caption>())
        labels.append(caption.text.text());
    EXPECT_THAT(labels, testing::IsSupersetOf({"2MB", "50ms"}));
    // The null in "in" splits its line in two because connectData is false; with the unbroken line
    // of "rtt" that makes three.
    EXPECT_EQ(chart->scene().marksOf<charting::Polyline>().size(), 3U);

    const QImage shown = picture(tab);
    support::keepPicture(shown, "two-units");
    EXPECT_GT(support::countPixels(shown, 0xFFFF0000), 2000) << "the guide";
    // The band runs from the second row's time to the third's. Its B2 is 178, about 70% of 255,
    // which is what the blue of "in" gives at 30% over white.
    EXPECT_GT(support::countPixels(shown, 0xFFB2B2FF, 16), 50'000) << "the band";

    // The range is in row numbers, and the refresh replaces the five rows by the same five;
    // replacing them must not bring back the full range.
    chart->zoomed({1, 3});
    refresh();
    EXPECT_EQ(chart->shownRows(), (charting::RowRange{1, 3}));
}

} // namespace
} // namespace yorvex
