#include "svg/SVGViewContext.h"

#include "data/Numbers.h"

#include <algorithm>
#include <cmath>

namespace dravlo::svg {
namespace {

/// A negative size would wrap round to billions of pixels.
std::uint32_t wholePixels(double size)
{
    return data::toUInt32(std::max(size, 0.0));
}

} // namespace

void SVGViewContext::setSize(double width, double height)
{
    m_width = wholePixels(width);
    m_height = wholePixels(height);
    m_diagonal = wholePixels(std::hypot(m_width, m_height));
}

void SVGViewContext::setFontsize(double pixels)
{
    m_fontsize = wholePixels(pixels);
}

} // namespace dravlo::svg
