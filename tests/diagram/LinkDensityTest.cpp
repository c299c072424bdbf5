#include "diagram/view/LinkDensity.h"
#include "diagram/view/DocumentReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace dravlo::diagram {
namespace {

struct Line {
    QPointF from;
    QPointF to;
};

/// The length across plus down of the part of a line within `window`.
double lengthWithin(const Line& line, const QRectF& window)
{
    double enter = 0;
    double leave = 1;
    const QPointF along = line.to - line.from;
    const auto within = [&](double step, double room) {
        if (step == 0)
            return room >= 0;
        const double share = room / step;
        (step < 0 ? enter : leave) = step < 0 ? std::max(enter, share) : std::min(leave, share);
        return enter <= leave;
    };
    if (!within(-along.x(), line.from.x() - window.left()) || !within(along.x(), window.right() - line.from.x())
        || !within(-along.y(), line.from.y() - window.top()) || !within(along.y(), window.bottom() - line.from.y()))
        return 0;
    return (leave - enter) * (std::abs(along.x()) + std::abs(along.y()));
}

/// The most that a picture covers with the lines, at a pen one unit wide, sought over finely stepped zooms and places.
/// Places whose window meets none of the crowds' bounds (each `crowd` lines) are passed over.
double mostSeen(const std::vector<Line>& lines, const QRectF& extent, std::size_t crowd)
{
    std::vector<QRectF> crowds;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const QRectF bounds = QRectF(lines[index].from, lines[index].to).normalized();
        if (index % crowd == 0)
            crowds.push_back(bounds);
        crowds.back() = crowds.back().united(bounds);
    }
    double most = 0;
    for (double zoom = LinkDensity::largestZoom; zoom > 0.02; zoom /= 1.1) {
        const QSizeF window = LinkDensity::largestPicture / zoom;
        const double stepX = window.width() / 8;
        const double stepY = window.height() / 8;
        for (double y = extent.top() - window.height(); y <= extent.bottom(); y += stepY) {
            for (double x = extent.left() - window.width(); x <= extent.right(); x += stepX) {
                const QRectF shown(QPointF(x, y), window);
                if (std::none_of(crowds.begin(), crowds.end(), [&](const QRectF& c) { return c.intersects(shown); }))
                    continue;
                double length = 0;
                for (const Line& line : lines)
                    length += lengthWithin(line, shown);
                most = std::max(most, zoom * zoom * length);
            }
        }
        if (window.width() > 2 * extent.width() && window.height() > 2 * extent.height())
            break;
    }
    return most;
}

constexpr int linesOfACrowd = 60;

/// Lines that wander in small steps about a few places of a document `size` wide and high, each place `spread` wide.
std::vector<Line> crowds(unsigned seed, double size, double spread)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> anywhere(0, size);
    std::uniform_real_distribution<double> step(-spread / 4, spread / 4);
    std::vector<Line> lines;
    for (int crowd = 0; crowd < 3; ++crowd) {
        const QPointF centre(anywhere(random), anywhere(random));
        QPointF at = centre;
        for (int piece = 0; piece < linesOfACrowd; ++piece) {
            QPointF next = at + QPointF(step(random), step(random));
            next = {std::clamp(next.x(), centre.x() - spread, centre.x() + spread),
                    std::clamp(next.y(), centre.y() - spread, centre.y() + spread)};
            lines.push_back({at, next});
            at = next;
        }
    }
    return lines;
}

/// Squares of a side between 30 and 4,000 at places within 10,000, each hatched across by `linesOfACrowd` lines.
std::vector<Line> hatches(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> anywhere(0, 10'000);
    std::uniform_real_distribution<double> side(std::log(30.0), std::log(4'000.0));
    std::vector<Line> lines;
    for (int square = 0; square < 3; ++square) {
        const QPointF corner(anywhere(random), anywhere(random));
        const double size = std::exp(side(random));
        for (int line = 0; line < linesOfACrowd; ++line) {
            const double y = corner.y() + size * line / (linesOfACrowd - 1);
            lines.push_back({{corner.x(), y}, {corner.x() + size, y}});
        }
    }
    return lines;
}

TEST(LinkDensity, NeverTellsLessThanAPictureShowsNorManyTimesMore)
{
    std::vector<std::pair<std::string, std::vector<Line>>> documents;
    const struct {
        double size;
        double spread;
    } kinds[] = {{500, 40}, {3'000, 300}, {6'000, 600}, {20'000, 100}};
    for (unsigned seed = 1; seed <= 3; ++seed) {
        for (const auto& [size, spread] : kinds) {
            documents.emplace_back("crowds of " + std::to_string(spread) + " within " + std::to_string(size) + ", seed "
                                       + std::to_string(seed),
                                   crowds(seed, size, spread));
        }
    }
    for (unsigned seed = 1; seed <= 8; ++seed)
        documents.emplace_back("hatched squares, seed " + std::to_string(seed), hatches(seed));
    for (const auto& [name, lines] : documents) {
        SCOPED_TRACE(name);
        LinkDensity density;
        QRectF extent;
        for (const Line& line : lines) {
            density.add(line.from, line.to);
            extent = extent.united(QRectF(line.from, line.to).normalized());
        }
        const double seen = mostSeen(lines, extent, linesOfACrowd);
        const double told = density.mostCovered();
        EXPECT_GE(told, seen * (1 - 1e-12));
        EXPECT_LE(told, 3 * seen);
    }
}

TEST(LinkDensity, LinesCrowdedIntoASmallPlaceCountAsTheLargestZoomShowsThem)
{
    LinkDensity density;
    double length = 0;
    for (int line = 0; line < 200; ++line) {
        const QPointF from(5000 + line % 7 * 10, 300);
        const QPointF to(5000 + line % 5 * 20, 380);
        density.add(from, to);
        length += std::abs(to.x() - from.x()) + std::abs(to.y() - from.y());
    }
    EXPECT_DOUBLE_EQ(density.mostCovered(), LinkDensity::largestZoom * LinkDensity::largestZoom * length);
}

TEST(LinkDensity, TheLinksOfTenThousandSymbolsInRowsAreFarFromTheBound)
{
    // As a drawing of 10,000 symbols in rows of a hundred has them: one link down and one across from each, at
    // least apart as the symbols are.
    LinkDensity density;
    for (int row = 0; row < 100; ++row) {
        for (int column = 0; column < 100; ++column) {
            const QPointF at(40 + column * 92, 30 + row * 70);
            density.add(at, at + QPointF(0, 70));
            if (column % 2 == 0)
                density.add(at, at + QPointF(92, 0));
        }
    }
    const double most = density.mostCovered();
    EXPECT_LT(most, DocumentReader::mostLinksCover / 10);
    // Asked only which side of a bound it lies on, the answer says as much.
    for (const double bound : {most / 2, most * 0.99, most, most * 2, DocumentReader::mostLinksCover})
        EXPECT_EQ(density.mostCovered(bound) > bound, most > bound) << bound;
}

TEST(LinkDensity, PointsFarOffOrNotNumbersAreReckonedWithoutEnd)
{
    LinkDensity density;
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    density.add({0, 0}, {nan, 4});
    EXPECT_TRUE(density.isEmpty());
    density.add({0, 0}, {1e300, 1e300});
    density.add({-1e300, 5}, {20, 5});
    density.add({10, 10}, {30, 10});
    const double told = density.mostCovered();
    EXPECT_TRUE(std::isfinite(told));
    // At the largest zoom, a picture whose corner lies where the lines meet shows the one that goes off corner to
    // corner, as far across as down, the picture's height.
    const QSizeF window = LinkDensity::largestPicture / LinkDensity::largestZoom;
    EXPECT_GE(told, LinkDensity::largestZoom * LinkDensity::largestZoom * 2 * window.height());
}

} // namespace
} // namespace dravlo::diagram
