/*
 * Turns centre, focus and radius of a radial gradient into a runtime gradient box and a focal
 * ratio. Missing values are filled in first, in the gradient's own units. Points and radii then go
 * through the transform, and the box is built around the mapped centre.
 */
#include "svg/gradients/SVGRadialGradient.h"

#include "svg/SVGUtils.h"
#include "svg/graphics/SVGGraphicUtils.h"

#include <cmath>

namespace dravlo::svg {
namespace {

// The order must match the list in the constructor below, since these values index it.
enum RadialCoordinate { CX, CY, FX, FY, R };

} // namespace

SVGRadialGradient::SVGRadialGradient()
    : SVGGradient({{QStringLiteral("cx"), SVGLength::TYPE_X},
                   {QStringLiteral("cy"), SVGLength::TYPE_Y},
                   {QStringLiteral("fx"), SVGLength::TYPE_X},
                   {QStringLiteral("fy"), SVGLength::TYPE_Y},
                   {QStringLiteral("r"), SVGLength::TYPE_LENGTH}})
{
}

SVGGradient::Placement SVGRadialGradient::place(const SVGViewContext& context, const QRectF& box,
                                                const QTransform& transform) const
{
    const auto given = [&](RadialCoordinate index, double fallback) {
        return coordinate(index, context).value_or(fallback);
    };
    const auto halfOf = [&](double viewSize) { return (userspaceonuse() ? viewSize : 1) / 2; };
    const QPointF ownCentre(given(CX, halfOf(context.width())), given(CY, halfOf(context.height())));
    // Each missing focus coordinate falls back to that of the centre on its own, so fx may be
    // given without fy.
    const QPointF ownFocus(given(FX, ownCentre.x()), given(FY, ownCentre.y()));
    const double radius = given(R, halfOf(context.diagonal()));
    const QPointF ownRadii = radius * (userspaceonuse() ? QPointF(1, 1) : QPointF(box.width(), box.height()));

    const QPointF centre = transform.map(toUserSpace(ownCentre, box));
    const QPointF focus = transform.map(toUserSpace(ownFocus, box));
    // Radii are displacements, so the translation must not be added to them.
    const QPointF radii = SVGGraphicUtils::linearPart(transform).map(ownRadii);

    const double direction = SVGUtils::getSegmentRotation(centre.x(), centre.y(), focus.x(), focus.y());
    const double focalDistance = std::hypot(focus.x() - centre.x(), focus.y() - centre.y());
    const QPointF corner = centre - radii;
    // The ratio is the focal distance in horizontal radii: 25 with a radius of 50 gives 0.5. The
    // test for zero avoids 0 / 0 when the radius is zero as well.
    return {runtime::gradientBox(2 * radii.x(), 2 * radii.y(), direction, corner.x(), corner.y()),
            focalDistance == 0 ? 0 : focalDistance / radii.x()};
}

} // namespace dravlo::svg
