/*
 * Draws map markers as vector shapes around the origin. A simple symbol takes an outline from
 * unitShape(), scales it to its size and then strokes and fills it, while a dot is built from
 * three discs laid over one another. Neither keeps state between calls, apart from constant tables
 * made once.
 */
#include "maps/MarkerSymbols.h"

#include "runtime/display/Graphics.h"

#include <QHash>

#include <numbers>

namespace maps {

using Style = SimpleMarkerSymbol::Style;

namespace {

/// Within the square from (-1, -1) to (1, 1).
QPainterPath unitShape(Style style)
{
    // Half the width of an arm, so the cross has arms 0.56 wide in a square of side 2.
    constexpr double arm = 0.28;
    static const QPolygonF cross({{-arm, -1},
                                  {arm, -1},
                                  {arm, -arm},
                                  {1, -arm},
                                  {1, arm},
                                  {arm, arm},
                                  {arm, 1},
                                  {-arm, 1},
                                  {-arm, arm},
                                  {-1, arm},
                                  {-1, -arm},
                                  {-arm, -arm}});
    QPainterPath path;
    switch (style) {
    case Style::Circle:
        path.addEllipse(QPointF(), 1, 1);
        break;
    case Style::Square:
        path.addRect(-1, -1, 2, 2);
        break;
    case Style::Diamond:
        path.addPolygon(QPolygonF({{0, -1}, {1, 0}, {0, 1}, {-1, 0}}));
        break;
    case Style::Triangle:
        path.addPolygon(QPolygonF({{0, -1}, {1, 1}, {-1, 1}}));
        break;
    case Style::Cross:
        path.addPolygon(cross);
        break;
    case Style::X:
        // Turning keeps the shape inside the unit square: the outermost corners land at (1 + 0.28)
        // / √2, about 0.905. The X therefore looks slightly smaller than the cross.
        path.addPolygon(QTransform().rotate(45).map(cross));
        break;
    }
    // addPolygon() leaves its outline open. Without this the stroke would lack the side from the
    // last corner to the first.
    path.closeSubpath();
    return path;
}

} // namespace

Style SimpleMarkerSymbol::styleFromName(const QString& name)
{
    static const QHash<QString, Style> styles{{"cross", Style::Cross},
                                              {"diamond", Style::Diamond},
                                              {"square", Style::Square},
                                              {"triangle", Style::Triangle},
                                              {"x", Style::X}};
    // The lookup is case-sensitive, so "Cross" gives the circle.
    return styles.value(name, Style::Circle);
}

void SimpleMarkerSymbol::draw(runtime::Graphics& graphics) const
{
    graphics.lineStyle(1.5, runtime::toColor(color).darker(130).rgb() & RGB_MASK);
    graphics.beginFill(color, alpha);
    // The path is scaled rather than the graphics, so the line stays 1.5 wide at any size. A size
    // of 22 scales by 11 and spans -11 to 11.
    graphics.drawPath(QTransform::fromScale(size / 2, size / 2).map(unitShape(style)));
    graphics.endFill();
}

void drawDot(runtime::Graphics& graphics, runtime::Rgb color, QSizeF size)
{
    const auto disc = [&](double share) {
        const QSizeF extent = size * share;
        graphics.drawEllipse(-extent.width() / 2, -extent.height() / 2, extent.width(), extent.height());
        graphics.endFill();
    };
    // Later discs cover earlier ones, so the order matters. For a size of 22 the diameters are 22,
    // 19.8 and 15.4, which leaves a dark rim of 1.1 and a white ring of 2.2.
    graphics.beginFill(0, 0.25);
    disc(1);
    graphics.beginFill(0xFFFFFF);
    disc(0.9);
    const runtime::Rgb light = runtime::toColor(color).lighter(135).rgb() & RGB_MASK;
    // The gradient box covers the full size, not the inner disc, and is turned a quarter so that
    // the colour runs from top to bottom. The disc starts at 0.15 of the box, just past the light
    // stop, and has the plain colour from its middle down.
    graphics.beginGradientFill({.stops = {{0.1, light}, {0.5, color}},
                                .matrix = runtime::gradientBox(size.width(), size.height(), std::numbers::pi / 2,
                                                               -size.width() / 2, -size.height() / 2)});
    disc(0.7);
}

} // namespace maps
