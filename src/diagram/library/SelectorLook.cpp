/*
 * Gives drawing code the line and fill values that the current library has read for a selector.
 * The getters pass through required(), which turns an unset value into an INTERNAL error, so no
 * default look is made up.
 */
#include "diagram/library/SelectorLook.h"

#include "diagram/DiagramError.h"
#include "diagram/library/SVGAssetLibrary.h"

namespace dravlo::diagram {

namespace {

template <class T>
T required(const std::optional<T>& property)
{
    if (!property)
        throw DiagramError(DiagramError::INTERNAL);
    return *property;
}

} // namespace

const SelectorLook& SelectorLook::of(const QString& selector)
{
    return SVGAssetLibrary::current().look(selector);
}

runtime::Rgb SelectorLook::lineColor() const
{
    return required(m_lineColor);
}

double SelectorLook::lineOpacity() const
{
    return required(m_lineOpacity);
}

double SelectorLook::lineWidth() const
{
    return required(m_lineWidth);
}

runtime::Rgb SelectorLook::fillColor() const
{
    return required(m_fillColor);
}

double SelectorLook::fillOpacity() const
{
    return required(m_fillOpacity);
}

void SelectorLook::beginShape(runtime::Graphics& graphics) const
{
    // Needs line width, colour and opacity as well as fill colour and opacity; dashes are not
    // applied here.
    graphics.lineStyle(lineWidth(), lineColor(), lineOpacity());
    graphics.beginFill(fillColor(), fillOpacity());
}

} // namespace dravlo::diagram
