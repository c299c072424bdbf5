#pragma once

#include "svg/graphics/ExtendedGraphics.h"
#include "svg/shape/SVGPolylineElement.h"

namespace dravlo::svg {

/// The `polygon` element: a polyline that returns to its first point.
class SVGPolygonElement final : public SVGPolylineElement {
public:
    using SVGPolylineElement::SVGPolylineElement;

    QStringView getTagName() const override { return u"polygon"; }

protected:
    std::shared_ptr<SVGElement> createEmpty(DisplayObject* parent) const override
    {
        return runtime::make<SVGPolygonElement>(parent);
    }

    void traceOutline(ExtendedGraphics& pen) const override
    {
        SVGPolylineElement::traceOutline(pen);
        pen.lineTo(points().first());
    }
};

} // namespace dravlo::svg
