/*
 * Checks how one status result becomes what a widget draws. shapeResult() rewrites a parsed result
 * by the element's record, while selectedMetric(), metricRows() and filterItems() read parts out
 * of a result. rebuildSeriesRecords() carries chart series from one reply to the next, so its
 * tests can send several replies through one fixture, whose record and store hold what is
 * remembered between them.
 */
#include "data/Json.h"
#include "session/YxFlexLib.h"
#include "support/Matchers.h"
#include "viewer/status/ResultShaping.h"
#include "viewer/status/SeriesColors.h"
#include "viewer/status/SeriesRecords.h"

namespace yorvex {
namespace {

using data::parseJson;
using data::Value;

// shapeResult() changes its argument in place, so the parsed value is handed back after it.
Value shaped(const char* result, const char* record)
{
    Value value = parseJson(result);
    shapeResult(value, parseJson(record));
    return value;
}

/// One member of every item, joined by commas.
QString column(const Value& items, const QString& member)
{
    QStringList texts;
    for (const Value& item : items.values())
        texts << item[member].toString();
    return texts.join(',');
}

TEST(ResultShaping, RowsBecomeMetrics)
{
    // A row with a value turns into a metric named by its category, and the rows fold into one.
    // The row x has no v and vanishes. The metric b has no colour, which leaves nothing after the
    // comma in column().
    const Value result = shaped(
        R"({"data": [{"name": "a", "v": 1, "color": 5}, {"name": "x"}, {"name": "b", "v": 2}]})",
        R"({"properties": {"dataMetricDataProvider": "data", "dataCategoryField": "name", "dataValueField": "v"}})");

    EXPECT_EQ(result["data"], parseJson(R"([{"a": 1, "b": 2, "label": "name"}])"));
    EXPECT_EQ(column(result["metrics"], "metric"), "a,b");
    EXPECT_EQ(column(result["metrics"], "color"), "5,");
}

TEST(ResultShaping, TheCategoryLabelsTheRowsAndAGridGetsAColumnForIt)
{
    // The day column stops being a metric and its text becomes the row's label; the grid then
    // needs a label column to show it.
    const Value result =
        shaped(R"({"metrics": [{"metric": "day"}, {"metric": "sold"}], "data": [{"day": "Mo", "sold": 3}]})",
               R"({"value": "YxDataGrid", "properties": {"dataCategoryField": "day"}})");

    EXPECT_EQ(column(result["metrics"], "metric"), "sold,label");
    EXPECT_EQ(result["data"][0]["label"], Value("Mo"));
}

TEST(ResultShaping, PropertiesOverrideLimitsAndASinglePieSliceGetsItsRemainder)
{
    // An empty property leaves the limit as it came, so min stays 0 and warning 8, while max
    // becomes 100 and critical 90. vmin and vmax keep the result's own limits. The remainder is
    // 100 - 30 = 70.
    const Value result =
        shaped(R"({"metrics": [{"metric": "used", "value": "30", "min": "0", "max": "50", "warning": "8"}]})",
               R"({"value": "YxPieChart",
            "properties": {"dataMinValue": "", "dataMaxValue": "100", "dataWarningValue": "", "dataCriticalValue": "90"}})");

    EXPECT_EQ(result["metrics"]["0"], parseJson(R"({"metric": "used", "value": "30", "min": "0", "max": "100",
        "warning": "8", "critical": "90", "vmin": "0", "vmax": "50", "dminvalue": "", "dmaxvalue": "100"})"));
    EXPECT_EQ(result["metrics"]["_total"]["metric"], Value("Total"));
    EXPECT_EQ(result["metrics"]["_total"]["value"], Value("70.00"));
    // A value of 9 above its max of 5 leaves no remainder, so no slice is added.
    EXPECT_EQ(shaped(R"({"metrics": [{"value": 9, "max": 5}]})", R"({"value": "YxPieChart"})")["metrics"].size(), 1);
}

TEST(ResultShaping, OneMetricIsChosenByIdOrAfterAFilterByName)
{
    const Value result = parseJson(R"({"metrics": {"4": {"metric": "rta"}, "5": {"metric": "load"}}})");
    const auto chosen = [&](const char* record) { return selectedMetric(result, parseJson(record))["metric"]; };

    // Without an id the first metric is taken. A known id wins over the name, 5 over rta. The name
    // helps out when the id is not in the result, as with 9, but only if the override is allowed.
    EXPECT_EQ(chosen("{}"), Value("rta"));
    EXPECT_EQ(chosen(R"({"selectedMetric": 5, "selectedIndexes": {"metricSelect": "rta"}})"), Value("load"));
    EXPECT_EQ(
        chosen(R"({"selectedMetric": 9, "selectedAllowOverride": true, "selectedIndexes": {"metricSelect": "load"}})"),
        Value("load"));
    EXPECT_TRUE(chosen(R"({"selectedMetric": 9})").isAbsent());
}

TEST(ResultShaping, AllMetricsMakeOneRowUnlessTheResultHasRows)
{
    Value record = parseJson(R"({"properties": {"chartProperties": [{"field": "rta", "value": 2}]}})");
    const QTime now(7, 5, 9);

    EXPECT_EQ(metricRows(Value::map(), record, now), parseJson(R"([{"rta": 2, "label": "07:05:09"}])"));
    EXPECT_EQ(metricRows(parseJson(R"({"data": {"k": {"rta": 1}}})"), record, now), parseJson(R"([{"rta": 1}])"));
    record.set("value", "PieChart3D");
    EXPECT_EQ(metricRows(parseJson(R"({"data": []})"), record, now), record["properties"]["chartProperties"]);
}

TEST(ResultShaping, FilterItemsAreLabelled)
{
    // The children go before the metrics if there are any. The second argument leaves the host out
    // of a label that has both names, and an item's own label stays.
    const Value group = parseJson(R"({"metrics": [{"metric": "m"}],
        "children": [{"host_name": "db", "service_description": "CPU"}, {"host_name": "web"}, {"label": "own"}]})");

    EXPECT_EQ(column(filterItems(group, false), "label"), "db - CPU,web,own");
    EXPECT_EQ(column(filterItems(group, true), "label"), "CPU,web,own");
    EXPECT_EQ(column(filterItems(parseJson(R"({"metrics": [{"metric": "m"}]})"), false), "label"), "m");
}

class SeriesRecords : public testing::Test {
protected:
    // In these tests true means that the list of series changed, by a new or a renamed one; new
    // values alone give false.
    bool reply(const char* metrics) { return rebuildSeriesRecords(record, parseJson(metrics), store, "a"); }
    Value series() const { return record["properties"]["chartProperties"]; }

    Value record = parseJson(R"({"value": "YxLineChart", "properties": {}})");
    Value store = Value::map();
};

TEST_F(SeriesRecords, AStoredSeriesKeepsItsLookThroughAllReplies)
{
    record["properties"].set("chartProperties", parseJson(R"([{"field": "load", "color": 7, "linesize": 4}])"));
    for (int turn = 0; turn < 4; ++turn) {
        // The unit is cut from 12.5% and the number stays. It lies above both the max of 10 and
        // the critical value of 11, so max is raised to 12.5.
        EXPECT_FALSE(reply(R"([{"metric": "load", "value": "12.5%", "max": "10", "critical": "11", "unit": "%"}])"));
        EXPECT_EQ(series()[0]["linesize"], Value(4));
        EXPECT_EQ(series()[0]["color"], Value(7));
        EXPECT_EQ(series()[0]["value"], Value(12.5));
        EXPECT_EQ(series()[0]["max"], Value(12.5));
    }

    EXPECT_TRUE(reply(R"([{"metric": "rta", "color": "0x112233"}, {"metric": "load"}])"));
    EXPECT_EQ(column(series(), "field"), "load,rta");
    EXPECT_EQ(series()[1]["fillcolor2"], Value("0x112233"));
    EXPECT_TRUE(std::isnan(series()[0]["max"].toNumber()));
}

TEST_F(SeriesRecords, SeriesMadeFromTheFirstRepliesMetricsAreFoundAgain)
{
    const char* metrics = R"([{"metric": "load", "color": 5}, {"metric": "rta"}])";
    EXPECT_TRUE(reply(metrics));
    for (int turn = 2; turn <= 3; ++turn) {
        EXPECT_FALSE(reply(metrics)) << "reply " << turn;
        EXPECT_EQ(column(series(), "field"), "load,rta");
    }
}

TEST_F(SeriesRecords, ABaselineSharesItsMetricsColourDarkened)
{
    record.set("selectedBaseline", 1);
    // The order follows index, not the reply. The baseline uses up no palette colour of its own,
    // so b gets colour 1 although it is third.
    reply(R"([{"metric": "b", "index": 3}, {"metric": "a", "index": 1}, {"metric": "a_baseline_up", "index": 2}])");

    EXPECT_EQ(column(series(), "field"), "a,a_baseline_up,b");
    EXPECT_EQ(series()[1]["color"], Value(YxFlexLib::shadeBlend(-0.4, fillColor(0))));
    EXPECT_EQ(series()[2]["color"], Value(fillColor(1)));
}

TEST_F(SeriesRecords, SortOrders)
{
    // Values are compared as numbers, 4 before 9 before 30, and x without a value comes last both
    // ways. Colours are given out after sorting, so the first series has colour 0 in each order.
    for (const auto& [order, fields] : {std::pair("none", "b,c,x,a"),
                                        {"value-asc", "c,a,b,x"},
                                        {"value-desc", "b,a,c,x"},
                                        {"name-asc", "a,b,c,x"},
                                        {"name-desc", "x,c,b,a"}}) {
        record.set("properties", Value::map({{"metricsSortBy", order}, {"useDynamicMetrics", true}}));
        reply(
            R"([{"metric": "b", "value": 30}, {"metric": "c", "value": 4}, {"metric": "x"}, {"metric": "a", "value": 9}])");
        EXPECT_EQ(column(series(), "field"), fields) << order;
        EXPECT_EQ(series()[0]["color"], Value(fillColor(0)));
    }
}

TEST_F(SeriesRecords, DynamicSeriesAreMatchedByPositionAndTextStaysText)
{
    record = parseJson(R"({"value": "YxTextArea",
        "properties": {"useDynamicMetrics": 1, "chartProperties": [{"field": "old", "mindex": 0, "linesize": 4}]}})");

    // The metric's position 0 matches mindex 0, so the old series becomes the new one and keeps
    // its line size.
    EXPECT_TRUE(reply(R"([{"metric": "new", "value": "3 days"}])"));
    EXPECT_EQ(series()[0]["label"], Value("new"));
    EXPECT_EQ(series()[0]["linesize"], Value(4));
    EXPECT_EQ(series()[0]["value"], Value("3 days"));
}

TEST(SeriesColors, ComeRoundAgainRotated)
{
    // These two colours have their top bits clear, so a plain shift equals the rotation. A turn of
    // 33 bits is one of 1, since 32 come full circle, and it carries the top bit of 0x80000001
    // round to give 3.
    EXPECT_EQ(fillColor(20), 0x109618U << 1);
    EXPECT_EQ(fillColor(30), 0x316395U << 2);
    EXPECT_EQ(rotateColorLeft(0x80000001, 33), 3U);
}

} // namespace
} // namespace yorvex
