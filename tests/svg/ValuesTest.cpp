/*
 * Checks how SVG text becomes values and is written back: lengths, style declarations, transform
 * lists, and the helpers for hexadecimal, angles and addresses. The first three tests run tables
 * of text through a parser and then through toString, so a row pins down both what is read and its
 * normal form. Rows do not affect each other, since a new length, style table or transform list is
 * made for each one.
 */
#include "Documents.h"

#include "svg/SVGUtils.h"

#include <numbers>

namespace dravlo::svg::test {
namespace {

TEST(SVGLength, ReadsUnitsAndResolvesAgainstTheContext)
{
    SVGViewContext context;
    // The width counts as 300, not 300.9, so 50% is 150 across and 200 down. TYPE_LENGTH measures
    // against the diagonal, sqrt(300² + 400²) = 500, which gives 250. The other rows fix 90 pixels
    // to the inch, 1.25 to the point and 15 to the em. A unit in capitals or a blank after the
    // unit makes the length 0.
    context.setSize(300.9, 400);
    const struct {
        SVGLength::Type type;
        QString text;
        double pixels;
        QString written;
    } cases[] = {
        {SVGLength::TYPE_X, " 12 ", 12, "12"},       {SVGLength::TYPE_FONT, "12", 12, "12px"},
        {SVGLength::TYPE_X, "0x10", 16, "16"},       {SVGLength::TYPE_X, "12 pt", 15, "12pt"},
        {SVGLength::TYPE_X, "2in", 180, "2in"},      {SVGLength::TYPE_X, "10mm", 35.43307, "10mm"},
        {SVGLength::TYPE_X, "1.5em", 22.5, "1.5em"}, {SVGLength::TYPE_X, "50%", 150, "50%"},
        {SVGLength::TYPE_Y, "50%", 200, "50%"},      {SVGLength::TYPE_LENGTH, "50%", 250, "50%"},
        {SVGLength::TYPE_FONT, "200%", 30, "200%"},  {SVGLength::TYPE_X, "12PX", 0, "0"},
        {SVGLength::TYPE_X, "12px ", 0, "0"},
    };
    for (const auto& [type, text, pixels, written] : cases) {
        const SVGLength length(type, text);
        EXPECT_DOUBLE_EQ(length.toPx(context), pixels) << qPrintable(text);
        EXPECT_EQ(length.toString(), written);
    }
    EXPECT_EQ(errorOf([] { SVGLength(SVGLength::TYPE_X, u"2em").toPx(); }), SVGError::MISSING_VIEWCONTEXT);
}

TEST(SVGStyleValue, IsWrittenInItsNormalFormOrRefused)
{
    const QString refused = "refused";
    // In the dash row the 0 is dropped and the odd count of three is doubled, giving 5,3,2,5,3,2.
    // Colour channels stop at 255, so 300 becomes ff, while 50% is 127.5 and is cut to 7f.
    const struct {
        QString declaration;
        QString written;
    } cases[] = {
        {"fill: #ABC", "fill:#aabbcc"},
        {"fill:lightgoldenrodyellow", "fill:#fafad2"},
        {"fill:RGB(300, 2 ,3)", "fill:#ff0203"},
        {"fill:rgb(100%,50%,0%)", "fill:#ff7f00"},
        {"fill:url(#g1)", "fill:url(#g1)"},
        {"fill:currentColor;stroke:none", "fill:currentColor;stroke:none"},
        {"fill:currentcolor", refused},
        {"fill:Red", refused},
        {"fill:transparent", refused},
        {"fill:#abcd", refused},
        {"fill:rgb(1.5,0,0)", refused},
        {"fill:", refused},
        {"stroke-dasharray:5, 0,3,2", "stroke-dasharray:5,3,2,5,3,2"},
        {"stroke-dasharray:0", "stroke-dasharray:none"},
        {"stroke-dasharray:5 3", refused},
        {"stroke-linecap:square", "stroke-linecap:square"},
        {"visibility:collapse", refused},
        {"lock:bottom left;lock:hcenter", "lock:left bottom hcenter"},
        {"lock:hcenter all", "lock:all"},
        {"lock:", refused},
        {"action-accept:link\n transform", "action-accept:link transform"},
        {"wordwrap:0", "wordwrap:true"},
        {"wordwrap:FALSE", "wordwrap:false"},
        {"opacity:0.5;opacity:abc", ""},
        {"font-size:", "font-size:15px"},
        {"font - size:12px;k:lock:all;unknown:1", ""},
    };
    for (const auto& [declaration, written] : cases) {
        SVGStyleProperties table;
        const auto error = errorOf([&, &declaration = declaration] { table.parseStyle(declaration); });
        // INVALID_STYLEPROPERTYVALUE alone counts as refused; after any other outcome the text of
        // the table is compared.
        EXPECT_EQ(error == SVGError::INVALID_STYLEPROPERTYVALUE ? refused : table.toString(), written)
            << qPrintable(declaration);
    }
}

TEST(SVGTransformList, ComposesFromTheRightAndSkipsWhatItCannotUse)
{
    // The rightmost transform acts first, so a translate of 10 20 behind scale(2) moves by 20,40.
    // In "2.5.5" the second point begins a new number, 0.5. By the same rule rotate(45.5.5) has
    // two numbers, and the transform is skipped.
    const std::pair<QString, QString> cases[] = {
        {"translate(10,20) scale(2)", "matrix(2,0,0,2,10,20)"},
        {"scale (2), translate( 10 20 )", "matrix(2,0,0,2,20,40)"},
        {"translate(10) junk(3) scale()", "matrix(1,0,0,1,10,0)"},
        {"translate(1,2,3) matrix(1 2 3 4)", ""},
        {"scale(2", ""},
        {"", ""},
        // Numbers follow each other as in path data.
        {"translate(60-20)", "matrix(1,0,0,1,60,-20)"},
        {"matrix(1 0 0 1 10-5)", "matrix(1,0,0,1,10,-5)"},
        {"scale(2.5.5)", "matrix(2.5,0,0,0.5,0,0)"},
        {"rotate(45.5.5)", ""},
        {"translate(1e1-2E-1)", "matrix(1,0,0,1,10,-0.2)"},
        {"translate(0x10) translate(10-x)", "matrix(1,0,0,1,NaN,0)"},
    };
    for (const auto& [text, written] : cases)
        EXPECT_EQ(SVGTransformList(text).toString(), written) << qPrintable(text);

    EXPECT_THAT(SVGTransformList(u"rotate(90 10 10)").matrix()->map(QPointF(20, 10)), support::IsNear(QPointF(10, 20)));
    EXPECT_THAT(SVGTransformList(u"skewX(45 9)").matrix()->map(QPointF(0, 5)), support::IsNear(QPointF(5, 5)));
}

TEST(SVGUtils, WritesHexadecimalAnglesAndAddresses)
{
    using namespace SVGUtils;
    EXPECT_EQ(toHexString(255.9, 6), "0000FF");
    EXPECT_EQ(toHexString(0x1000000, 6), "1000000");
    EXPECT_EQ(toHexString(0, 0), "0");
    for (const std::uint32_t color : {0x000000u, 0x0A0B0Cu, 0xFFFFFFu, 0x12AB9Fu})
        EXPECT_EQ(toHexColor(color), u'#' + toHexString(color, 6));
    // Bits above the low 24 are dropped here, whereas toHexString lets a number outgrow its width.
    EXPECT_EQ(toHexColor(0xFF00FF00), "#00FF00");
    EXPECT_EQ(toHexString(-5, 2), "00");
    EXPECT_TRUE(toHexString(std::nan(""), 6).isNull());
    EXPECT_EQ(parseAngle("-390"), -30);
    EXPECT_EQ(parseAngle("x", 7), 7);
    // atan2(1, -1) is 3π/4; the expected angle is the same direction, one full turn lower.
    EXPECT_DOUBLE_EQ(getSegmentRotation(0, 0, -1, 1), -5 * std::numbers::pi / 4);
    // An escaped slash stays escaped when decoding, and encoding does not escape its percent sign
    // again, so the two calls undo each other.
    EXPECT_EQ(decodeUri("a%20b%2Fc%C3%A9?x=1#y"), "a b%2Fcé?x=1#y");
    EXPECT_EQ(encodeUri("a b%2Fcé?x=1#y"), "a%20b%2Fc%C3%A9?x=1#y");
}

} // namespace
} // namespace dravlo::svg::test
