#include "Documents.h"

namespace dravlo::svg::test {
namespace {

using support::IsNear;

/// A part of 80 by 20 at (10, 10) in a symbol of 100 by 50.
std::shared_ptr<SVGSVGElement> symbolWith(const QString& part)
{
    return drawn(part.arg("id='it' x='10' y='10' width='80' height='20'"), "width='100' height='50'");
}

TEST(Sizing, LaysAPartOutByItsLocks)
{
    const struct {
        QString lock;
        QSizeF size;
        QRectF box;
    } cases[] = {
        {"none", {200, 100}, {20, 20, 160, 40}},
        {"all", {200, 100}, {10, 10, 180, 70}},
        {"left right", {200, 100}, {10, 20, 180, 20}},
        {"right bottom", {200, 100}, {110, 60, 80, 20}},
        {"left hcenter top", {200, 100}, {10, 10, 80, 20}},
        {"hcenter vcenter", {200, 100}, {60, 40, 80, 20}},
        {"left right", {10, 50}, {1, 10, 8, 20}},
        {"top bottom vcenter", {100, 25}, {10, 5, 80, 10}},
    };
    for (const auto& [lock, size, box] : cases) {
        for (const char* tag : {"rect", "svg"}) {
            const auto symbol = symbolWith("<g k:lock='" + lock + "'><" + tag + " %1/></g>");
            symbol->setSize(size.width(), size.height());
            EXPECT_THAT(boxOfIt(*symbol), IsNear(box)) << tag << ' ' << qPrintable(lock);
        }
    }
}

TEST(Sizing, EndsAsOneResizeToTheLastSizeDoesEvenThroughZero)
{
    for (const char* part : {"<rect %1/>", "<rect %1 k:lock='all'/>", "<rect %1 k:lock='right vcenter'/>",
                             "<svg %1 k:lock='all'><rect width='40' height='10' fill='red'/></svg>",
                             "<path %1 d='M10 10 h40 a20 10 30 0 1 20 20 z' stroke='red' stroke-width='3'/>"}) {
        const auto direct = symbolWith(part);
        direct->setSize(150, 150);
        const auto roundabout = symbolWith(part);
        for (const double size : {300.0, 0.0, 20.0, 77.7, 150.0})
            roundabout->setSize(size, size);

        EXPECT_THAT(boxOfIt(*roundabout), IsNear(boxOfIt(*direct), 1e-4)) << part;
        EXPECT_EQ(support::countDifferences(pictureOf(*roundabout), pictureOf(*direct), 8), 0) << part;
    }
}

TEST(Sizing, KeepsTheRadiusOfACircleAndTheScaleOfTheView)
{
    const auto symbol =
        drawn("<circle id='it' cx='20' cy='20' r='5'/>", "width='100' height='100' viewBox='0 0 50 50'");
    symbol->setSize(200, 100);
    EXPECT_THAT(boxOfIt(*symbol), IsNear(QRectF(35, 15, 10, 10), 0.01));
    EXPECT_EQ(symbol->scaleX(), 2);
    EXPECT_EQ(symbol->viewbox().width(), 100);
}

} // namespace
} // namespace dravlo::svg::test
