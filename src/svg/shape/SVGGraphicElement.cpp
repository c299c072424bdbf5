/*
 * Gives drawn leaves their double clicks, their accepted style properties and their resizing. The
 * sizer works out a matrix for a new size, and applyTransform then carries it out.
 */
#include "svg/shape/SVGGraphicElement.h"

namespace dravlo::svg {

SVGGraphicElement::SVGGraphicElement(DisplayObject* parent) : SVGElement(parent)
{
    setDoubleClickEnabled(true);
}

StylePropertySet SVGGraphicElement::stylepropertynames() const
{
    using enum StyleProperty;
    return StylePropertySet{FontFamily, FontStyle, FontWeight, TextDecoration, TextAnchor, LetterSpacing, Wordwrap}
        .complement();
}

const SVGSizer& SVGGraphicElement::sizer() const
{
    // Shared by the elements that have no sizer yet, so asking for one does not create it.
    static const SVGSizer unsized;
    return m_sizer ? *m_sizer : unsized;
}

void SVGGraphicElement::sizing(double width, double height)
{
    if (!m_sizer)
        m_sizer = std::make_unique<SVGSizer>();
    // Leaving the geometry untouched keeps it shared with the symbol that it was copied from.
    if (const auto step = m_sizer->computeSize(*this, width, height); step && *step != QTransform())
        applyTransform(*step, Bake::No);
}

runtime::Bounds SVGGraphicElement::computeBox(const DisplayObject* space) const
{
    return boundsUnder(matrixTo(space), false);
}

void SVGGraphicElement::copyFrom(const SVGElement& source)
{
    SVGElement::copyFrom(source);
    const auto& sized = static_cast<const SVGGraphicElement&>(source).m_sizer;
    // The copy gets a sizer of its own, so that sizing it leaves the source's alone; without one
    // in the source, any old one is dropped.
    m_sizer = sized ? std::make_unique<SVGSizer>(*sized) : nullptr;
}

} // namespace dravlo::svg
