#include "Documents.h"

#include "svg/SVGGroupElement.h"
#include "svg/text/SVGTextElement.h"
#include "svg/text/SVGTextSpanElement.h"

namespace dravlo::svg::test {
namespace {

using support::IsNear;

constexpr double gutter = SVGTextSpanElement::GUTTER;

QString field(const QString& attributes, const QString& html)
{
    return "<text font-family='Arial' " + attributes + "><k:textfield><![CDATA[" + html + "]]></k:textfield></text>";
}

QStringList linesOf(const SVGSVGElement& document)
{
    QStringList lines;
    for (const SVGTextSpanElement* span : document.getElementsByClass<SVGTextSpanElement>())
        lines.append(span->content());
    return lines;
}

QRectF fieldOf(const SVGSVGElement& document, int line)
{
    return *document.getElementsByClass<SVGTextSpanElement>().at(line)->textfield();
}

TEST(Text, SpansFollowEachOtherOnTheBaseline)
{
    const auto document = drawn("<text x='10' y='40' dx='5' rotate='390' font-size='20'>HH<tspan dx='3' fill='red'>"
                                "H</tspan><tspan x='90' y='80' text-anchor='end'>H</tspan></text>");
    EXPECT_DOUBLE_EQ(fieldOf(*document, 0).left() + gutter, 15);
    EXPECT_DOUBLE_EQ(fieldOf(*document, 1).left() + gutter, fieldOf(*document, 0).right() - gutter + 3);
    EXPECT_DOUBLE_EQ(fieldOf(*document, 2).right() - gutter, 90);

    const QImage picture = pictureOf(*document);
    EXPECT_LT(support::countPixels(picture.copy(0, 39, 100, 1), clear), 100);
    EXPECT_EQ(support::countPixels(picture.copy(0, 40, 100, 20), clear), 2000);
    EXPECT_EQ(document->writeSVG().child("text").attribute("rotate"), "30");
    EXPECT_EQ(errorOf([&] { document->getElementByClass<SVGTextSpanElement>()->setDx(1); }), SVGError::INTERNAL);
}

TEST(Text, HtmlBecomesOneSpanOfPlainTextALine)
{
    const auto document = drawn(field("", "<b>a</b> &lt;b&gt; c<br><br>end<br>"));
    EXPECT_EQ(linesOf(*document), QStringList({"a <b> c", "", "end"}));
    EXPECT_DOUBLE_EQ(fieldOf(*document, 0).top(), 0);
    EXPECT_NEAR(fieldOf(*document, 2).top(), 2 * fieldOf(*document, 1).top(), 0.5);
    EXPECT_GT(fieldOf(*document, 0).width(), fieldOf(*drawn(field("", "a  c")), 0).width() + 15);
    EXPECT_EQ(support::countDifferences(pictureOf(*writtenAndRead(*document)), pictureOf(*document)), 0);

    document->getElementByClass<SVGTextElement>()->setText("");
    EXPECT_TRUE(linesOf(*document).isEmpty());
    EXPECT_FALSE(document->writeSVG().child("text").child(KNS, "textfield"));
}

TEST(Text, WrapsAndCentresInTheRoomOfItsSvgElement)
{
    const auto document =
        drawn(field("k:wordwrap='true' k:lock='all' text-anchor='middle'", "first second third fourth"));
    EXPECT_EQ(linesOf(*document), QStringList({"first second", "third fourth"}));
    EXPECT_DOUBLE_EQ(fieldOf(*document, 0).center().x(), 50);
    EXPECT_TRUE(document->hitTestPoint({95, 95}, true));

    document->setSize(300, 100);
    EXPECT_EQ(linesOf(*document).size(), 1);
    EXPECT_NEAR(fieldOf(*document, 0).center().x(), 150, 1e-6);
    // The field follows the svg element, and takes the pointer where no letter is.
    EXPECT_TRUE(document->hitTestPoint({295, 95}, true));
    document->setSize(50, 100);
    EXPECT_FALSE(document->hitTestPoint({95, 95}, true));
}

TEST(Text, ResizedLinesStandWhereADrawInTheirNewPlacePutsThem)
{
    // Locked to the right, the text moves with that edge; unlocked, it scales its place with the svg element.
    for (const auto& [lock, moved] : {std::pair{"right", "x='110' y='30'"}, {"none", "x='20' y='60'"}}) {
        SCOPED_TRACE(lock);
        const auto resized = drawn(field(QString("x='10' y='30' k:lock='%1'").arg(lock), "host 1234<br>rack 7"));
        resized->setSize(200, 200);
        const auto placed = drawn(field(moved, "host 1234<br>rack 7"), "width='200' height='200'");
        ASSERT_EQ(linesOf(*resized), QStringList({"host 1234", "rack 7"}));
        for (int line = 0; line < 2; ++line)
            EXPECT_THAT(fieldOf(*resized, line), IsNear(fieldOf(*placed, line), 1e-9));
    }
}

TEST(Text, PlainTextLaysOutAsItsHtmlTwin)
{
    // An entity sends the same text through the HTML layout, and each of its lines through a span's own shaping.
    for (const QString attributes :
         {"k:wordwrap='true' k:lock='all' text-anchor='middle'", "text-anchor='end' x='90'"}) {
        SCOPED_TRACE(attributes.toStdString());
        const auto plain = drawn(field(attributes, "host 1234 of rack 7"));
        const auto html = drawn(field(attributes, "host 1234 of rack&#32;7"));
        EXPECT_EQ(linesOf(*plain), linesOf(*html));
        for (int line = 0; line < linesOf(*plain).size(); ++line)
            EXPECT_EQ(fieldOf(*plain, line), fieldOf(*html, line));
        EXPECT_EQ(support::countDifferences(pictureOf(*plain), pictureOf(*html)), 0);
    }
}

TEST(Text, ShapesAWrappedTextOnceAndEachOfItsWrappedLinesAgain)
{
    const auto document = drawn(field("k:wordwrap='true' k:lock='all'", "first"));
    SVGTextElement& text = *document->getElementByClass<SVGTextElement>();
    const std::uint64_t before = runtime::TextLayout::shapedCount();
    text.setText("one two three four five six seven eight nine ten");
    const auto lines = std::size_t(linesOf(*document).size());
    ASSERT_GE(lines, 3U);
    // The layout shapes the text once; the last line takes its glyphs from it, and each other line is shaped again by
    // its span, because the wrap measures its last letter otherwise than the line alone.
    EXPECT_LE(runtime::TextLayout::shapedCount() - before, lines);
    EXPECT_EQ(support::countDifferences(pictureOf(*document), pictureOf(*writtenAndRead(*document))), 0);
}

TEST(Text, AWrappedLineThatOtherTextsShowAlikeIsShapedOnce)
{
    // Captions wrapped at the width of their symbols, which mostly start with the same word.
    const auto caption = [](const QString& text) {
        return drawn("<svg width='40' height='40'>" + field("k:wordwrap='true' text-anchor='middle'", text) + "</svg>");
    };
    const auto first = caption("host 12");
    ASSERT_EQ(linesOf(*first), QStringList({"host", "12"}));
    std::uint64_t before = runtime::TextLayout::shapedCount();
    const auto second = caption("host 34");
    EXPECT_EQ(linesOf(*second), QStringList({"host", "34"}));
    // The text once, to break it; its first line is the one shaped already, and the last comes from the break.
    EXPECT_EQ(runtime::TextLayout::shapedCount() - before, 1U);

    const QImage shaped = pictureOf(*first);
    before = runtime::TextLayout::shapedCount();
    EXPECT_EQ(support::countDifferences(pictureOf(*caption("host 12")), shaped), 0);
    EXPECT_EQ(runtime::TextLayout::shapedCount() - before, 1U);
}

TEST(Text, ACopyKeepsItsLinesWhenTheOriginalTakesAnotherText)
{
    const auto original =
        drawn("<svg width='40' height='40'>" + field("k:wordwrap='true' text-anchor='middle'", "host 56") + "</svg>");
    const QImage shown = pictureOf(*original);
    const auto copy = std::static_pointer_cast<SVGSVGElement>(original->clone(nullptr));
    original->getElementByClass<SVGTextElement>()->setText("switch 7");
    ASSERT_EQ(linesOf(*original), QStringList({"switch", "7"}));
    // The copy's lines hold the glyphs of the layout that the original has dropped.
    copy->draw();
    EXPECT_EQ(linesOf(*copy), QStringList({"host", "56"}));
    EXPECT_EQ(support::countDifferences(pictureOf(*copy), shown), 0);
}

TEST(Text, KeepsAWordWiderThanItsRoomWholeAndLetsTheEdgeCutIt)
{
    for (const int width : {12, 24, 36, 48}) {
        SCOPED_TRACE(width);
        const auto document = drawn("<svg width='" + QString::number(width) + "' height='20'>"
                                    + field("k:wordwrap='true' font-size='13' fill='red'", "Title") + "</svg>");
        EXPECT_EQ(linesOf(*document), QStringList({"Title"}));
        // Nothing below the line, and nothing beyond the edge and its margin.
        const QImage picture = pictureOf(*document);
        EXPECT_EQ(support::countPixels(picture.copy(0, 22, 100, 78), clear), 100 * 78);
        EXPECT_EQ(support::countPixels(picture.copy(width + 2, 0, 98 - width, 100), clear), (98 - width) * 100);
    }
    const auto wrapped =
        drawn("<svg width='40' height='60'>" + field("k:wordwrap='true'", "a Unbreakable b") + "</svg>");
    EXPECT_EQ(linesOf(*wrapped), QStringList({"a", "Unbreakable", "b"}));
}

TEST(Text, FollowsItsFillAndFontSize)
{
    const auto document = drawn("<g font-size='20'>" + field("fill='none' font-size='2em'", "H") + "</g>");
    SVGTextElement& text = *document->getElementByClass<SVGTextElement>();
    EXPECT_FALSE(text.color());
    EXPECT_EQ(support::countPixels(pictureOf(*document), clear), 100 * 100);

    text.setStyleProperty("color", "red");
    text.setStyleProperty("fill", "currentColor");
    EXPECT_EQ(text.color(), 0xFF0000U);
    EXPECT_EQ(text.fontSize(), 40);
    EXPECT_GT(support::countPixels(pictureOf(*document), red), 100);

    // The glyphs stay, and take the new colour.
    const QImage redText = pictureOf(*document);
    text.setStyleProperty("color", "blue");
    const QImage blueText = pictureOf(*document);
    EXPECT_EQ(support::countPixels(blueText, red), 0);
    EXPECT_EQ(support::countPixels(blueText, blue), support::countPixels(redText, red));

    // A fill opacity of one paints as none does; a lower one lets the glyphs through at that much.
    text.setStyleProperty("fill-opacity", "1");
    EXPECT_EQ(support::countDifferences(pictureOf(*document), blueText), 0);
    text.setStyleProperty("fill-opacity", "0.5");
    EXPECT_EQ(support::countPixels(pictureOf(*document), 0x800000FF, 3), support::countPixels(blueText, blue));
}

TEST(Text, TellsWhetherItReadsAsItWasDrawn)
{
    auto document = runtime::make<SVGSVGElement>();
    document->buildFromSVG(documentXml("<style>text{fill:red}</style><g font-size='20'>" + field("", "H") + "</g>"));
    SVGTextElement& text = *document->getElementByClass<SVGTextElement>();
    SVGStyleProperties& group = document->getElementByClass<SVGGroupElement>()->style();
    EXPECT_FALSE(text.looksAsDrawn());
    document->draw();
    EXPECT_TRUE(text.looksAsDrawn());

    // Changes that nothing has drawn yet, from above, from the element and back to what it shows.
    group.setProperty(u"font-size", u"30");
    EXPECT_FALSE(text.looksAsDrawn());
    group.setProperty(u"font-size", u"20");
    EXPECT_TRUE(text.looksAsDrawn());
    const SVGStyleProperties::Declaration shown[] = {{StyleProperty::Fill, "#FF0000"},
                                                     {StyleProperty::FontSize, "20px"}};
    text.style().setProperties(shown);
    EXPECT_TRUE(text.looksAsDrawn());
    text.style().setProperty(u"fill", u"blue");
    EXPECT_FALSE(text.looksAsDrawn());
    text.draw();
    EXPECT_TRUE(text.looksAsDrawn());
}

// The lines of a text take its fill, and its font size for their em lengths, unless a rule of the sheets styles them
// apart.
TEST(Text, LinesPaintInTheLookOfTheirTextUnlessTheSheetsStyleThem)
{
    const std::pair<QString, QRgb> fills[] = {
        {field("fill='blue' font-size='40'", "H"), blue},
        {"<style>tspan{fill:red}</style>" + field("fill='blue' font-size='40'", "H"), red},
        {"<style>.lines tspan{fill:red}</style><g class='lines'>" + field("fill='blue' font-size='40'", "H<br>H")
             + "</g>",
         red},
    };
    for (const auto& [content, colour] : fills) {
        const QImage picture = pictureOf(content);
        EXPECT_GT(support::countPixels(picture, colour), 20) << content.toStdString();
        EXPECT_EQ(support::countPixels(picture, colour == red ? blue : red), 0) << content.toStdString();
    }

    const auto widthOf = [](const QString& spacing) {
        return fieldOf(*drawn("<g font-size='10'>" + field("font-size='20' letter-spacing='" + spacing + "'", "HH")
                              + "</g>"),
                       0)
            .width();
    };
    EXPECT_DOUBLE_EQ(widthOf("1em"), widthOf("20"));
}

} // namespace
} // namespace dravlo::svg::test
