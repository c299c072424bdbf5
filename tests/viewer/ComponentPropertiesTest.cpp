/*
 * Checks how stored records dress widgets, diagram symbols and links, and how the look is read
 * back from them. setAllComponentProperties starts from the defaults and the whole record,
 * setComponentProperties applies just the keys it is given, and getComponentProperties turns an
 * element back into a record. Several tests close that circle, comparing what is read back with
 * the defaults or with what was stored. The later tests guard shared state: one record of defaults
 * serves many elements, a prepared record is used for several kinds, and a caption is not laid out
 * again without need.
 */
#include "viewer/properties/ComponentProperties.h"

#include "data/Json.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramLink.h"
#include "runtime/Trace.h"
#include "svg/text/SVGTextElement.h"
#include "viewer/ViewerTest.h"
#include "viewer/tabs/DashboardTab.h"
#include "widgets/YxButton.h"
#include "widgets/YxTextArea.h"
#include "widgets/charts/YxCartesianChart.h"
#include "widgets/charts/YxPieChart.h"
#include "widgets/gauge/YxDegrafaGauge.h"

namespace yorvex {
namespace {

using data::parseJson;
using data::Value;

// Wraps the properties in a record that names the widget's class, as setAllComponentProperties
// expects, and hands the widget back. Without a second argument a new widget is made; with one, an
// already dressed widget is dressed again, which shows what the defaults reset.
template <class Kind>
std::shared_ptr<Kind> dressed(const char* properties, std::shared_ptr<Kind> widget = runtime::make<Kind>())
{
    setAllComponentProperties(widget.get(),
                              Value::map({{"value", widget->className()}, {"properties", parseJson(properties)}}));
    return widget;
}

TEST(RecordMerging, MergesStylesByKeyAndReplacesTheRestWhole)
{
    const Value base = parseJson(R"({"alpha":1,"list":[1,2],"style":{"a":1,"b":2}})");
    const Value overlay = parseJson(R"({"style":{"b":3},"list":[9],"rotation":5})");
    const Value expected = parseJson(R"({"alpha":1,"list":[9],"style":{"a":1,"b":3},"rotation":5})");
    EXPECT_EQ(mergeObjects2(base, overlay), expected);
    EXPECT_EQ(mergeObjects(base, overlay), expected);
    // The merges return a new record; the style map inside base must not have been written
    // through.
    EXPECT_EQ(base["style"]["b"], Value(2));
    // mergeObjects keeps a style only if the overlay has one too, so an empty overlay loses it.
    EXPECT_FALSE(mergeObjects(base, Value::map()).has("style"));
    // Keeps the keys both sides have, with the overlay's values, and goes by the same rule inside
    // the style.
    EXPECT_EQ(intersectObjects(base, overlay), parseJson(R"({"list":[9],"style":{"b":3}})"));
}

TEST(ComponentProperties, AWidgetTakesDefaultsAndOnlyTheKeysMeantForIt)
{
    const auto button = dressed<YxButton>(
        R"({"label":"Go","alpha":0.5,"rotation":30,"unknown":1,"style":{"fontSize":12,"marginTop":9,"labelFontSize":3}})");
    EXPECT_EQ(button->property("label"), Value("Go"));
    // The record asks for 0.5 and 30, but a button does not take these keys and stays at 1 and 0.
    // The two foreign style keys are left out likewise.
    EXPECT_EQ(std::pair(button->alpha(), button->rotation()), std::pair(1.0, 0.0));
    EXPECT_EQ(button->getStyle("fontSize"), Value(12));
    EXPECT_EQ(button->getStyle("backgroundColor"), Value(0xFFFFFF));
    EXPECT_FALSE(button->hasOwnStyle("marginTop") || button->hasOwnStyle("labelFontSize"));

    // A gauge takes the key under a longer name and holds it as "labelFontSize", the very style a
    // button refuses.
    EXPECT_EQ(dressed<YxDegrafaGauge>(R"({"style":{"gaugeLabelFontSize":20}})")->getStyle("labelFontSize"), Value(20));

    const auto text = dressed<YxTextArea>(R"({"macro":"w7FhbmTDug==","htmlText":7})");
    // The macro is stored encoded but held as plain text: dressing decodes it and reading back
    // encodes it again.
    EXPECT_EQ(text->property("macro"), Value("ñandú"));
    EXPECT_EQ(getComponentProperties("YxTextArea", *text)["macro"], Value("w7FhbmTDug=="));
}

// Outside the test because Qt's message handler is a plain function pointer, and a lambda that
// captures cannot be turned into one.
QStringList tracedLines;

TEST(ComponentProperties, AnUnknownKeyIsTracedOnlyWhileTracingIsOn)
{
    const auto handler = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& line) { tracedLines.append(line); });
    // The two passes use different keys, so a line can be traced to the pass with tracing off or
    // to the one with it on.
    dressed<YxButton>(R"({"bogus":1})");
    runtime::setTraceEnabled(true);
    dressed<YxButton>(R"({"unheard":1})");
    runtime::setTraceEnabled(false);
    // Handler and trace switch are global, so both are put back before the checks and later tests
    // do not inherit them.
    qInstallMessageHandler(handler);
    EXPECT_FALSE(tracedLines.join('\n').contains("bogus"));
    EXPECT_TRUE(tracedLines.contains("setComponentProperties -> no propertie: unheard"))
        << qPrintable(tracedLines.join('\n'));
}

TEST(ComponentProperties, PieStylesAreConverted)
{
    // A number below 1 is a fraction, so 0.35 becomes "35%", while 1 is already a percentage and
    // becomes "1%". A string that cannot be read as a number gives "NaN%" and not an error.
    const std::pair<Value, const char*> radii[] = {{0.35, "35%"},  {1, "1%"},        {0, "0%"},
                                                   {"40%", "40%"}, {"wide", "NaN%"}, {"%%40", "NaN%"}};
    const auto pie = dressed<YxPieChart>(R"({"style":{"useDropShadow":"1"}})");
    for (const auto& [stored, style] : radii) {
        setComponentProperties(Value::map({{"style", Value::map({{"innerRadius", stored}})}}), pie.get());
        EXPECT_EQ(pie->getStyle("innerRadius"), Value(style));
    }
    // The shadow set at the start is still there: the radius records did not mention it, and
    // setComponentProperties leaves such keys alone.
    EXPECT_EQ(pie->filters().size(), 1U);
    EXPECT_EQ(getComponentProperties("YxPieChart", *pie)["style"]["showDropShadow"], Value(true));
    // Passes the same pie in again, so the filter has to be taken off and not merely never added.
    EXPECT_TRUE(dressed(R"({"style":{"useDropShadow":false}})", pie)->filters().empty());
    EXPECT_EQ(getComponentProperties("YxPieChart", *pie)["style"]["showDropShadow"], Value(false));
}

TEST(ComponentProperties, AxisKeysReachTheAxesAndReadBack)
{
    const auto chart = runtime::make<YxColumnChart>();
    const auto other = std::make_shared<YxColumnSeries>();
    // A unit that differs from the first series' empty one gives the chart its second value axis.
    // It is set before setSeries hands the series over.
    other->unit = "%";
    chart->setSeries({std::make_shared<YxColumnSeries>(), other});
    const char* stored =
        R"({"type":"stacked","usePrefix":true,"style":{"verticalAxisLabelPlacement":"right","chartAngle":30,
        "horizontalAxisLabelPlacement":"","horizontalGridlineColor":16711680,"verticalGridCount":3,"showUnit":"left",
        "verticalAxisLabelColor":255,"horizontalAxisLabelColor":9,"horizontalMaxLabelLength":6,"equalSpacing":false,
        "maxColumnWidth":40}})";
    dressed(stored, chart);

    const YxValueAxis& second = *chart->valueAxes()[1];
    EXPECT_TRUE(chart->valueAxis().onFarSide());
    // The second axis takes the side opposite the first: the labels were asked for on the right,
    // so these go left. It shares the label colour and the side of the unit.
    EXPECT_EQ(second.placement(), "left");
    EXPECT_EQ(second.getStyle("axisColor"), Value(255));
    EXPECT_EQ(second.withUnit("5"), "%5");
    EXPECT_FALSE(chart->categoryAxis().labelsEnabled());
    EXPECT_EQ(chart->categoryAxis().getStyle("gridColor"), Value(0xFF0000));
    EXPECT_EQ(chart->getStyle("angle"), Value(30));
    // Everything stored must come back, including the keys that went to an axis under another
    // name, and the rest must equal the defaults.
    EXPECT_EQ(getComponentProperties("YxColumnChart", *chart),
              mergeObjects2(getDefaultComponentProperties("YxColumnChart"), parseJson(stored)));

    // A width of 0 removes the style instead of setting it to 0. The other keys are missing from
    // this record, so the axes fall back to their defaults. "second" refers to the same axis
    // throughout, which has to outlive the new dressing.
    dressed(R"({"style":{"maxColumnWidth":0}})", chart);
    EXPECT_FALSE(chart->hasOwnStyle("maxColumnWidth"));
    EXPECT_FALSE(second.labelsEnabled());
    EXPECT_EQ(getComponentProperties("YxColumnChart", *chart)["style"]["verticalAxisLabelColor"], Value(""));
}

using ElementPropertiesTest = ViewerTest;

TEST_F(ElementPropertiesTest, SymbolsCaptionsAndLinksTakeTheirKeys)
{
    demo::Sketch sketch("dressed");
    // The unreadable rotation leaves 0, and the unreadable font size does not keep the colour
    // beside it from being applied.
    sketch.add("a", "base", {10, 10, 60, 60},
               parseJson(R"({"type":"symbol","properties":{"alpha":0.5,"rotation":"sideways",
        "style":{"labelFontSize":"huge","labelFontColor":16711680}}})"));
    sketch.add("b", "base", {200, 10, 60, 60}).caption("a", "Mail").caption("b", "Web");
    sketch.link("l", "a", "b",
                parseJson(R"({"type":"link","properties":{"lineColor":255,"dashOffsets":[4,2],"rotation":45}})"));
    DashboardTab& tab = open(sketch);

    const auto* symbol = tab.element("a");
    EXPECT_EQ(std::pair(symbol->alpha(), symbol->rotation()), std::pair(0.5, 0.0));
    EXPECT_EQ(symbol->annotation()->textElement()->color(), 0xFF0000U);
    const auto* link = dynamic_cast<dravlo::diagram::DiagramLink*>(tab.element("l"));
    EXPECT_EQ(link->lineColor(), 255U);
    EXPECT_EQ(link->dashOffsets(), (std::vector<double>{4, 2}));
    // A link takes its line keys from the record but not the 45 degrees.
    EXPECT_EQ(link->rotation(), 0);

    // A holder gets no defaults once its record has properties.
    auto* holder = tab.element("b");
    holder->setAlpha(0.2);
    setAllComponentProperties(holder, parseJson(R"({"properties":{"rotation":10,"visible":false}})"));
    // The alpha of 0.2 stays because nothing resets it, the rotation is taken, and "visible" is
    // not a key for a holder.
    EXPECT_EQ(std::tuple(holder->alpha(), holder->rotation(), holder->visible()), std::tuple(0.2, 10.0, true));
    // With no properties at all the defaults do apply, and they wipe out the 0.2 and the 10.
    setAllComponentProperties(holder, Value::map());
    EXPECT_EQ(getComponentProperties("Default", *holder), getDefaultComponentProperties("Default"));
}

TEST_F(ElementPropertiesTest, EveryElementIsDressedFromOneRecordOfDefaultsThatWritersCopy)
{
    // An unknown type reads the very record of "Default", which no element gets a copy of.
    const Value& common = componentDefaults("Default");
    // Compares addresses, not contents: an unknown type must not get a record of its own.
    EXPECT_EQ(&componentDefaults("NoSuchWidget"), &common);
    // A deep copy, because it has to stay as it was even if something writes into the nested style
    // of the shared record.
    const Value pristine = common.deepCopy();

    demo::Sketch sketch("defaults");
    sketch.add("a", "base", {10, 10, 60, 60}, parseJson(R"({"type":"symbol"})"));
    sketch.add("b", "base", {200, 10, 60, 60}, parseJson(R"({"type":"symbol"})"));
    DashboardTab& tab = open(sketch);

    // Whoever writes works on a copy: a read-back record, or the defaults asked for as a copy.
    auto* first = tab.element("a");
    first->setAlpha(0.3);
    Value readBack = getComponentProperties("Default", *first);
    readBack["style"].set("labelFontSize", 30);
    // This function returns a copy, unlike componentDefaults, so writing into its style must not
    // reach the shared record.
    getDefaultComponentProperties("Default")["style"].set("labelFontColor", 0xFF0000);
    EXPECT_EQ(readBack["alpha"], Value(0.3));
    EXPECT_EQ(common, pristine);

    auto* second = tab.element("b");
    second->setAlpha(0.6);
    setAllComponentProperties(second, Value::map());
    EXPECT_EQ(second->alpha(), 1.0);
    EXPECT_EQ(getComponentProperties("Default", *second), pristine);
}

TEST_F(ElementPropertiesTest, ARecordTakenApartOnceDressesEachKindAsTheRecordItselfDoes)
{
    demo::Sketch sketch("prepared");
    sketch.add("a", "base", {10, 10, 60, 60}).caption("a", "Mail");
    sketch.add("b", "base", {200, 10, 60, 60});
    sketch.link("l", "a", "b");
    DashboardTab& tab = open(sketch);
    const auto button = runtime::make<YxButton>();

    const Value record = parseJson(R"({"alpha":0.4,"rotation":30,"label":"Go","lineColor":255,"unheard":1,
        "style":{"labelFontSize":20,"labelFontColor":16711680,"fontSize":11}})");
    // Built once, outside the loop, and applied to a symbol, a link and a button, which each pick
    // different keys from it.
    const PreparedProperties prepared(record);
    const std::pair<const char*, runtime::DisplayObject*> elements[] = {
        {"Default", tab.element("a")}, {"Default", tab.element("l")}, {"YxButton", button.get()}};
    for (const auto& [type, element] : elements) {
        setComponentProperties(getDefaultComponentProperties(type), element);
        setComponentProperties(record, element);
        const Value byRecord = getComponentProperties(type, *element);
        // Back to the defaults in between; otherwise values left by the plain record would hide a
        // key that the prepared one fails to set.
        setComponentProperties(getDefaultComponentProperties(type), element);
        setComponentProperties(prepared, element);
        EXPECT_EQ(getComponentProperties(type, *element), byRecord) << type;
    }
    const auto* symbol = tab.element("a");
    EXPECT_EQ(std::pair(symbol->alpha(), symbol->rotation()), std::pair(0.4, 30.0));
    EXPECT_EQ(symbol->annotation()->textElement()->fontSize(), 20);
    EXPECT_EQ(dynamic_cast<dravlo::diagram::DiagramLink*>(tab.element("l"))->lineColor(), 255U);
    EXPECT_EQ(std::pair(button->property("label"), button->getStyle("fontSize")), std::pair(Value("Go"), Value(11)));
    // A null element is accepted and nothing happens.
    setComponentProperties(prepared, nullptr);
}

TEST_F(ElementPropertiesTest, ACaptionIsLaidOutAgainOnlyWhenItsStyleChanges)
{
    demo::Sketch sketch("captioned");
    sketch.add("a", "base", {10, 10, 60, 60}).caption("a", "Mail");
    DashboardTab& tab = open(sketch);
    auto* symbol = tab.element("a");
    auto* text = symbol->annotation()->textElement();
    ASSERT_GT(text->numChildren(), 0);

    // Its lines are drawn as spans; without them, a drawing would be seen by their coming back.
    const auto dropLines = [text] {
        while (text->numChildren() > 0)
            text->removeChildAt(0);
    };
    // Applying the look the caption already has must not lay it out, so the dropped lines stay
    // away.
    const Value current = getComponentProperties("Default", *symbol);
    dropLines();
    setComponentProperties(current, symbol);
    EXPECT_EQ(text->numChildren(), 0);

    // The colour is new, and that alone is enough to bring the lines back, though the size beside
    // it cannot be read.
    setComponentProperties(parseJson(R"({"style":{"labelFontColor":255,"labelFontSize":"huge"}})"), symbol);
    EXPECT_GT(text->numChildren(), 0);
    EXPECT_EQ(text->color(), 0x0000FFU);

    // Dropped again, so that lines seen below can come from the change of size alone.
    dropLines();
    setComponentProperties(parseJson(R"({"style":{"labelFontSize":20}})"), symbol);
    EXPECT_GT(text->numChildren(), 0);
    EXPECT_EQ(text->fontSize(), 20);
}

TEST_F(ElementPropertiesTest, CaptionsDressedOneAfterAnotherEachTakeTheirOwnLook)
{
    demo::Sketch sketch("captions");
    sketch.add("a", "base", {10, 10, 60, 60}).caption("a", "Mail");
    DashboardTab& tab = open(sketch);
    auto* symbol = tab.element("a");
    const auto* text = symbol->annotation()->textElement();

    struct Case {
        const char* style;
        double fontSize;
        runtime::Rgb color;
    };
    // The order matters, since all rows dress the same caption and start from what the row before
    // left. The third changes just the size and the fourth just the colour, so a look remembered
    // by one of the two would show. Numbers and strings mean the same, and the last colour, 0, is
    // black and not a missing value.
    for (const Case& test :
         std::initializer_list<Case>{{R"({"labelFontSize":20,"labelFontColor":16711680})", 20, 0xFF0000},
                                     {R"({"labelFontSize":"20","labelFontColor":"#00FF00"})", 20, 0x00FF00},
                                     {R"({"labelFontSize":12,"labelFontColor":"#00FF00"})", 12, 0x00FF00},
                                     {R"({"labelFontSize":12,"labelFontColor":255})", 12, 0x0000FF},
                                     {R"({"labelFontSize":14,"labelFontColor":0})", 14, 0x000000}}) {
        setComponentProperties(Value::map({{"style", parseJson(test.style)}}), symbol);
        EXPECT_EQ(text->fontSize(), test.fontSize) << test.style;
        EXPECT_EQ(text->color(), test.color) << test.style;
    }
}

} // namespace
} // namespace yorvex
