/*
 * Adds to the inherited container behaviour only its tag name and a factory that makes further
 * empty elements of the same type.
 */
#pragma once

#include "svg/SVGContainerElement.h"

namespace dravlo::svg {

/// The `g` element.
class SVGGroupElement final : public SVGContainerElement {
public:
    using SVGContainerElement::SVGContainerElement;

    QStringView getTagName() const override { return u"g"; }

protected:
    std::shared_ptr<SVGElement> createEmpty(DisplayObject* parent) const override
    {
        return runtime::make<SVGGroupElement>(parent);
    }
};

} // namespace dravlo::svg
