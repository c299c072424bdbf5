#pragma once

#include "svg/SVGContainerElement.h"

namespace dravlo::svg {

/// The `defs` element. It is never drawn: it reads gradients into the root's registry, and writes the root's style
/// sheets and gradients when the document is written.
class SVGDefsElement final : public SVGContainerElement {
public:
    using SVGContainerElement::SVGContainerElement;

    QStringView getTagName() const override { return u"defs"; }
    void draw() override {}
    void buildFromSVG(const data::XmlElement& xml) override;
    data::XmlElement writeSVG() const override;

    /// Appends to `defs` all that the elements of `root` refer to.
    static void writeDefinitions(const SVGContainerElement& root, data::XmlElement& defs);

protected:
    std::shared_ptr<SVGElement> createEmpty(DisplayObject* parent) const override;
};

} // namespace dravlo::svg
