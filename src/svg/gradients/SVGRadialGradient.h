#pragma once

#include "svg/gradients/SVGGradient.h"

namespace dravlo::svg {

/// A gradient from the focal point (fx, fy) to the circle of radius r around (cx, cy).
class SVGRadialGradient final : public SVGGradient {
public:
    SVGRadialGradient();

    QStringView getTagName() const override { return u"radialGradient"; }
    runtime::Gradient::Type gradienttype() const override { return runtime::Gradient::Type::Radial; }

protected:
    std::unique_ptr<SVGGradient> copy() const override { return std::make_unique<SVGRadialGradient>(*this); }
    Placement place(const SVGViewContext& context, const QRectF& box, const QTransform& transform) const override;
};

} // namespace dravlo::svg
