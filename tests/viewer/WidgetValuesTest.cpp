/*
 * Checks how status records become what gauges, grids, text areas and combo boxes show, without a
 * server or a viewer. The tests hand a metric and a record to a setter, or to the macro expansion
 * beneath the text widgets, and read the result back. Tables carry the numeric and textual edge
 * cases, while the longer tests feed one widget repeatedly, because grids and text areas depend on
 * what they were given before.
 */
#include "viewer/values/WidgetValues.h"

#include "data/Base64.h"
#include "data/Json.h"
#include "session/YxFlexLib.h"
#include "support/StageTest.h"
#include "viewer/values/GaugeValues.h"
#include "viewer/values/GridValues.h"
#include "viewer/values/TextMacros.h"
#include "widgets/YxComboBox.h"
#include "widgets/YxTextArea.h"
#include "widgets/gauge/YxDegrafaGauge.h"
#include "widgets/grid/YxDataGrid.h"

namespace yorvex {
namespace {

using data::parseJson;
using data::Value;
using runtime::make;

class WidgetValuesTest : public support::StageTest {
protected:
    WidgetValuesTest() { YxFlexLib::start(YxFlexLib::Mode::Tablet); }
};

// A gauge runs from 0 to 100 whatever the metric's own range, so pointer and alert ends are scaled
// values, while the label keeps the raw value. For 84 in 0 to 200 the pointer stands at 42, and a
// warning of 160 and a critical of 180 end the zones at 80 and 90. With critical below warning,
// the ends and colours swap order.
TEST_F(WidgetValuesTest, GaugesShowThresholdsOrBaselines)
{
    const QHash<uint, char> letters{{0xFF0000, 'r'}, {0xFFFF00, 'y'}, {0x00BB11, 'g'}};
    // The lower limit is passed as text and the upper one as a number, so both forms have to be
    // understood.
    const auto baseline = [](const char* alarm, int lower, int upper, int value) {
        return Value::map({{"baseline_alarm", parseJson(alarm)},
                           {"baseline_lower_limit", QString::number(lower)},
                           {"baseline_upper_limit", upper},
                           {"value", value}});
    };
    // Baseline rows normally place the limits at 12 and 88. For 90 against 20 to 80, the upper end
    // moves to 60/70 of the scale, 85.714, with the pointer at 100. For 100 against 0 to 95 the
    // same sum would give 95, so the end stays at 88 and the pointer stands 5 beyond it, at 93.
    // The lower side mirrors this: 20/80 gives 25, and 5 below the limit gives 12 - 5 = 7. Equal
    // limits must not divide by zero and leave the pointer at 50.
    const struct {
        Value metric;
        double pointer, lowEnd, highEnd;
        const char* colors;
    } cases[] = {
        {Value::list(), 0, 0, 0, "gyr"},
        {parseJson(R"({"value": 84, "min": 0, "max": 200, "warning": 160, "critical": 180})"), 42, 80, 90, "gyr"},
        {parseJson(R"({"value": 50, "min": 0, "max": 100, "warning": 30, "critical": 10})"), 50, 10, 30, "ryg"},
        {baseline(R"("0")", 20, 80, 50), 50, 12, 88, "rgr"},
        {baseline("1", 20, 80, 90), 100, 12, 85.714, "ggr"},
        {baseline("1", 0, 95, 100), 93, 12, 88, "ggr"},
        {baseline("2", 20, 80, 0), 0, 25, 88, "rgg"},
        {baseline("2", 5, 100, 0), 7, 12, 88, "rgg"},
        {baseline("7", 40, 40, 40), 50, 12, 88, "ggg"},
    };
    for (const auto& [metric, pointer, lowEnd, highEnd, colors] : cases) {
        SCOPED_TRACE(metric);
        const auto gauge = make<YxDegrafaGauge>();
        setGaugeValues(*gauge, metric);
        EXPECT_NEAR(gauge->value(), pointer, 1e-3);
        EXPECT_EQ(gauge->labelText(), metric["value"].valueOr(0).toString());
        EXPECT_NEAR(gauge->getStyle("alertValues")[0].toNumber(), lowEnd, 1e-3);
        EXPECT_NEAR(gauge->getStyle("alertValues")[1].toNumber(), highEnd, 1e-3);
        std::string shown;
        // A colour without a letter adds a null character, so the comparison fails instead of
        // passing over it.
        for (const Value& color : gauge->getStyle("alertColors").values())
            shown += letters[color.toUInt()];
        EXPECT_EQ(shown, colors);
    }
}

// Appending keeps earlier rows only while the columns stay the same, and only up to a bound.
// Without append, each reply replaces the rows.
TEST_F(WidgetValuesTest, AGridsHistoryIsBoundedAndStartsAfreshWithOtherRows)
{
    const auto grid = make<YxDataGrid>();
    int next = 0;
    // The values come from a running counter, so a row's value tells which call delivered it.
    const auto feed = [&](int count, bool append, const char* key = "a", const Value& record = Value::map()) {
        Value rows = Value::list();
        for (int row = 0; row < count; ++row)
            rows.append(Value::map({{key, next++}}));
        setDataGridValues(*grid, rows, append, record);
        return grid->dataProvider().size();
    };

    feed(3, false);
    EXPECT_EQ(feed(2, false), 2);
    // Adds 60 rows to the 2 already there; 24 remain, with the newest at the end.
    for (int reply = 0; reply < 20; ++reply)
        feed(3, true);
    EXPECT_EQ(grid->dataProvider().size(), 24);
    EXPECT_EQ(grid->dataProvider()[23]["a"], Value(next - 1));
    // A single reply larger than the bound is kept whole.
    EXPECT_EQ(feed(30, true), 30);
    EXPECT_EQ(feed(1, true, "b"), 1);
    EXPECT_EQ(grid->columns().at(0).headerText, "b");
    // The same column would normally be appended to, but with selectedCp in the record the row
    // replaces the old one.
    EXPECT_EQ(feed(1, true, "b", Value::map({{"selectedCp", "1"}})), 1);
    // An empty reply clears the grid even when appending.
    EXPECT_EQ(feed(0, true), 0);
}

// Of the four configured series two become columns: the invisible one and the one with an empty
// field are left out.
TEST_F(WidgetValuesTest, AGridHasAColumnForEachVisibleSeries)
{
    const auto grid = make<YxDataGrid>();
    setDataGridValues(*grid, parseJson(R"([{"a": 1, "z": 2}])"), false,
                      parseJson(R"({"properties": {"chartProperties": [
        {"visible": true, "field": "a", "label": "A", "labelposition": "none", "color": 255, "columnwidth": 80},
        {"visible": false, "field": "b"}, {"visible": true, "field": ""},
        {"visible": true, "field": "c", "labelposition": "right", "color": 255, "labelsize": 14, "labeluseprefix": true,
         "columnwidth": "100%"}]}})"));
    ASSERT_EQ(grid->columns().size(), 2U);
    // The configured colour becomes the background only where a label position is given; with
    // "none" the background stays null.
    EXPECT_EQ(grid->columns()[0].styles,
              parseJson(R"({"backgroundColor": null, "color": 0, "fontSize": 10, "textAlign": "left"})"));
    EXPECT_EQ(grid->columns()[1].styles,
              parseJson(R"({"backgroundColor": 255, "color": 0, "fontSize": 14, "textAlign": "right"})"));
    EXPECT_TRUE(grid->columns()[1].usePrefix);
    EXPECT_EQ(grid->columnWidths(), parseJson(R"([80, "100%"])"));

    // An empty list of series means no columns, although the row has a field. Without any
    // chartProperties, as in the history test, the columns come from the row.
    setDataGridValues(*grid, parseJson(R"([{"a": 1}])"), false,
                      parseJson(R"({"properties": {"chartProperties": []}})"));
    EXPECT_TRUE(grid->columns().empty());
}

// Tokens are looked up in the metric and the record. Known ones without a value become empty,
// while unknown ones stay in the text as written.
TEST_F(WidgetValuesTest, TemplatesAreFilledIn)
{
    // The JSON holds a backslash followed by n, not a line break, and the expansion turns that
    // pair into <br>.
    const char* const reply =
        R"({"dataresult": {"host_name": "db1", "service_description": "Disk", "plugin_output": "one\\ntwo",
        "long_plugin_output": null, "count": 3, "metrics": {"7": {"metric": "cpu", "unit": "s"}}}})";
    // When the record carries data rows, they decide max, min and avg in place of the metric's own
    // max of 99. The row without cpu is no candidate for the minimum, yet it counts for the
    // average: (10 + 20) / 3 = 10.
    const char* const withRows = R"({"selectedMetric": 7, "dataresult": {"metrics": {"7": {"metric": "cpu"}},
        "data": [{"cpu": "10"}, {"cpu": 20}, {"mem": 5}]}})";
    // Notable rows: %cval% cuts 1234.567 to 1,234.56 instead of rounding it; a textual value
    // leaves the number tokens empty; a path step that does not exist, such as "no", is skipped;
    // and a path that ends at a map is left unexpanded.
    const struct {
        const char *text, *metric, *record, *expected;
    } cases[] = {
        {"Load %val% %unit%", R"({"value": "12.50", "unit": "%"})", reply, "Load 12.5 %"},
        {"%cval% %nval% %pval%", R"({"value": 1234.567})", reply, "1,234.56 1,234.567 1.2k"},
        {"%val% %avg% %pval% %cmax%", R"({"value": "0", "max": 0})", reply, "0 0 0 0.00"},
        {"%val%|%avg%|%min%|%cval%|%pval%|%metric%", R"({"value": "down", "metric": "link"})", reply, "down|||||link"},
        {"[%val%%max%%cval%%pval%%name%%output%] %host_name%", "[]", "{}", "[] %host_name%"},
        {"%max% %min% %avg%", R"({"value": 1, "max": 99})", withRows, "20 10 10"},
        {"%name%: %output%", "null", reply, "db1 - Disk: one<br>two"},
        {"%name%", "null", R"({"selectedCustomHandler": {"description": {"pt_BR": "Vendas", "en_US": "Sales"}}})",
         "Sales"},
        {"%count% %warning% %metrics.7.no.unit% %metrics.7% %nothing%", R"({"warning": 80})", reply,
         "3 80 s %metrics.7% %nothing%"},
        {"%http://a/b.png?c=1%", "null", reply,
         R"(<img src="http://a/b.png?c=1" hspace="0" vspace="0" height="20" width="30"/>)"},
        {"%date% %time%", "null", "{}", "03/07/2024 09:05:07"},
        {"[:pt]sim[:en]yes", "null", "{}", "yes"},
    };
    // Size and time are fixed, so the image tag gets width 30 and height 20, and 7 March prints
    // month first as 03/07/2024.
    for (const auto& [text, metric, record, expected] : cases)
        EXPECT_EQ(
            expandMacros(text, {parseJson(metric), parseJson(record), {30, 20}, QDateTime({2024, 3, 7}, {9, 5, 7})}),
            expected);
}

TEST_F(WidgetValuesTest, TokensThatMultiplyEachOtherStayBounded)
{
    Value result = Value::map();
    QString text;
    // Each token expands to ten copies of the next, so unlimited expansion would grow tenfold at
    // each of 40 levels and exhaust memory.
    for (int level = 0; level < 40; ++level) {
        text += QString("%t%1% ").arg(level);
        result.set(QString("t%1").arg(level), QString("%t%1% ").arg(level + 1).repeated(10));
    }
    EXPECT_LT(expandMacros(text, {{}, Value::map({{"dataresult", result}})}).size(), 2'000'000);
}

TEST_F(WidgetValuesTest, AnOutputOfMoreThanAMebibyteIsCutShort)
{
    // After one letter, the first half of an emoji stands at every odd index.
    const QString output = "a" + QString::fromUtf8("😀").repeated(600'000);
    // The text takes 1 + 4 * 600,000 = 2,400,001 bytes in UTF-8, well over 1,048,576, though only
    // 1,200,001 UTF-16 units.
    ASSERT_GT(output.toUtf8().size(), 1 << 20);
    const Value result = Value::map({{"plugin_output", output}, {"long_plugin_output", ""}});
    const QString text = expandMacros("out: %output% end", {{}, Value::map({{"dataresult", result}})});
    EXPECT_FALSE(text.contains("%output%"));
    EXPECT_TRUE(text.startsWith("out: a😀😀"));
    EXPECT_TRUE(text.endsWith("… end"));
    // A cut between the two halves of an emoji would leave a lone surrogate and fail here.
    EXPECT_TRUE(text.isValidUtf16());
    EXPECT_LT(text.size(), output.size());
}

TEST_F(WidgetValuesTest, ATextAreaExpandsItsStoredTemplateAnewEachTime)
{
    const auto area = make<YxTextArea>();
    Value record = Value::map({{"properties", Value::map({{"macro", data::textToBase64("São %val% %host_name%")}})}});
    setYxTextAreaValues(*area, Value::list(), record);
    // An empty metric turns %val% into nothing, which leaves two spaces, while %host_name% waits
    // for a record that has it.
    EXPECT_EQ(area->text(), "São  %host_name%");

    record.set("dataresult", Value::map({{"host_name", "db1"}}));
    // If the first pass overwrote the stored template, the second would find no %val% and the text
    // would still say 1.
    for (const int value : {1, 2})
        setYxTextAreaValues(*area, Value::map({{"value", value}}), record);
    EXPECT_EQ(data::textFromBase64(record["properties"]["htmlText"].toString()), "São 2 db1");

    const auto blank = make<YxTextArea>();
    // Without a template the area shows just the value.
    setYxTextAreaValues(*blank, Value::map({{"value", 7}}), Value::map({{"selectedItem", "1"}}));
    EXPECT_EQ(blank->text(), "7");

    // A minimum that is not a number reads as 0. No maximum is given, so the 15 shown is derived
    // from the critical value of 10.
    setAlphaNumericIndicatorValues(*blank, parseJson(R"({"value": 3, "critical": 10, "value_min": "x"})"));
    EXPECT_EQ(blank->text(), "Min: 0 Max: 15 Value: 3 ");
}

TEST_F(WidgetValuesTest, ACustomHandlerNamesTheDefaultEntry)
{
    // The metric is empty, so the label can only come from the handler's description.
    const auto combo = make<YxComboBox>();
    setYxComboBoxValues(*combo, Value::list(),
                        parseJson(R"({"selectedCustomHandler": {"description": {"en_US": "Region"}}})"));
    EXPECT_EQ(combo->selectedItem()["label"], Value("Region"));
}

} // namespace
} // namespace yorvex
