/*
 * Reads one gradient stop from XML and writes it back. Both sources of values, style declarations
 * and attributes, go through set(), which picks the field by name, ignoring case. Names that it
 * does not know are ignored, and fields that are not mentioned keep what they had.
 */
#include "svg/gradients/SVGGradientStop.h"

#include "data/Numbers.h"
#include "svg/SVGError.h"
#include "svg/SVGNamespaces.h"
#include "svg/SVGUtils.h"

#include <algorithm>
#include <cmath>

namespace dravlo::svg {
namespace {

void setFraction(double& fraction, double number)
{
    // NaN leaves the earlier value in place; other numbers are pulled into the range, so 1.5
    // becomes 1.
    if (!std::isnan(number))
        fraction = std::clamp(number, 0.0, 1.0);
}

} // namespace

void SVGGradientStop::buildFromSVG(const data::XmlElement& xml)
{
    if (!xml)
        throw SVGError(SVGError::PARSING);
    const QString style = xml.attribute(QStringLiteral("style"));
    for (const auto& [name, text] : SVGUtils::declarations(style))
        set(name, text);
    for (const QString& name :
         {QStringLiteral("stop-color"), QStringLiteral("offset"), QStringLiteral("stop-opacity")}) {
        if (const auto text = xml.findAttribute(name))
            set(name, *text);
    }
}

void SVGGradientStop::set(QStringView name, QStringView text)
{
    const auto is = [&](QStringView wanted) { return name.compare(wanted, Qt::CaseInsensitive) == 0; };
    if (is(u"stop-color")) {
        m_color.parse(text);
    } else if (is(u"stop-opacity")) {
        setFraction(m_alpha, data::toNumber(text));
    } else if (is(u"offset")) {
        text = text.trimmed();
        // "25%" loses its sign and gives 25 / 100 = 0.25, while "0.25" is taken as it is.
        setFraction(m_offset, text.endsWith(u'%') ? data::toNumber(text.chopped(1)) / 100 : data::toNumber(text));
    }
}

data::XmlElement SVGGradientStop::writeSVG() const
{
    data::XmlElement xml(SVGNS, "stop");
    xml.setAttribute("stop-color", m_color.toString());
    xml.setAttribute("stop-opacity", m_alpha);
    xml.setAttribute("offset", m_offset);
    return xml;
}

} // namespace dravlo::svg
