/*
 * Checks how an element arrives at its style values: from its own attributes, from rules in the
 * document's sheets, or from its ancestors. Most tests look twice, at a pixel of the drawn picture
 * and at the answer of getStyleProperty. Clones share the sheets of their original, so several
 * tests change a class, an id or a sheet after drawing and check that the change reaches the right
 * copies and no others. The last tests cover setting declarations in bulk, asking by selector, and
 * writing a sheet back as text.
 */
#include "Documents.h"

#include "svg/style/SVGStylePropertyDefinition.h"
#include "svg/style/SVGStylesheet.h"

namespace dravlo::svg::test {
namespace {

TEST(Cascade, DecidesTheFillOfAnElement)
{
    // The style attribute beats the sheets, a fill attribute written after it beats the style, and
    // a matching rule beats an inherited value. Between rules the later one wins whatever its
    // selector: "#it{fill:red} rect{fill:blue}" gives blue, and a still later rule that sets only
    // the stroke leaves that fill alone. A sheet of another type is not applied, so the fill stays
    // black. In "#a#b, .c" the unreadable selector is dropped and ".c" still counts.
    const struct {
        QString sheet;
        QString content;
        QRgb fill;
    } cases[] = {
        {".a{fill:lime}", "<rect class='a' style='fill:red' fill='blue' %1/>", blue},
        {".a{fill:lime}", "<rect class='a' style='fill:red' %1/>", red},
        {".a{fill:blue}", "<g fill='red'><rect class=' b  a ' %1/></g>", blue},
        {"g{fill:red}", "<g><g><rect %1/></g></g>", red},
        {"#it{fill:red} rect{fill:blue} rect{stroke:lime}", "<rect %1/>", blue},
        {"rect{fill:blue}</style><style>rect{fill:red}", "<rect %1/>", red},
        {"x{fill:blue}</style><style type='text/other'>rect{fill:red}", "<rect %1/>", black},
        {"g > rect{fill:red}", "<g><svg><rect %1/></svg></g>", black},
        {"g rect{fill:red}", "<g><svg><rect %1/></svg></g>", red},
        {"circle+*rect{fill:red}", "<circle/><rect %1/>", red},
        {"circle + rect{fill:red}", "<circle/><g/><rect %1/>", black},
        {"#a#b, .c{fill:red}", "<rect class='c' %1/>", red},
        {"x{} rect{fill:red}", "<rect %1/>", black},
        {"x{fill:blue}", "<g color='red'><rect fill='currentColor' k:fill='blue' %1/></g>", red},
        {"g *{fill:red}", "<g><rect %1/></g>", red},
        {".a.b{fill:red}", "<rect class='b' %1/>", black},
        {".b.a{fill:red}", "<rect class='a b' %1/>", red},
        {"rect#it.a{fill:red}", "<rect class='a' %1/>", red},
        {"#it rect{fill:red}", "<rect %1/>", black},
        {".a{fill:red} circle{fill:blue}", "<g class='a'><rect %1/></g>", red},
    };
    for (const auto& [sheet, content, fill] : cases) {
        SCOPED_TRACE(qPrintable(sheet + content));
        // Only the content goes through arg(), so each content needs its %1. A sheet text may
        // close the style element and open another, which gives the document two sheets.
        const auto document = drawn("<style>" + sheet + "</style>" + content.arg("id='it' width='50' height='50'"));
        EXPECT_THAT(pictureOf(*document).pixel(20, 20), support::IsColor(fill));
        // Outside a draw, the look-up takes another route.
        const auto& paint = *document->getElementById("it")->getStyleProperty("fill").as<SVGPaint>();
        // A currentColor paint takes its colour from elsewhere, so its type is all that is
        // checked. Other paints are compared without the alpha byte that QRgb carries.
        EXPECT_TRUE(paint.type() == SVGPaint::CURRENTCOLOR || paint.color() == (fill & RGB_MASK));
    }
}

TEST(Cascade, InheritsAllButIdsAndTriggersAndOnlyWhatAnElementAccepts)
{
    const auto document = drawn("<g opacity='0.5' k:spriteid='s' k:groupid='g' k:action-click='link' stroke='red' "
                                "lock='all'><rect id='it' width='9' height='9'/><text id='text'/></g>");
    SVGElement& rect = *document->getElementById("it");
    SVGElement& text = *document->getElementById("text");

    // Opacity is inherited too and so works twice, on the rectangle and on the group around it:
    // 255 * 0.5 * 0.5 is about 64.
    EXPECT_NEAR(qAlpha(pictureOf(*document).pixel(4, 4)), 64, 1);
    EXPECT_EQ(rect.getStyleProperty("groupid").toString(), "g");
    EXPECT_EQ(rect.getStyleProperty("lock").toString(), "none");
    EXPECT_FALSE(rect.getStyleProperty("spriteid"));
    EXPECT_FALSE(rect.getStyleProperty("action-click"));
    // The sprite id is not inherited as a style, but this call still finds it on the group.
    EXPECT_EQ(rect.getParentSpriteID(), "s");
    // Asking for a property that the element does not accept gives an empty value, while setting
    // one is an error.
    EXPECT_FALSE(text.getStyleProperty("stroke"));
    EXPECT_EQ(errorOf([&] { text.setStyleProperty("stroke", "red"); }), SVGError::INVALID_STYLEPROPERTYNAME);
    EXPECT_EQ(errorOf([&] { rect.setStyleProperty("font-family", "x"); }), SVGError::INVALID_STYLEPROPERTYNAME);
    // The look-ups ask a constant set rather than the table whether a property is inherited: the two must agree.
    for (int index = 0; index <= static_cast<int>(StyleProperty::ActionAccept); ++index) {
        // The walk ends at ActionAccept, so a property numbered after it would go unchecked here.
        const auto property = static_cast<StyleProperty>(index);
        EXPECT_EQ(SVGStylePropertyDefinition::isInherited(property), SVGStylePropertyDefinition::of(property).inherited)
            << index;
    }
}

TEST(Cascade, FollowsChangesOfClassesAndSharedSheets)
{
    const auto document = drawn("<style>.on rect{fill:red}</style><rect width='50' height='50'/>");
    const auto copy = std::static_pointer_cast<SVGSVGElement>(document->clone(nullptr));
    // The class goes on the copy's root, yet it has to restyle the rectangle below, because the
    // rule names the class as an ancestor. The original shares the sheet but not the class, and
    // stays black.
    copy->addStyleClass("on");
    EXPECT_THAT(pictureOf(*copy).pixel(9, 9), support::IsColor(red));
    EXPECT_THAT(pictureOf(*document).pixel(9, 9), support::IsColor(black));

    // This changes the sheet object that the copy also uses, so the copy turns blue without having
    // been given a new rule itself.
    document->stylesheets()->front()->parse(".on rect{fill:blue}");
    copy->draw();
    EXPECT_THAT(pictureOf(*copy).pixel(9, 9), support::IsColor(blue));
    copy->removeStyleClass("on");
    EXPECT_THAT(pictureOf(*copy).pixel(9, 9), support::IsColor(black));
}

TEST(Cascade, FollowsTheClassesAndIdThatAnElementTakesAfterItWasDrawn)
{
    // Made before the document's own sheet, so a check that looks only for sheets newer than the
    // last draw would miss it when it joins.
    const auto later = std::make_shared<SVGStylesheet>("rect{fill:red}");
    // Before, no rule's last step names anything that the element has.
    const auto document = drawn("<style>.late{fill:red} #hot{fill:blue} tspan{fill:lime}</style>"
                                "<rect id='it' width='50' height='50'/>");
    SVGElement& rect = *document->getElementById("it");
    EXPECT_THAT(pictureOf(*document).pixel(9, 9), support::IsColor(black));
    rect.addStyleClass("late");
    EXPECT_THAT(pictureOf(*document).pixel(9, 9), support::IsColor(red));
    rect.removeStyleClass("late");
    // The new id is the only thing that brings the "#hot" rule into play, so a match remembered
    // from the draw before must not be used again.
    rect.setId("hot");
    document->draw();
    EXPECT_THAT(pictureOf(*document).pixel(9, 9), support::IsColor(blue));
    EXPECT_EQ(rect.getStyleProperty("fill").toString(), "#0000ff");

    // A sheet made earlier that joins the list in place is seen too.
    rect.setId("cold");
    // With the class gone and the id "cold", no rule of the first sheet fits the rectangle, so red
    // can come only from the added sheet.
    document->addStylesheet(later);
    document->draw();
    EXPECT_THAT(pictureOf(*document).pixel(9, 9), support::IsColor(red));
}

TEST(Cascade, CopiesOfOneDrawingLookAlikeOnlyUntilOneOfThemChanges)
{
    // Copies share their sheets, and so what the sheets made of their equal parts.
    constexpr QRgb lime = 0xFF00FF00;
    const auto document = drawn("<style>.on rect{fill:red} .off rect{fill:blue} #hot{fill:lime}</style>"
                                "<g id='box' class='off'><rect id='it' width='50' height='50'/></g>");
    // Each copy is drawn at once, so whatever the copies share is already filled when one of them
    // changes. The document is captured by reference, and later calls copy its state at that
    // moment.
    const auto copyOf = [&] {
        auto copy = std::static_pointer_cast<SVGSVGElement>(document->clone(nullptr));
        copy->draw();
        return copy;
    };
    const auto first = copyOf();
    const auto second = copyOf();
    EXPECT_THAT(pictureOf(*first).pixel(9, 9), support::IsColor(blue));

    SVGElement& box = *first->getElementById("box");
    // The change is on the group while the rectangle itself stays as it was, so a shared result
    // has to depend on the ancestors' classes as well.
    box.removeStyleClass("off");
    box.addStyleClass("on");
    EXPECT_THAT(pictureOf(*first).pixel(9, 9), support::IsColor(red));
    EXPECT_THAT(pictureOf(*second).pixel(9, 9), support::IsColor(blue));

    second->getElementById("it")->setId("hot");
    second->draw();
    EXPECT_THAT(pictureOf(*second).pixel(9, 9), support::IsColor(lime));
    // A fresh copy shows that neither changed copy has altered what the others share.
    EXPECT_THAT(pictureOf(*copyOf()).pixel(9, 9), support::IsColor(blue));

    // A sheet made earlier that joins one copy's sheets counts for that copy alone.
    const auto later = std::make_shared<SVGStylesheet>("rect{fill:lime}");
    const auto third = copyOf();
    // Gives this copy a list of its own that holds the same sheets. Without it, the added sheet
    // would join the list shared with the document and turn later copies lime too.
    third->setStylesheets(std::make_shared<SVGStylesheetList>(*document->stylesheets()));
    third->addStylesheet(later);
    third->draw();
    EXPECT_THAT(pictureOf(*third).pixel(9, 9), support::IsColor(lime));
    EXPECT_THAT(pictureOf(*copyOf()).pixel(9, 9), support::IsColor(blue));

    document->stylesheets()->front()->parse(".off rect{fill:red}");
    EXPECT_THAT(pictureOf(*copyOf()).pixel(9, 9), support::IsColor(red));
}

TEST(Cascade, ReadsEachSetTextAsItsOwnPropertyWants)
{
    const auto document = drawn("<rect id='one' width='50' height='50'/><rect id='two' width='9' height='9'/>");
    SVGElement& one = *document->getElementById("one");
    SVGElement& two = *document->getElementById("two");
    // The same text read for one property, again, then for another, and changed on one element only.
    one.setStyleProperty("fill", "#ff0000");
    two.setStyleProperty("fill", " #ff0000 ");
    two.setStyleProperty("stroke", "#ff0000");
    // The text "0.5" is a plain number for opacity but a length for stroke-width, so a reading
    // remembered by its text alone would hand one of them the wrong type.
    one.setStyleProperty("opacity", "0.5");
    two.setStyleProperty("stroke-width", "0.5");
    two.setStyleProperty("fill", "blue");

    EXPECT_EQ(one.getStyleProperty("fill").toString(), "#ff0000");
    EXPECT_EQ(two.getStyleProperty("fill").toString(), "#0000ff");
    EXPECT_EQ(two.getStyleProperty("stroke").toString(), "#ff0000");
    EXPECT_TRUE(one.getStyleProperty("opacity").as<double>());
    EXPECT_TRUE(two.getStyleProperty("stroke-width").as<SVGLength>());
    // The point (20, 20) lies outside the 9 by 9 rectangle, so this is the first one at half
    // opacity: 255 * 0.5 is about 128.
    EXPECT_NEAR(qAlpha(pictureOf(*document).pixel(20, 20)), 128, 1);
    EXPECT_EQ(errorOf([&] { one.setStyleProperty("fill", "#ff0000x"); }), SVGError::INVALID_STYLEPROPERTYVALUE);
    // The refused text has left the earlier value in place.
    EXPECT_EQ(one.getStyleProperty("fill").toString(), "#ff0000");
}

TEST(Cascade, SetsDeclarationsTogetherAsOneAfterAnother)
{
    using Declarations = std::vector<SVGStyleProperties::Declaration>;
    const auto document = drawn("<rect id='a'/><rect id='b'/><rect id='c' style='stroke:red;font-size:9'/>"
                                "<rect id='d'/><rect id='e' style='stroke:red;font-size:9'/>");
    const auto styleOf = [&](const char* id) -> SVGStyleProperties& { return document->getElementById(id)->style(); };
    const Declarations declarations{
        {StyleProperty::FontSize, "14"}, {StyleProperty::Color, "#000000"}, {StyleProperty::Fill, " #000000 "}};

    // Tables that start alike end alike, and one of them that changes later changes alone; one that starts otherwise
    // ends as one by one would have left it, with what it set again moved to the end.
    for (const char* id : {"a", "b", "c"})
        styleOf(id).setProperties(declarations);
    // The same declarations set by name, one at a time, on an element that starts like "c" give
    // the result that "c" must match.
    for (const auto& [property, text] : declarations)
        styleOf("e").setProperty(SVGStylePropertyDefinition::of(property).name, text);
    EXPECT_EQ(styleOf("a").toString(), "font-size:14px;color:#000000;fill:#000000");
    EXPECT_EQ(styleOf("b").toString(), styleOf("a").toString());
    EXPECT_EQ(styleOf("c").toString(), "stroke:#ff0000;font-size:14px;color:#000000;fill:#000000");
    EXPECT_EQ(styleOf("c").toString(), styleOf("e").toString());
    // "a" and "b" hold equal tables by now; if they share one, this write has to separate them
    // first.
    styleOf("b").setProperty(u"fill", u"blue");
    EXPECT_EQ(styleOf("a").getProperty(StyleProperty::Fill).toString(), "#000000");
    EXPECT_EQ(styleOf("b").getProperty(StyleProperty::Fill).toString(), "#0000ff");

    // A refused declaration leaves every one of them unset.
    const Declarations unreadable{{StyleProperty::Fill, "blue"}, {StyleProperty::Color, "#ff0000x"}};
    // The first declaration is readable and the second is not, so a table filled while reading
    // would be left with the blue fill.
    EXPECT_EQ(errorOf([&] { styleOf("d").setProperties(unreadable); }), SVGError::INVALID_STYLEPROPERTYVALUE);
    EXPECT_EQ(styleOf("d").toString(), "");
    // The refusal leaves nothing behind that changes how the same table takes a good set
    // afterwards.
    EXPECT_EQ(errorOf([&] { styleOf("d").setProperties(declarations); }), std::nullopt);
    EXPECT_EQ(styleOf("d").toString(), styleOf("a").toString());
}

TEST(SVGStylesheet, AnswersBySelectorFromTheLastEqualRuleOfEachSheet)
{
    const auto document =
        drawn("<style>.ui{stroke:blue}</style><style>.ui{stroke:red} .ui{fill:red} *svg , .a.b{opacity:0.5}</style>");
    // Within a sheet only the last rule with the selector is asked. In the second sheet that rule
    // has just a fill, so its earlier red stroke is passed over and the first sheet answers with
    // blue.
    EXPECT_EQ(document->getSelectorProperty(".ui", "stroke").toString(), "#0000ff");
    // Selectors are compared in their read form, in which "*svg , .a.b" equals "svg,.a.b".
    EXPECT_EQ(document->getSelectorProperty("svg,.a.b", "opacity").toString(), "0.5");
    // The order of the classes counts here, although ".b.a" and ".a.b" match the same elements in
    // a draw.
    EXPECT_FALSE(document->getSelectorProperty("svg,.b.a", "opacity"));
    EXPECT_FALSE(document->getSelectorProperty(" , ", "opacity"));

    // Once both sheets are one, the last ".ui" rule of the whole is the one with just the fill,
    // and the blue stroke can no longer be reached this way.
    document->mergeStyleSheets();
    ASSERT_EQ(document->stylesheets()->size(), 1U);
    EXPECT_FALSE(document->getSelectorProperty(".ui", "stroke"));
}

TEST(SVGStylesheet, IsWrittenInAFormThatItReads)
{
    const QString written = ".a, .b\n{\nfill:#ff0000;\nlock:all\n}\n\nsvg>g *\n{\nstroke:#0000ff\n}\n\n";
    // Writing evens out the form: colours become hex, of two combinators in a row the last one
    // stays, so "svg + > g" becomes "svg>g", and the rule left without a known property
    // disappears.
    EXPECT_EQ(SVGStylesheet(".a,.b{fill:red;lock:all} svg + > g *{stroke:blue} x{unknown:1}").toString(), written);
    EXPECT_EQ(SVGStylesheet(written).toString(), written);
    // Read alone, a step with two ids is an error, whereas a sheet merely skips that selector.
    EXPECT_EQ(errorOf([] { SVGStyleSelector(u"#a#b"); }), SVGError::INVALID_STYLESELECTOR);
}

} // namespace
} // namespace dravlo::svg::test
