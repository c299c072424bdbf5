/*
 * Checks path data from text to curves: how numbers and commands are read and written back, what
 * the short forms draw, how commands are edited and how cubics and arcs are split into quadratic
 * curves. Drawn results are compared with the picture of an equivalent path.
 */
#include "Documents.h"

#include "svg/graphics/SVGGraphicUtils.h"
#include "svg/shape/SVGPathElement.h"
#include "svg/shape/SVGPolylineElement.h"

namespace dravlo::svg::test {
namespace {

using support::IsNear;

QString pathOf(const QString& data, const QString& attributes = {})
{
    return "<path id='it' d='" + data + "' " + attributes + "/>";
}

TEST(PathData, ReadsEveryFormOfNumberAndWritesItBack)
{
    // Arc flags are single digits, so "011 1" reads as 0, 1, 1, 1, yet 0.0 and 1.0 are accepted
    // too. Units and stray characters in path data are skipped.
    const std::pair<QString, QString> cases[] = {
        {"M10 20L30,40", "M10 20 L30 40"},
        {"M10-20.5.5+1.", "M10 -20.5 0.5 1"},
        {"M1e-7 1E+21", "M1e-7 1e+21"},
        {"M10px 20mm ? z 5 6", "M10 20 z5 6"},
        {"M0 0a1 1 0 011 1 2 2 0 10.5.5", "M0 0 a1 1 0 0 1 1 1 2 2 0 1 0 0.5 0.5"},
        {"M0 0A5 5 0 0.0 1.0 10 10", "M0 0 A5 5 0 0 1 10 10"},
    };
    for (const auto& [text, written] : cases)
        EXPECT_EQ(drawn(pathOf(text))->getElementByClass<SVGPathElement>()->buildCommandsString(), written);

    // Points are pairs joined by a comma: the lone 9 is dropped, and a minus may stand apart from
    // its number.
    const auto polyline = drawn("<polyline points='.5,1e-7 9 - 2 , 3,4,5'/>");
    EXPECT_EQ(polyline->writeSVG().child("polyline").attribute("points"), "0.5,1e-7 -2,3 4,5");
}

TEST(PathData, ShorthandsDrawWhatTheirLongFormsDraw)
{
    // An S after a Q has no cubic to mirror, so its first control is the current point. Arc radii
    // too small for the distance grow, here from 2 to 30. A radius of 0 gives a straight line, and
    // an arc back to its own start gives nothing.
    const std::pair<QString, QString> cases[] = {
        {"m10 10 30 0 v30 z m40 40 h30 l0 30 z", "M10 10 L40 10 L40 40 Z M50 50 L80 50 L80 80 Z"},
        {"M10 50 q10 30 20 0 t20 0 20 0", "M10 50 Q20 80 30 50 Q40 20 50 50 Q60 80 70 50"},
        {"M10 50 c0 30 30 30 30 0 s30 -30 30 0", "M10 50 C10 80 40 80 40 50 C40 20 70 20 70 50"},
        {"M10 50 Q20 80 30 50 S70 20 70 50", "M10 50 Q20 80 30 50 C30 50 70 20 70 50"},
        {"M10 50 a2 2 0 0 1 60 0", "M10 50 A30 30 0 0 1 70 50"},
        {"M10 10 A0 5 0 0 1 70 50 A9 9 0 1 1 70 50 H10", "M10 10 L70 50 L10 50"},
    };
    for (const auto& [shorthand, longForm] : cases) {
        const QImage picture = pictureOf(pathOf(shorthand));
        // Two empty pictures would be equal too, so enough paint is required first.
        EXPECT_GT(support::countPixels(picture, black), 200);
        EXPECT_EQ(support::countDifferences(picture, pictureOf(pathOf(longForm))), 0) << qPrintable(shorthand);
    }
}

TEST(PathData, LooksTheSameWithItsTransformBakedIn)
{
    const QString data = "m-20 -20 h20 V-5 a14 8 25 1 1 -10 20 A9 9 0 0 0 -20 0 H-25 z";
    // Mirrorings and skews are the hard cases for arcs, whose radii, tilt and direction all change
    // when the transform is baked in.
    for (const char* transform : {"scale(-1,1)", "scale(1.5,-0.7)", "rotate(40)", "skewX(30) scale(1,-1)"}) {
        const auto document = drawn(pathOf(data, QString("transform='translate(50,50) %1'").arg(transform)));
        const QImage before = pictureOf(*document);
        document->optimize();
        EXPECT_EQ(support::countDifferences(pictureOf(*document), before, 24), 0) << transform;
    }
}

TEST(PathData, IsEditedByIndex)
{
    const auto path = runtime::make<SVGPathElement>();
    EXPECT_EQ(errorOf([&] { path->draw(); }), SVGError::EMPTY_PATHCOMMANDSARRAY);
    // An index past the end appends, so the move added next at 0 ends up in front.
    path->addCommandAt(SVGLineCommand({3, 4}), 99);
    path->addCommandAt(SVGMoveCommand({1, 2}), 0);
    const auto copy = std::static_pointer_cast<SVGPathElement>(path->clone(nullptr));
    copy->getCommandAt(1)->params()[0] = 9;

    EXPECT_EQ(path->buildCommandsString(), "M1 2 L3 4");
    // The copy has its own parameters: the 9 written into it does not reach the source.
    EXPECT_EQ(copy->buildCommandsString(), "M1 2 L9 4");
    EXPECT_FALSE(copy->removeCommandAt(2));
    EXPECT_EQ(copy->removeCommandAt(0)->command(), u'M');
}

TEST(Curves, ApproximateCubicsAndArcs)
{
    using namespace SVGGraphicUtils;
    const auto quarters = cubicToQuadric({0, 0}, {0, 10}, {10, 10}, {10, 0});
    // The first piece ends at a quarter of the cubic's parameter.
    EXPECT_THAT(quarters[0].end, IsNear(QPointF(1.5625, 5.625)));
    EXPECT_THAT(quarters[2].control, IsNear(QPointF(6.875, 7.5)));
    // The control at 10 * tan(22.5°) = 4.142 shows that a piece covers 45 degrees.
    EXPECT_THAT(getEllipseCurves({0, 0}, 10, 10, 0, 0, TWOPI)[0].control, IsNear(QPointF(10, 4.1421356)));

    const struct {
        bool largeArc;
        bool sweep;
        double middle;
    } arcs[] = {{false, true, 7.071}, {false, false, 2.929}, {true, false, -7.071}, {true, true, 17.071}};
    // The fourth curve ends halfway along the arc, whatever its length. The flags choose between
    // circles about (0, 0) and (10, 10) and between their short and long ways round, so the
    // halfway point tells the four arcs apart.
    for (const auto& [largeArc, sweep, middle] : arcs) {
        const auto curves = getEllipseCurves0({10, 0}, {0, 10}, {10, 10, 0, largeArc, sweep});
        EXPECT_THAT(curves->at(3).end, IsNear(QPointF(middle, middle), 1e-3));
    }
}

} // namespace
} // namespace dravlo::svg::test
