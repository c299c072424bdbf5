#pragma once

#include "svg/gradients/SVGGradient.h"

namespace dravlo::svg {

/// A gradient along the segment from (x1, y1) to (x2, y2).
class SVGLinearGradient final : public SVGGradient {
public:
    SVGLinearGradient();

    QStringView getTagName() const override { return u"linearGradient"; }
    runtime::Gradient::Type gradienttype() const override { return runtime::Gradient::Type::Linear; }

protected:
    std::unique_ptr<SVGGradient> copy() const override { return std::make_unique<SVGLinearGradient>(*this); }
    Placement place(const SVGViewContext& context, const QRectF& box, const QTransform& transform) const override;
};

} // namespace dravlo::svg
