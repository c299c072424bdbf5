/*
 * Reads and prints a paint, trying a reference first, then the two keywords, then a colour.
 */
#include "svg/values/SVGPaint.h"

#include "svg/SVGUtils.h"
#include "svg/values/SVGColor.h"

#include <utility>

namespace dravlo::svg {
namespace {

/// The reference of "url(...)"; empty for any other text.
QStringView referenceIn(QStringView text)
{
    constexpr QStringView opening = u"url(";
    if (!text.startsWith(opening) || !text.endsWith(u')'))
        return {};
    const QStringView reference = text.sliced(opening.size()).chopped(1);
    // Turns down text such as "url(#a) url(#b)", whose inside would be "#a) url(#b".
    const bool plain = !reference.contains(u'(') && !reference.contains(u')') && !reference.contains(u'^');
    return plain ? reference : QStringView();
}

} // namespace

SVGPaint::SVGPaint(Type type, std::uint32_t color, QString url) : m_type(type), m_color(color), m_url(std::move(url)) {}

void SVGPaint::parse(QStringView text)
{
    text = SVGUtils::trim(text);
    // An empty reference, as in "url()", goes on to the colour branch.
    if (const QStringView reference = referenceIn(text); !reference.isEmpty()) {
        m_type = GRADIENT;
        m_url = reference.toString();
    } else if (text == u"none") {
        // Just the type changes: m_color and m_url keep their old values, so type() has to be read
        // first.
        m_type = NONE;
    } else if (text == u"currentColor") {
        m_type = CURRENTCOLOR;
    } else {
        // Parsed into a local, so a throw leaves this paint untouched.
        SVGColor color;
        color.parse(text);
        m_type = COLOR;
        m_color = color.color();
    }
}

QString SVGPaint::toString() const
{
    switch (m_type) {
    case GRADIENT:
        return "url(" + m_url + ')';
    case CURRENTCOLOR:
        return "currentColor";
    case COLOR:
        return SVGColor(m_color).toString();
    case NONE:
        break;
    }
    return "none";
}

} // namespace dravlo::svg
