/*
 * Turns an element's styles into a fill, a line and dashes, and has the subclass trace its outline
 * once these are set up. Matrices that applyTransform() puts into the geometry leave their mark in
 * two members: the stroke ratios, by which widths and dashes are divided, and the placements,
 * which hold a gradient's matrix for this element alone. Painting and writing both read them
 * through the same helpers. They describe the geometry as it now is, so they have to be changed
 * and copied along with it.
 */
#include "svg/shape/SVGShapeElement.h"

#include "svg/SVGSVGElement.h"
#include "svg/gradients/SVGGradient.h"
#include "svg/graphics/ExtendedGraphics.h"
#include "svg/graphics/SVGGraphicUtils.h"
#include "svg/shape/SVGPathElement.h"

#include <cmath>
#include <limits>
#include <unordered_map>

namespace dravlo::svg {
namespace {

/// In the order of SVGStrokeLinecap's and SVGStrokeLinejoin's types.
constexpr Qt::PenCapStyle capStyles[] = {Qt::FlatCap, Qt::RoundCap, Qt::SquareCap};
constexpr Qt::PenJoinStyle joinStyles[] = {Qt::SvgMiterJoin, Qt::RoundJoin, Qt::BevelJoin};

/// Qt draws lines of up to one pixel by a short cut that thins them on slopes. This lifts the commonest width over it,
/// also where an editor has rounded it to 0.99998.
constexpr double justOverOne = 1 + 1e-4;

double inverseStretch(double dx, double dy)
{
    // A stretch of 5, as from (3, 4), gives 0.2. An axis flattened to 0 gets the smallest positive
    // number, so that strokeratio(), which takes the larger ratio, goes by the other axis.
    const double stretch = std::hypot(dx, dy);
    return stretch == 0 ? std::numeric_limits<double>::denorm_min() : 1 / stretch;
}

/// A dashboard shows the same few symbols thousands of times; shapes that come out alike keep one copy of their paths.
void shareWithEqualDrawing(runtime::Graphics& drawing)
{
    constexpr std::size_t mostRemembered = 2048;
    static std::unordered_map<std::size_t, runtime::Graphics> recent;
    // Cleared before the look-up, because the entry found below is a reference into this map.
    if (recent.size() >= mostRemembered)
        recent.clear();

    const auto [known, isNew] = recent.try_emplace(drawing.fingerprint());
    if (isNew) {
        known->second.copyFrom(drawing);
        return;
    }
    // A fingerprint overlooks the last digits, but layout is computed from the bounds and must not depend on what
    // happened to be drawn first.
    const QRectF own = drawing.bounds(false).value_or(QRectF());
    // Drawings without bounds count as empty rectangles, so two of them compare as equal.
    const QRectF other = known->second.bounds(false).value_or(QRectF());
    if (runtime::samePoint(own.topLeft(), other.topLeft())
        && runtime::samePoint(own.bottomRight(), other.bottomRight()))
        drawing.copyFrom(known->second);
}

} // namespace

QPointF SVGShapeElement::computeStrokeRatio(QPointF ratios, const QTransform& matrix)
{
    // The rows (m11, m12) and (m21, m22) are where the matrix takes the unit steps along x and y;
    // a translation has no effect. Scaling by 2 and 4 turns the ratios (1, 1) into (0.5, 0.25), so
    // strokeratio() is 0.5 and a stroke of 4 is drawn 8 wide.
    return {ratios.x() * inverseStretch(matrix.m11(), matrix.m12()),
            ratios.y() * inverseStretch(matrix.m21(), matrix.m22())};
}

std::optional<QTransform> SVGShapeElement::getgradientTransformMatrix(const SVGGradient& gradient) const
{
    for (const Placement& placement : m_placements) {
        if (placement.gradientId == gradient.id())
            return placement.matrix;
    }
    return std::nullopt;
}

void SVGShapeElement::addgradientTransformMatrix(const SVGGradient& gradient, const QTransform& matrix)
{
    for (Placement& placement : m_placements) {
        if (placement.gradientId == gradient.id()) {
            // Qt applies the left factor first, so the new matrix acts after the ones already
            // gathered.
            placement.matrix *= matrix;
            return;
        }
    }
    // The first placement starts from the gradient's own matrix and holds the whole transform, not
    // an addition to it. A later change to the gradient's matrix does not reach it.
    m_placements.append({gradient.id(), gradient.transformMatrix() * matrix});
}

SVGGradient* SVGShapeElement::gradientOf(StyleProperty paint) const
{
    // An element outside a tree has no root to look the gradient up in, so the result is null even
    // if the paint names one.
    const auto& value = style().get<SVGPaint>(paint);
    const SVGContainerElement* root = svgroot();
    return root && value.type() == SVGPaint::GRADIENT ? root->getGradient(value.url()) : nullptr;
}

void SVGShapeElement::applyTransform(const QTransform& matrix, Bake bake)
{
    // Without a root only the geometry changes; ratios and placements stay as they are.
    if (svgroot()) {
        SVGGradient* fill = gradientOf(StyleProperty::Fill);
        SVGGradient* stroke = gradientOf(StyleProperty::Stroke);
        // A gradient used for both fill and stroke is taken once, or a scaling by 2 would reach it
        // as 4.
        for (SVGGradient* gradient : {fill, stroke == fill ? nullptr : stroke}) {
            // A gradient that is not in user space is fitted to the outline's box at each drawing,
            // and so follows the geometry by itself.
            if (!gradient || !gradient->userspaceonuse())
                continue;
            // The gradient may serve other elements too, so it is changed only when baking. An
            // element that already has a placement keeps using it even then, since that placement
            // would not see the change.
            if (bake == Bake::No || getgradientTransformMatrix(*gradient))
                addgradientTransformMatrix(*gradient, matrix);
            else
                gradient->addTransformMatrix(matrix);
        }
        m_strokeratios = computeStrokeRatio(m_strokeratios, matrix);
    }
    transformGeometry(matrix);
}

void SVGShapeElement::paint()
{
    // The order matters: old content goes first, fill and line are set before the outline is
    // traced, and sharing comes last because it compares the finished drawing.
    graphics().clear();
    graphics().setFillRule(Qt::WindingFill);
    ExtendedGraphics pen(graphics());
    setUpFill(pen);
    setUpStroke(pen);
    traceOutline(pen);
    pen.endFill();
    shareWithEqualDrawing(graphics());
}

std::optional<runtime::Gradient> SVGShapeElement::placeGradient(StyleProperty paint) const
{
    const SVGGradient* gradient = gradientOf(paint);
    if (!gradient)
        return std::nullopt;
    QRectF box;
    if (!gradient->userspaceonuse()) {
        // The outline is traced into a scratch drawing with a fill and no line, so the stroke's
        // width does not enlarge the box.
        runtime::Graphics scratch;
        ExtendedGraphics pen(scratch);
        pen.beginFill(0);
        traceOutline(pen);
        pen.endFill();
        box = scratch.bounds(false).value_or(QRectF());
    }
    return gradient->toGradient(gradient->getGradientMatrix(viewcontext(), box, getgradientTransformMatrix(*gradient)));
}

runtime::Rgb SVGShapeElement::colorOf(const SVGPaint& paint) const
{
    return paint.type() == SVGPaint::CURRENTCOLOR ? style().get<SVGColor>(StyleProperty::Color).color() : paint.color();
}

double SVGShapeElement::strokeWidth() const
{
    // Dividing by the ratio widens the stroke with the geometry: 4 at a ratio of 0.5 gives 8.
    return px(style().get<SVGLength>(StyleProperty::StrokeWidth)) / strokeratio();
}

std::vector<double> SVGShapeElement::dashPattern() const
{
    const auto* dashes = getStyleProperty(StyleProperty::StrokeDasharray).as<SVGDashArray>();
    std::vector<double> pattern = dashes ? dashes->dashoffsets() : std::vector<double>();
    // Dashes take the same ratio as the width, so the pattern keeps its proportion to the line.
    for (double& length : pattern)
        length /= strokeratio();
    return pattern;
}

void SVGShapeElement::setUpFill(ExtendedGraphics& pen) const
{
    const auto& paint = style().get<SVGPaint>(StyleProperty::Fill);
    if (paint.type() == SVGPaint::NONE)
        return;
    // If the gradient cannot be found, the fill falls back to the paint's colour.
    if (const auto gradient = placeGradient(StyleProperty::Fill))
        pen.beginGradientFill(*gradient);
    else
        pen.beginFill(colorOf(paint), style().get<double>(StyleProperty::FillOpacity));
}

void SVGShapeElement::setUpStroke(ExtendedGraphics& pen) const
{
    const auto& paint = style().get<SVGPaint>(StyleProperty::Stroke);
    if (paint.type() == SVGPaint::NONE)
        return;
    const double opacity = style().get<double>(StyleProperty::StrokeOpacity);
    ExtendedGraphics::LineStyle line{
        .thickness = strokeWidth() * justOverOne,
        .brush = runtime::toColor(colorOf(paint), opacity),
        .caps = capStyles[style().get<SVGStrokeLinecap>(StyleProperty::StrokeLinecap).type()],
        .joints = joinStyles[style().get<SVGStrokeLinejoin>(StyleProperty::StrokeLinejoin).type()],
        .miterLimit = style().get<double>(StyleProperty::StrokeMiterlimit),
    };
    if (paint.type() == SVGPaint::GRADIENT) {
        // Unlike a fill, a stroke whose gradient cannot be found is left out.
        auto gradient = placeGradient(StyleProperty::Stroke);
        if (!gradient)
            return;
        // The gradient's brush replaces the one that had the opacity in its colour, so each stop
        // must take it on: a stop of 0.5 under an opacity of 0.5 becomes 0.25.
        for (runtime::Gradient::Stop& stop : gradient->stops)
            stop.alpha *= opacity;
        line.brush = gradient->toBrush();
    }
    // To the graphics a width of 0 is a hairline; in SVG it is no line.
    if (line.thickness > 0 && std::isfinite(line.thickness)) {
        // The finite test above stops widths that overflow when divided by a ratio near 0, as
        // after a matrix that flattens both axes.
        pen.lineStyle(line);
        setUpDashes(pen);
    }
}

void SVGShapeElement::setUpDashes(ExtendedGraphics& pen) const
{
    const std::vector<double> pattern = dashPattern();
    if (pattern.size() < 2)
        return;
    DashOptions options;
    if (const SVGSVGElement* container = svgcontainer(); container && container->clipRect()) {
        // The clip rectangle is in the container's coordinates, so the inverse brings it into this
        // element's. It is widened by the stroke, because a dash whose centre line runs just
        // outside can still show its edge.
        const QRectF shown = matrixTo(container).inverted().mapRect(*container->clipRect());
        options.visibleArea = runtime::inflated(shown, strokeWidth());
    }
    pen.dashedStyle(pattern, options);
}

std::unique_ptr<SVGGradient> SVGShapeElement::placedGradient(StyleProperty paint) const
{
    const SVGGradient* gradient = gradientOf(paint);
    const auto placement = gradient ? getgradientTransformMatrix(*gradient) : std::nullopt;
    return placement ? gradient->withPlacement(*placement) : nullptr;
}

data::XmlElement SVGShapeElement::writeSVG() const
{
    data::XmlElement xml = SVGGraphicElement::writeSVG();
    writeEffectiveStyle(xml);
    writeGeometry(xml);
    return xml;
}

/// The written geometry has the matrices in it, so the written strokes and gradients must have them too.
void SVGShapeElement::writeEffectiveStyle(data::XmlElement& xml) const
{
    // A working copy, so the corrections for writing never reach the element's own styles. It
    // holds own values only; inherited ones are not written out here.
    SVGStyleProperties effective;
    effective.copyOwnValues(style());
    for (const StyleProperty paint : {StyleProperty::Fill, StyleProperty::Stroke}) {
        // The reference uses the placed gradient's own id, so it resolves only if that gradient is
        // written under the same id.
        if (const auto placed = placedGradient(paint))
            effective.setOwnValue(paint, SVGStyleValue(SVGPaint(SVGPaint::GRADIENT, 0, u'#' + placed->id())));
    }
    // At a ratio of 1 the width keeps its original form, even if it is inherited. Otherwise the
    // corrected value is written: 4 at a ratio of 0.5 becomes 8, which is right for a reader that
    // starts again from a ratio of 1.
    if (!qFuzzyCompare(strokeratio(), 1) && style().get<SVGPaint>(StyleProperty::Stroke).type() != SVGPaint::NONE) {
        SVGLength width;
        width.setPx(strokeWidth());
        effective.setOwnValue(StyleProperty::StrokeWidth, SVGStyleValue(width));
        if (std::vector<double> pattern = dashPattern(); !pattern.empty())
            effective.setOwnValue(StyleProperty::StrokeDasharray, SVGStyleValue(SVGDashArray(std::move(pattern))));
    }
    effective.write(xml);
}

void SVGShapeElement::copyFrom(const SVGElement& source)
{
    SVGGraphicElement::copyFrom(source);
    const auto& shape = static_cast<const SVGShapeElement&>(source);
    // The copied geometry already has the matrices in it, so without these two the copy would draw
    // thinner or thicker strokes and misplaced gradients.
    m_placements = shape.m_placements;
    m_strokeratios = shape.m_strokeratios;
}

double SVGShapeElement::wholePx(const SVGLength& length) const
{
    return SVGGraphicUtils::wholePixels(px(length));
}

void SVGShapeElement::replaceByPath(SVGPathCommandList commands)
{
    DisplayObject* container = parent();
    if (!container)
        return;
    const auto path = runtime::make<SVGPathElement>(container);
    // The base version is named on purpose: the path's own copyFrom() would cast this element to a
    // path.
    path->SVGShapeElement::copyFrom(*this);
    path->viewcontext() = viewcontext();
    // Set through the live list, since setCommands() would draw at once.
    path->commands() = std::move(commands);
    // The index is read while this element is still in the container, so the path takes over its
    // place in the stacking order.
    container->setChildIndex(path.get(), container->getChildIndex(this));
    // This may release the last hold on the element, so from here on only the local path is used.
    removeFromParent();
    path->simplify();
}

} // namespace dravlo::svg
