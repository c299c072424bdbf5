/*
 * Checks the geometry under the links with plain points and no view. A shape is handed over as a
 * test of one point, so a disc can stand for a sprite, and a counter in that test shows how long a
 * search for its outline takes. Routes between two ends are built from the same shape tests and
 * come back empty where no line is to be drawn. The last tests turn text into boxes and points,
 * and back.
 */
#include "diagram/DiagramError.h"
#include "diagram/ui/Utils.h"
#include "diagram/view/CoordinateText.h"
#include "diagram/view/LinkRoute.h"
#include "support/Matchers.h"

#include <QLineF>

namespace dravlo::diagram {
namespace {

using support::IsNear;
using testing::ElementsAre;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

Utils::ShapeTest disc(QPointF centre, double radius = 20)
{
    return [=](QPointF point) { return QLineF(centre, point).length() <= radius; };
}

TEST(UtilsTest, ClippingEndsWhateverTheCoordinates)
{
    // The segment is 500 long, so its direction is (0.6, 0.8), and the rim lies 20 along it from
    // the centre, at (12, 16).
    EXPECT_THAT(Utils::clipSegment(disc({0, 0}), {300, 400}, {0, 0}), IsNear(QPointF(12, 16), 1));

    // Halving 1e300 down to the scale of a drawing would take about a thousand steps, and halving
    // an infinite or NaN length gets nowhere. The test flips its answer at each call, so the
    // search has nothing to settle on and must stop by its own limit.
    for (const double wild : {nan, inf, -inf, 1e300}) {
        int tests = 0;
        Utils::clipSegment([&](QPointF) { return ++tests % 2 == 0; }, {wild, 0}, {wild / 3, 5});
        EXPECT_LE(tests, 64) << wild;
    }
    for (const double wild : {nan, inf})
        EXPECT_TRUE(LinkRoute::between(disc({0, 0}), disc({100, 0}), {{0, 0}, {wild, 0}, {100, 0}}, true).empty());
}

/// Far beyond the serials of the drawings that other tests make.
constexpr std::uint64_t drawing = std::uint64_t(1) << 60;

TEST(UtilsTest, AnOutlineSearchOfASharedDrawingServesEqualSegmentsOfItsOtherShapes)
{
    int tests = 0;
    const auto onDisc = [&tests](QPointF point) {
        ++tests;
        return QLineF(QPointF(), point).length() <= 20;
    };
    // The transform takes a point back to the shape's own coordinates, where the disc is centred
    // on the origin. Two places with equal serial and clip thus describe one outline, whose result
    // can be shared.
    const auto shapeAt = [&](QPointF place, std::uint64_t serial = drawing, runtime::Bounds clip = {}) {
        return Utils::ShapeTest({serial, clip}, QTransform::fromTranslate(-place.x(), -place.y()), onDisc);
    };
    const auto testsFor = [&](const Utils::ShapeTest& shape, QPointF from, QPointF to) {
        tests = 0;
        const QPointF found = Utils::clipSegment(shape, from, to, 0.25);
        return std::pair(found, tests);
    };

    // 500 halved 11 times is 0.244, the first length under the tolerance of 0.25, hence 11 tests.
    // The last case of this test starts from 1000 and needs one more.
    const auto [first, firstTests] = testsFor(shapeAt({100, 50}), {400, 450}, {100, 50});
    EXPECT_THAT(first, IsNear(QPointF(112, 66), 0.25));
    EXPECT_EQ(firstTests, 11);
    const auto [general, generalTests] = testsFor(disc({100, 50}), {400, 450}, {100, 50});
    EXPECT_LT(QLineF(first, general).length(), 1e-9);

    // Both ends are those of the first segment moved by (600, -30), so the earlier result comes
    // back moved by as much and no point is tested.
    const auto [again, againTests] = testsFor(shapeAt({700, 20}), {1000, 420}, {700, 20});
    EXPECT_EQ(againTests, 0);
    EXPECT_LT(QLineF(again, first + QPointF(600, -30)).length(), 1e-9);

    // Another drawing, another clip or another segment is searched anew.
    EXPECT_EQ(testsFor(shapeAt({700, 20}, drawing + 1), {1000, 420}, {700, 20}).second, 11);
    EXPECT_EQ(testsFor(shapeAt({700, 20}, drawing, QRectF(-20, -20, 40, 40)), {1000, 420}, {700, 20}).second, 11);
    EXPECT_EQ(testsFor(shapeAt({700, 20}), {1000, 421}, {700, 20}).second, 11);
    EXPECT_EQ(testsFor(shapeAt({700, 20}), {1300, 820}, {700, 20}).second, 12);
}

TEST(UtilsTest, ArrowsPointAlongTheirSegment)
{
    using std::numbers::pi;
    EXPECT_EQ(Utils::getSegmentRotation({0, 0}, {0, 0}), 0);
    EXPECT_DOUBLE_EQ(Utils::getSegmentRotation({0, 0}, {0, -3}), -pi / 2);
    // Angles are not brought into one range: atan2 would give 3 pi / 4 here and -pi / 4 on the
    // next line, each a full turn away.
    EXPECT_DOUBLE_EQ(Utils::getSegmentRotation({0, 0}, {-1, 1}), -5 * pi / 4);
    EXPECT_DOUBLE_EQ(Utils::getSegmentRotation({0, 0}, {1, -1}), 7 * pi / 4);
    EXPECT_THAT(
        Utils::getArrowCoordinates({0, 0}, {10, 0}, 12, 6),
        ElementsAre(IsNear(QPointF(-2, 0)), IsNear(QPointF(-2, -3)), IsNear(QPointF(10, 0)), IsNear(QPointF(-2, 3))));

    // Along the axes as elsewhere, the head is where the sine and cosine of its angle put it, to the bit.
    for (const QPointF tip : {QPointF(7, 0), QPointF(-7, 0), QPointF(0, 7), QPointF(0, -7), QPointF(3, -4)}) {
        const double rotation = Utils::getSegmentRotation({0, 0}, tip);
        const QPointF along(std::cos(rotation), std::sin(rotation));
        const QPointF base = tip - along * 12;
        const QPointF toCorner = QPointF(-along.y(), along.x()) * 6 / 2;
        const auto head = Utils::getArrowCoordinates({0, 0}, tip, 12, 6);
        const std::array<QPointF, 4> expected{base, base - toCorner, tip, base + toCorner};
        for (std::size_t corner = 0; corner < head.size(); ++corner) {
            EXPECT_EQ(head[corner].x(), expected[corner].x()) << tip.x() << "," << tip.y() << " corner " << corner;
            EXPECT_EQ(head[corner].y(), expected[corner].y()) << tip.x() << "," << tip.y() << " corner " << corner;
        }
    }
}

TEST(UtilsTest, SegmentsWithoutLengthKeepTheAlternation)
{
    // After the horizontal segment 0, the empty segments 1 and 2 count as vertical and horizontal
    // in turn. A lone empty segment, as in the last case, counts as horizontal.
    const Path path{{0, 0}, {10, 0}, {10, 0}, {10, 0}};
    EXPECT_TRUE(Utils::isHorizontal(0, path));
    EXPECT_FALSE(Utils::isHorizontal(1, path));
    EXPECT_TRUE(Utils::isHorizontal(2, path));
    EXPECT_FALSE(Utils::isHorizontal(0, {{0, 0}, {5, 5}}));
    EXPECT_TRUE(Utils::isHorizontal(0, {{1, 1}, {1, 1}}));
}

TEST(UtilsTest, LinesAndCurvesMeetRectangles)
{
    // Two points make a segment, three a curve with the middle one as its control point. A segment
    // inside the rectangle meets it, while a curve must cross the border. In the curve that is
    // straight along x the quadratic term, -50 - 2 * 10 + 70, is 0, so solving for a crossing must
    // not divide by it.
    const struct {
        const char* what;
        Path points;
        bool meets;
    } cases[] = {
        {"a diagonal through it", {{-10, -5}, {30, 25}}, true},
        {"a diagonal inside it", {{2, 2}, {8, 9}}, true},
        {"a diagonal past its corner", {{15, 30}, {30, 15}}, false},
        {"a point", {{5, 5}, {5, 5}}, false},
        {"a curve that is straight along x", {{-50, 5}, {10, 15}, {70, 5}}, true},
        {"a curve that meets it only on its way back", {{-10, -100}, {70, -40}, {-10, 20}}, true},
        {"a curve inside it", {{2, 2}, {15, 5}, {8, 18}}, false},
        {"a curve around it", {{-10, -10}, {150, 10}, {-10, 230}}, false},
    };
    const QRectF square(0, 0, 20, 20);
    for (const auto& [what, points, meets] : cases) {
        EXPECT_EQ(points.size() == 2 ? Utils::segmentIntersectsWithRectangle(points[0], points[1], square)
                                     : Utils::intersectCurvedLineToRectangle(points, square),
                  meets)
            << what;
    }
}

TEST(UtilsTest, OversamplingKeepsTheLine)
{
    // Eight points over two segments make four on each, both ends included, so the joint appears
    // twice.
    EXPECT_EQ(Utils::overSamplePath({{0, 0}, {3, 0}, {3, 6}}, 8),
              Path({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 0}, {3, 2}, {3, 4}, {3, 6}}));
    EXPECT_EQ(Utils::overSamplePath({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 6),
              Path({{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 0}, {3, 0}}));
}

TEST(LinkRouteTest, OverlappingShapesInOneLaneGiveNoLine)
{
    const Path points{{0, 0}, {30, 0}};
    // The discs reach 20 each over a distance of 30, so they overlap. Within one lane that drops
    // the line; otherwise it stays until, as in the last case, one disc covers the centre of the
    // other.
    EXPECT_TRUE(LinkRoute::between(disc({0, 0}), disc({30, 0}), points, true).empty());
    EXPECT_FALSE(LinkRoute::between(disc({0, 0}), disc({30, 0}), points, false).empty());
    EXPECT_TRUE(LinkRoute::between(disc({0, 0}, 50), disc({30, 0}), points, false).empty());
}

TEST(LinkRouteTest, AnEndOutOfSightBecomesAMarkerAtTheEdgeOfItsZone)
{
    const Path points{{50, 50}, {200, 50}, {200, 300}};
    const QRectF panel(0, 0, 500, 400);
    const QRectF upper(0, 0, 500, 100);
    const QRectF lower(0, 250, 500, 100);
    const auto route = [&](bool upperCollapsed, bool lowerCollapsed) {
        return LinkRoute::acrossZones({disc(points.front()), upper, panel, upperCollapsed, !upperCollapsed, upper},
                                      {disc(points.back()), lower, panel, lowerCollapsed, !lowerCollapsed, lower},
                                      points);
    };
    const auto near = [](double x, double y) { return IsNear(QPointF(x, y), 1); };

    // The radius of 20 turns 50 into 70 and 300 into 280. A collapsed zone ends the line on its
    // border instead, at y = 100 or 250, and the part inside it is dropped. The two flags tell
    // which ends are markers.
    EXPECT_THAT(route(false, false),
                testing::FieldsAre(ElementsAre(near(70, 50), near(200, 50), near(200, 280)), false, false));
    EXPECT_THAT(route(false, true),
                testing::FieldsAre(ElementsAre(near(70, 50), near(200, 50), near(200, 250)), false, true));
    EXPECT_THAT(route(true, false), testing::FieldsAre(ElementsAre(near(200, 100), near(200, 280)), true, false));
    EXPECT_THAT(route(true, true), testing::FieldsAre(ElementsAre(near(200, 100), near(200, 250)), true, true));
}

TEST(CoordinateTextTest, PicksNumbersOutOfAnyText)
{
    EXPECT_EQ(coordinates::readBox("10 -20.5;+100 x 1.5e+2"), QRectF(10, -20.5, 100, 150));
    EXPECT_EQ(coordinates::readPoints("10 , 20;- 30.5,-4"), Path({{10, 20}, {-30.5, -4}}));
    EXPECT_EQ(coordinates::readPoints("10,20,30"), Path({{10, 20}}));

    // A box needs four numbers. 1e5 is refused as one of them, though 1.5e+2 was read as 150
    // above.
    for (const char* box : {"", "1,2,3", "1,2,3,1e5"})
        EXPECT_THROW(coordinates::readBox(box), DiagramError) << box;
    for (const char* points : {"", "1 2", "+-1,2"})
        EXPECT_THROW(coordinates::readPoints(points), DiagramError) << points;
}

TEST(CoordinateTextTest, WhatIsWrittenReadsBackExactly)
{
    // 0.1 + 0.2 takes 17 digits to read back as the same double, so the comparisons below are
    // exact on purpose.
    for (const double number : {1e-7, -2.5e-9, 1e21, 0.1 + 0.2, -7.0}) {
        EXPECT_EQ(coordinates::readBox(coordinates::writeBox({1, number, 2, 3})).y(), number);
        const Path read = coordinates::readPoints(coordinates::writePoints({{number, 1}, {2, number}}));
        ASSERT_EQ(read.size(), 2U);
        EXPECT_EQ(read[0].x(), number);
        EXPECT_EQ(read[1].y(), number);
    }
}

} // namespace
} // namespace dravlo::diagram
