/*
 * Builds svg documents from short texts and a larger sample, then checks which input is refused
 * and how elements are found, placed, copied, written and simplified. The tests go through
 * drawn(), which builds and then draws, so a fault in the input surfaces there as an SVGError.
 * Looks are compared as pictures, taken again after a document has been written and read back,
 * cloned, resized or optimised. The last test sends damaged texts through the same steps and
 * accepts either a result or one of two exceptions.
 */
#include "Documents.h"

#include "svg/SVGFactory.h"
#include "svg/shape/SVGPathElement.h"
#include "svg/shape/SVGRectElement.h"

#include <random>

namespace dravlo::svg::test {
namespace {

using support::countDifferences;
using support::IsNear;

/// Transforms, strokes, dashes, gradients of both kinds and units, a sheet and a nested svg element.
QString sampleText()
{
    return QString::fromUtf8(support::readFixture("svg/fixtures/sample.svg"));
}

// Covers faults of content, of the tree's depth, of the root tag and of the factory. The code is
// compared and not just the fact of an exception, so a fault reported under another code fails
// too.
TEST(Document, IsRefusedWithTheCodeOfItsFault)
{
    const std::pair<QString, SVGError::Code> cases[] = {
        {"<image href='a.png'/>", SVGError::PARSING},
        {"<polygon points='10,20 30px,40'/>", SVGError::INVALID_COORDINATE_VALUE},
        {"<polyline points='10 20 30 40'/>", SVGError::EMPTY_POINTSARRAY},
        {"<path d='M10 20 L'/>", SVGError::INVALID_PATHCOMMAND},
        {"<path d='M,10 20'/>", SVGError::INVALID_PATHCOMMAND},
        {"<path d='M1e999 0'/>", SVGError::INVALID_PATHCOMMAND},
        {"<path d='X 1 2'/>", SVGError::EMPTY_PATHCOMMANDSARRAY},
        {"<defs><linearGradient><stop stop-color='x'/></linearGradient></defs>", SVGError::INVALID_STYLEPROPERTYVALUE},
        {"<style>no rules</style>", SVGError::INVALID_STYLESHEET},
    };
    // The init-capture gives the lambda a plain reference to the binding; before C++20 a
    // structured binding could not be captured by its name.
    for (const auto& [content, code] : cases)
        EXPECT_EQ(errorOf([&content = content] { drawn(content); }), code) << qPrintable(content.left(60));

    // Each turn hangs a group inside the one before, so maxDepth groups lie below the svg root.
    // Counting the root, the tree is maxDepth + 1 elements deep and has to be refused.
    const data::XmlElement deep("svg");
    data::XmlElement innermost = deep;
    for (int level = 0; level < SVGContainerElement::maxDepth; ++level)
        innermost = innermost.appendChild("g");
    EXPECT_EQ(errorOf([&] { drawn(deep); }), SVGError::PARSING);
    EXPECT_EQ(errorOf([] { drawn(data::parseXml("<html/>")); }), SVGError::PARSING);
    // Relies on a factory existing by the time this line runs: the constructor alone has to throw.
    EXPECT_EQ(errorOf([] { SVGFactory another; }), SVGError::FACTORYALREADYCREATED);
}

// The id b is given twice on purpose: the search has to return the rect, which comes first, and
// not the path.
TEST(Document, SkipsUnknownTagsAndIsSearchedInDocumentOrder)
{
    const auto document = drawn("<g id='a'><RECT id='b' k:shapeid='part'/><use><circle id='lost'/></use></g>"
                                "<path id='b' d='M0 0'/>loose");
    QStringList tags;
    for (const SVGElement* element : document->getElements())
        tags.append(element->getTagName().toString());
    // RECT is listed in lower case, the unknown use element is dropped together with the circle
    // inside it, and the loose text at the end becomes a tspan.
    EXPECT_EQ(tags.join(' '), "g rect path tspan");
    EXPECT_EQ(document->getElementById("b"), document->getElementByClass<SVGRectElement>());
    EXPECT_EQ(document->getElementByShapeId("part"), document->getElementById("b"));
    // The rect and the path count as shapes; the group and the tspan do not.
    EXPECT_EQ(document->getElementsByClass<SVGShapeElement>().size(), 2U);
}

TEST(Document, IsPlacedScaledAndClippedByItsView)
{
    const auto scaled = drawn("", "x='50' width='200' height='100' viewBox='1e1,.0 100 100'");
    scaled->draw();
    // The view is 100 by 100 from (10, 0) and is shown at 200 by 100, so the scale is 2 across and
    // 1 down. Its left edge has to land on x = 50, which gives an offset of 50 - 10 * 2 = 30.
    EXPECT_EQ(scaled->matrix(), QTransform(2, 0, 0, 1, 30, 0));
    // Three numbers do not make a viewBox, so it counts as absent and its width reads 0.
    EXPECT_EQ(drawn("", "width='9' height='9' viewBox='0 0 5'")->viewbox().width(), 0);

    // Without a size of its own the document takes that of its drawn content: 30 wide, not the 35
    // at which the rect ends, and untouched by the larger rect inside defs.
    const auto sizedByContent =
        drawn("<rect x='5' width='30' height='20'/><defs><rect width='99' height='99'/></defs>", "");
    EXPECT_EQ(QSizeF(sizedByContent->width(), sizedByContent->height()), QSizeF(30, 20));

    const QImage clipped = pictureOf("<svg x='10' y='10' width='20' height='20' viewBox='0 0 10 10'>"
                                     "<rect x='-50%' width='900%' height='5'/></svg>");
    // The rect begins left of the view and runs far past its right edge, so its visible width is
    // set by the clip: the 20 of the nested svg and 4 more pixels of margin. Its height is 5 units
    // at a scale of 2.
    EXPECT_EQ(support::countPixels(clipped, black), 24 * 10);
}

// Fixes both the spelling and the order of what is written, since the attributes are compared as
// one joined string.
TEST(Document, IsWrittenWithNormalisedAttributes)
{
    const auto document = drawn("<svg><rect id='r' class='a  b' fill='red' k:lock='top' transform='scale(2)' "
                                "width='3mm' height='4'/></svg>");
    const data::XmlElement root = data::parseXml(document->writeSVG().toString());
    EXPECT_EQ(root.namespaceUri(), SVGNS.uri);
    EXPECT_EQ(root.namespaceDeclarations().size(), 3U);
    EXPECT_EQ(root.attribute("version"), "1.1");
    EXPECT_FALSE(root.child("svg").hasAttribute("version"));

    QStringList attributes;
    for (const data::XmlAttribute& attribute : root.child("svg").child("rect").attributes())
        attributes.append(attribute.name() + '=' + attribute.value);
    // The doubled space between the classes shrinks to one, the colour becomes hexadecimal, k:lock
    // moves into the style and scale(2) turns into a matrix. Attributes that were not given, such
    // as x and rx, are written as 0, while the unit of 3mm is kept.
    EXPECT_EQ(attributes.join('|'), "id=r|class=a b|style=fill:#ff0000;lock:top|transform=matrix(2,0,0,2,0,0)|x=0|y=0|"
                                    "rx=0|ry=0|width=3mm|height=4");

    // An empty id stays empty through a copy, and one that is absent stays absent.
    const auto pair = drawn("<svg><rect id='' class='c' width='1' height='1'/><rect width='1' height='1'/></svg>");
    const data::XmlElement copied = data::parseXml(pair->clone(nullptr)->writeSVG().toString()).child("svg");
    QStringList names;
    // An entry reads as 1 or 0 for the presence of the id, then the id, then the class. So "1::c"
    // is an id that is there but empty with the class c, and "0::" has neither.
    for (const data::XmlElement& rect : copied.children())
        names.append(
            QString("%1:%2:%3").arg(rect.hasAttribute("id")).arg(rect.attribute("id"), rect.attribute("class")));
    EXPECT_EQ(names.join('|'), "1::c|0::");
}

TEST(Document, EachElementKnowsItsRootAndItsNearestSvgElement)
{
    const auto document = drawn("<g id='outer'><svg id='inner' width='10' height='10'><g id='deep'>"
                                "<rect id='r' width='1' height='1'/></g></svg></g>");
    SVGElement* outer = document->getElementById("outer");
    auto* inner = dynamic_cast<SVGSVGElement*>(document->getElementById("inner"));
    SVGElement* deep = document->getElementById("deep");
    ASSERT_TRUE(outer && inner && deep);
    // The copy goes into the outer group, out of reach of the inner svg. From here on the ids deep
    // and r occur twice, so the rects are looked up from inner and from the copy and not from the
    // document.
    const auto copy = std::static_pointer_cast<SVGContainerElement>(deep->clone(outer));
    // Each element is paired with the svg element expected around it. An svg element is not its
    // own container, so inner belongs to the document. The copy and the rect inside it must both
    // have given up inner for the document.
    const std::pair<const SVGElement*, const SVGSVGElement*> cases[] = {
        {outer, document.get()},
        {inner, document.get()},
        {deep, inner},
        {inner->getElementById("r"), inner},
        {copy.get(), document.get()},
        {copy->getElementById("r"), document.get()},
    };
    for (const auto& [element, container] : cases) {
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->svgroot(), document.get()) << qPrintable(element->id());
        EXPECT_EQ(element->svgcontainer(), container) << qPrintable(element->id());
    }
}

// Changes are made on both sides, and a second copy is taken between them. The first copy keeps
// class a, which the source loses later, while the second never had it.
TEST(Document, ACopyAndItsSourceChangeTheirIdAndClassesApart)
{
    const auto document = drawn("<rect id='r' class='a b' width='1' height='1'/>");
    SVGElement* source = document->getElementById("r");
    ASSERT_NE(source, nullptr);
    const auto copy = source->clone(document.get());
    copy->setId("s");
    copy->addStyleClass("c");
    source->removeStyleClass("a");
    const auto second = source->clone(document.get());
    second->setId({});
    EXPECT_EQ(source->id(), "r");
    EXPECT_EQ(source->styleclasses(), QStringList{"b"});
    EXPECT_EQ(copy->id(), "s");
    EXPECT_EQ(copy->styleclasses(), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(second->id().isNull());
    EXPECT_EQ(second->styleclasses(), QStringList{"b"});
    // A null id and an empty one differ in what is written.
    second->setId("");
    EXPECT_FALSE(second->id().isNull());
}

// The group is both the source and the parent of the copy, so its list of children grows during
// the call. The copy must hold the rect and the circle but not itself, and the group ends up with
// those two and the copy.
TEST(Document, ACopyMadeInsideItsSourceHoldsWhatTheSourceHeld)
{
    const auto document = drawn("<g id='g'><rect width='1' height='1'/><circle r='1'/></g>");
    SVGElement* group = document->getElementById("g");
    ASSERT_NE(group, nullptr);
    const auto copy = group->clone(group);
    EXPECT_EQ(copy->numChildren(), 2);
    EXPECT_EQ(group->numChildren(), 3);
}

TEST(Document, LooksTheSameAfterWritingCloningAndSimplifying)
{
    const auto document = drawn(data::parseXml(sampleText()));
    const QImage original = pictureOf(*document);
    support::keepPicture(original, "svg-sample");
    // No tolerance here: writing and reading back must not move a single pixel.
    EXPECT_EQ(countDifferences(pictureOf(*writtenAndRead(*document)), original), 0);

    document->optimize();
    const QImage simplified = pictureOf(*document);
    // Circles have become paths, whose edges fall a little differently.
    EXPECT_LT(countDifferences(simplified, original, 60), 10);
    EXPECT_EQ(countDifferences(pictureOf(*writtenAndRead(*document)), simplified), 0);

    // The resize comes after optimize(), so it acts on the simplified tree and has to hold for a
    // clone and for the written text as well.
    document->setSize(300, 150);
    const QImage resized = pictureOf(*document);
    const auto copy = std::static_pointer_cast<SVGSVGElement>(document->clone(nullptr));
    copy->draw();
    EXPECT_EQ(countDifferences(pictureOf(*copy), resized), 0);
    EXPECT_EQ(countDifferences(pictureOf(*writtenAndRead(*document)), resized), 0);

    // Going back to 200 by 200 must bring back the picture from before the resize, with a little
    // leeway for rounding. The document itself stays at 300 by 150, which shows that the two share
    // no size.
    copy->setSize(200, 200);
    EXPECT_EQ(countDifferences(pictureOf(*copy), simplified, 8), 0);
    EXPECT_EQ(countDifferences(pictureOf(*document), resized), 0);
}

TEST(Document, SimplifyingPutsPathsInThePlaceOfBasicShapes)
{
    const auto document =
        drawn("<g transform='translate(10,0)'><circle id='it' class='c' r='5' cy='5' "
              "transform='scale(2)'/><rect rx='2' width='9' height='9'/><rect width='9' height='9'/></g>");
    document->optimize();
    const data::XmlElement group = document->writeSVG().child("g");
    QStringList tags;
    for (const data::XmlElement& shape : group.children())
        tags.append(shape.localName() + shape.attribute("class") + shape.attribute("transform"));
    // The class is joined to the tag without a space, so "pathc" is the circle, now a path that
    // kept its class. The rect with rounded corners stays a rect. A transform left on any shape
    // would show up in this string.
    EXPECT_EQ(tags.join(' '), "pathc rect path");
    // The group's shift of 10 has moved into the path data.
    EXPECT_EQ(group.children().back().attribute("d"), "M10 0 l9 0 l0 9 l-9 0 z");
    // The circle spans -5 to 5 across and 0 to 10 down; doubled and moved by 10 it fills 0 to 20
    // both ways.
    EXPECT_THAT(boxOfIt(*document), IsNear(QRectF(0, 0, 20, 20)));
}

TEST(Document, DamagedNumbersAndCutsAreDrawnOrRefused)
{
    const QString sample = sampleText();
    const QStringList insertions{"1e30", "-", "e-300", "1e308", "0", "Infinity", "NaN", "%", "em", "z", "99999", ""};
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937 random(1);
    int drawnCount = 0;
    for (int round = 0; round < 300; ++round) {
        QString text = sample;
        for (int damage = 0; damage < 3;) {
            // Only hits on a digit count as damage, which keeps the tags mostly whole; the loop
            // therefore needs a text in which digits remain. The insertion goes before the digit
            // or replaces it, and an empty one either deletes the digit or changes nothing.
            if (const auto at = static_cast<qsizetype>(random() % text.size()); text[at].isDigit()) {
                text.replace(at, random() % 2, insertions[static_cast<qsizetype>(random() % insertions.size())]);
                ++damage;
            }
        }
        // The pictures are thrown away: what counts is that each step ends, and that nothing but
        // these two exceptions comes out.
        try {
            const auto document = drawn(data::parseXml(text));
            runtime::snapshot(*document, {64, 64}, document->matrix());
            document->optimize();
            document->setSize(50, 70);
            runtime::snapshot(*document, {64, 64});
            document->writeSVG();
            ++drawnCount;
        } catch (const SVGError&) {
        } catch (const data::ParseError&) {
        }
    }
    // Keeps the test from passing when nearly every text is refused before it is drawn.
    EXPECT_GT(drawnCount, 100);
}

} // namespace
} // namespace dravlo::svg::test
