/*
 * Turns the two end points of a linear gradient into the square box and direction that the runtime
 * gradient takes, after both points have gone to user space and through the transform.
 */
#include "svg/gradients/SVGLinearGradient.h"

#include "svg/SVGUtils.h"

#include <cmath>

namespace dravlo::svg {
namespace {

// Indexes into the list given to the base constructor, so both must keep the same order.
enum LinearCoordinate { X1, Y1, X2, Y2 };

} // namespace

SVGLinearGradient::SVGLinearGradient()
    : SVGGradient({{QStringLiteral("x1"), SVGLength::TYPE_X},
                   {QStringLiteral("y1"), SVGLength::TYPE_Y},
                   {QStringLiteral("x2"), SVGLength::TYPE_X},
                   {QStringLiteral("y2"), SVGLength::TYPE_Y}})
{
}

SVGGradient::Placement SVGLinearGradient::place(const SVGViewContext& context, const QRectF& box,
                                                const QTransform& transform) const
{
    const auto given = [&](LinearCoordinate index, double fallback) {
        return coordinate(index, context).value_or(fallback);
    };
    // A missing x2 means the far edge: the view width in user space, or 1 in units of the box.
    const double fullWidth = userspaceonuse() ? context.width() : 1;
    const QPointF from = transform.map(toUserSpace({given(X1, 0), given(Y1, 0)}, box));
    const QPointF to = transform.map(toUserSpace({given(X2, fullWidth), given(Y2, 0)}, box));

    const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
    const double direction = SVGUtils::getSegmentRotation(from.x(), from.y(), to.x(), to.y());
    // The square is centred on the middle of the segment: from (0, 0) to (100, 0) the length is
    // 100 and the corner (0, -50).
    const QPointF corner = (from + to - QPointF(length, length)) / 2;
    return {runtime::gradientBox(length, length, direction, corner.x(), corner.y())};
}

} // namespace dravlo::svg
