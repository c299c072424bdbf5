/*
 * Draws the parts of a dial as filled vector paths around the origin, in greys that `tinted`
 * shifts towards the requested colour. `outline` supplies the silhouettes, `ring` sets one inside
 * another, `shaded` turns grey stops into a gradient brush and `fill` paints the result. Within a
 * function the order of the fills matters, since later ones cover parts of earlier ones.
 */
#include "widgets/gauge/GaugeArtwork.h"

#include "runtime/display/Graphics.h"
#include "widgets/gauge/Gauge.h"
#include "widgets/gauge/GraphicsUtil.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>

namespace sollway::artwork {

using runtime::Graphics;
using runtime::Rgb;

namespace {

constexpr double faceRadius = Gauge::FACE_DIAMETER / 2;
constexpr double bezelRadius = Gauge::BEZEL_DIAMETER / 2;
constexpr double bezelWidth = 5;
/// How far the half dial reaches below its centre line, and how round its two corners are.
constexpr double skirt = 20;
constexpr double skirtCorner = 11;

struct Stop {
    double position;
    int grey;
    double alpha = 1;
};

// The gradient arrives by value as the base class, which loses nothing because Qt's linear and
// radial gradients add no data of their own.
QBrush shaded(QGradient gradient, Rgb tint, std::initializer_list<Stop> stops)
{
    for (const Stop& stop : stops)
        gradient.setColorAt(stop.position, runtime::toColor(tinted(stop.grey, tint), stop.alpha));
    return gradient;
}

QRectF circleBox(double radius)
{
    return {-radius, -radius, 2 * radius, 2 * radius};
}

/// The dial's silhouette; smaller radii give shapes that run parallel inside it.
QPainterPath outline(Dial dial, double radius)
{
    QPainterPath path;
    if (dial == Dial::Full) {
        path.addEllipse(circleBox(radius));
        return path;
    }
    // The half dial shrinks on all sides by the same inset. For the face, with radius 73, the
    // inset is 1, the corners get radius 10 and the straight edge lies at 9 + 10 = 19. From an
    // inset of 10 on, the corner radius stays at 1.
    const double inset = bezelRadius - radius;
    const double corner = std::max(1.0, skirtCorner - inset);
    const double cornerY = skirt - inset - corner;
    path.moveTo(radius, 0);
    // Angles run counter-clockwise from three o'clock: over the top to the left, then round both
    // lower corners. `arcTo` adds the straight joins itself.
    path.arcTo(circleBox(radius), 0, 180);
    path.arcTo(circleBox(corner).translated(corner - radius, cornerY), 180, 90);
    path.arcTo(circleBox(corner).translated(radius - corner, cornerY), 270, 90);
    path.closeSubpath();
    return path;
}

QPainterPath ring(Dial dial, double outerRadius, double innerRadius)
{
    QPainterPath path = outline(dial, outerRadius);
    // The second outline becomes a hole through the odd-even rule, QPainterPath's default.
    path.addPath(outline(dial, innerRadius));
    return path;
}

QLinearGradient downwards(Dial dial)
{
    return {0, -bezelRadius, 0, dial == Dial::Full ? bezelRadius : skirt};
}

void fill(Graphics& graphics, const QPainterPath& path, const QBrush& brush)
{
    graphics.beginBrushFill(brush);
    graphics.drawPath(path);
    graphics.endFill();
}

QPainterPath polygon(const QList<QPointF>& corners)
{
    QPainterPath path;
    path.addPolygon(corners);
    path.closeSubpath();
    return path;
}

} // namespace

Rgb tinted(int grey, Rgb tint)
{
    // With a channel of 159, grey 166 becomes 198; results beyond 0 to 255 are clamped. One
    // channel of the neutral tint serves for all three, which are equal.
    const auto channel = [grey](int value) { return std::clamp(grey + value - qRed(neutralTint), 0, 255); };
    return qRgb(channel(qRed(tint)), channel(qGreen(tint)), channel(qBlue(tint))) & RGB_MASK;
}

void drawFace(Graphics& graphics, Dial dial, Rgb tint)
{
    // The middle is the lightest part: the value is written there, usually in black.
    graphics.clear();
    fill(graphics, outline(dial, faceRadius),
         shaded(QRadialGradient(0, 0, faceRadius), tint, {{0, 166}, {0.62, 146}, {0.8, 127}, {1, 116}}));

    constexpr double wholeBand = 240;
    const double sweep = dial == Dial::Full ? wholeBand : 180;
    // The same divisors as in `GraphicsUtil::drawArc`, so the groove matches a band drawn there
    // for BASE_DIAMETER: radii 60 and about 48.4.
    const double bandOuter = Gauge::BASE_DIAMETER / 2 / GraphicsUtil::outerDivisor;
    const double bandInner = Gauge::BASE_DIAMETER / 2 / GraphicsUtil::innerDivisor;
    QPainterPath groove;
    groove.arcMoveTo(circleBox(bandOuter), 90 - sweep / 2);
    groove.arcTo(circleBox(bandOuter), 90 - sweep / 2, sweep);
    groove.arcTo(circleBox(bandInner), 90 + sweep / 2, -sweep);
    groove.closeSubpath();
    fill(graphics, groove, runtime::toColor(tinted(96, tint)));
}

void drawFaceShadow(Graphics& graphics, Dial dial, Rgb tint)
{
    // Thin rings that fade inwards follow the half dial's straight edge as well as its round one.
    constexpr int rings = 6;
    constexpr double alphaPerRing = 0.055;
    graphics.clear();
    // The rings share their outer edge and overlap, so their opacity adds up: about 0.29 where all
    // six lie, outside radius 68.2, down to 0.055 in the innermost 0.8.
    for (int depth = 1; depth <= rings; ++depth) {
        fill(graphics, ring(dial, faceRadius, bezelRadius - bezelWidth - depth * 0.8),
             runtime::toColor(tinted(16, tint), alphaPerRing));
    }
}

void drawBezel(Graphics& graphics, Dial dial, Rgb tint)
{
    constexpr double lip = 1.2;
    constexpr double rim = 0.6;
    const double inner = bezelRadius - bezelWidth;
    graphics.clear();
    // The darkest ring spans the full width, and the next one leaves 0.6 of it visible along the
    // outer edge. The lip's light runs the other way, dark above and bright below.
    fill(graphics, ring(dial, bezelRadius, inner), shaded(downwards(dial), tint, {{0, 130}, {1, 72}}));
    fill(graphics, ring(dial, bezelRadius - rim, inner + lip),
         shaded(downwards(dial), tint, {{0, 204}, {0.45, 160}, {1, 127}}));
    fill(graphics, ring(dial, inner + lip, inner), shaded(downwards(dial), tint, {{0, 96}, {1, 190}}));
}

void drawReflection(Graphics& graphics, Dial dial)
{
    // This is -66, so the glass is cut to a radius of 66, inside the bezel's inner edge at 69.
    const double corner = Gauge::REFLECTION_OFFSET - Gauge::BASE_DIAMETER / 2;
    const QRectF box(corner, corner, Gauge::REFLECTION_WIDTH, Gauge::REFLECTION_HEIGHT);

    // A sliver of light on the glass: the dial's upper left, cut by a shallow curve.
    QPainterPath sky(box.bottomLeft());
    sky.quadTo(box.topLeft() + QPointF(26, 26), box.topRight() + QPointF(0, 22));
    sky.lineTo(box.topRight());
    sky.lineTo(box.topLeft());
    sky.closeSubpath();
    // Paths are flattened where they are intersected, which stays unseen only when it is done large.
    constexpr double enlargement = 16;
    static const QTransform large = QTransform::fromScale(enlargement, enlargement);
    const QPainterPath glass = large.inverted().map(large.map(outline(dial, -corner)).intersected(large.map(sky)));

    graphics.clear();
    fill(graphics, glass, shaded(QLinearGradient(-44, -54, -16, -16), neutralTint, {{0, 255, 0.2}, {1, 255, 0.02}}));
}

void drawPointer(Graphics& graphics, Dial dial, Rgb tint)
{
    const double tip = -Gauge::POINTER_HEIGHT * Gauge::POINTER_ORIGIN_SCALE;
    const double tail = dial == Dial::Full ? 19 : 0;
    const double tipWidth = 0.55;
    const double hipWidth = 3.3;
    const double hubRadius = Gauge::POINTER_WIDTH / 2;
    const auto flank = [&](double side) {
        return polygon(
            {{0, tip}, {side * tipWidth, tip}, {side * hipWidth, 0}, {side * hipWidth * 0.7, tail}, {0, tail}});
    };

    // A light edge keeps the needle apart from a face of any colour.
    graphics.clear();
    // The stroke is painted first, and the fills then cover its inner half. For the hub, 4.85 plus
    // half the stroke gives the full 5.5.
    graphics.lineStyle(1.3, tinted(255, tint));
    graphics.drawPath(flank(-1));
    graphics.drawPath(flank(1));
    graphics.drawCircle(0, 0, hubRadius - 0.65);
    graphics.noLine();
    QPainterPath needle = flank(-1);
    needle.addPath(flank(1));
    fill(graphics, needle, runtime::toColor(tinted(127, tint)));
    // Laid over the whole needle instead of beside a left half, so no seam can show along the
    // middle.
    fill(graphics, flank(1), runtime::toColor(tinted(92, tint)));
    fill(graphics, outline(Dial::Full, hubRadius - 0.65), runtime::toColor(tinted(127, tint)));
}

void drawNub(Graphics& graphics, Rgb tint)
{
    constexpr double radius = Gauge::NUB_DIAMTER / 2;
    const QLinearGradient light(0, -radius, 0, radius);
    graphics.clear();
    fill(graphics, outline(Dial::Full, radius), shaded(light, tint, {{0, 250}, {1, 170}}));
    // The smaller radius leaves a bright rim 1.4 wide around the darker cap.
    fill(graphics, outline(Dial::Full, radius - 1.4), shaded(light, tint, {{0, 150}, {1, 84}}));
    fill(graphics, outline(Dial::Full, radius / 4), runtime::toColor(tinted(225, tint)));
}

} // namespace sollway::artwork
