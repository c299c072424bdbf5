#pragma once

#include "svg/SVGElement.h"
#include "svg/SVGSizer.h"

namespace dravlo::svg {

/// A leaf that draws: a shape, a path or a run of text. It takes double clicks, and follows its svg element's size.
class SVGGraphicElement : public SVGElement {
public:
    explicit SVGGraphicElement(DisplayObject* parent = nullptr);

    /// All but the properties of text; the font size is accepted for the sake of em lengths.
    StylePropertySet stylepropertynames() const override;

    const SVGSizer& sizer() const;
    void sizing(double width, double height) override;
    void restartSizing() override { m_sizer.reset(); }
    void simplify() override { applyTransform(getCTM(), Bake::Yes); }
    runtime::Bounds computeBox(const DisplayObject* space) const override;

protected:
    void copyFrom(const SVGElement& source) override;

private:
    /// Made by the first sizing: a span, which its text element moves, never has one.
    std::unique_ptr<SVGSizer> m_sizer;
};

} // namespace dravlo::svg
