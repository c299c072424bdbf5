/*
 * Reads, prints and converts lengths. Absolute units go through a fixed table of pixels; em and
 * percent need a view context, and a percentage also depends on the length's type. The tables are
 * indexed by Unit, so their order and the enum's must agree, with the absolute units first.
 */
#include "svg/values/SVGLength.h"

#include "data/Numbers.h"
#include "svg/SVGError.h"
#include "svg/SVGUtils.h"

#include <array>
#include <cmath>

namespace dravlo::svg {
namespace {

constexpr std::array<QStringView, SVGLength::PERCENT + 1> suffixes{u"px", u"pt", u"pc", u"mm",
                                                                   u"cm", u"in", u"em", u"%"};
constexpr std::array<double, SVGLength::IN + 1> pixelsPerUnit{1, SVGUtils::pixelsPerPoint, 15, 3.543307, 35.43307, 90};

bool isAbsolute(SVGLength::Unit unit)
{
    return unit < pixelsPerUnit.size();
}

double percentBase(SVGLength::Type type, const SVGViewContext& context)
{
    switch (type) {
    case SVGLength::TYPE_X:
        return context.width();
    case SVGLength::TYPE_Y:
        return context.height();
    case SVGLength::TYPE_LENGTH:
        return context.diagonal();
    case SVGLength::TYPE_FONT:
        return context.fontsize();
    }
    throw SVGError(SVGError::INVALID_COORDINATE_VALUE);
}

} // namespace

void SVGLength::init(Type type, QStringView text, int fallback)
{
    m_type = type;
    if (text.isEmpty())
        m_value = fallback;
    else
        parse(text);
}

void SVGLength::parse(QStringView text)
{
    if (const double number = data::toNumber(text); !std::isnan(number)) {
        setPx(number);
        return;
    }
    // The result if no suffix matches. "12pt" becomes 12 with PT; no suffix ends another one, so
    // their order does not affect the match.
    setPx(0);
    for (std::size_t unit = 0; unit < suffixes.size(); ++unit) {
        if (text.endsWith(suffixes[unit])) {
            m_unit = static_cast<Unit>(unit);
            m_value = data::toNumber(text.chopped(suffixes[unit].size()));
            return;
        }
    }
}

QString SVGLength::toString() const
{
    QString text = data::toString(m_value);
    // 12 px prints as "12", but as a font size "12px"; parse() reads both alike.
    if (m_unit != PX || m_type == TYPE_FONT)
        text += suffixes[m_unit];
    return text;
}

void SVGLength::setPx(double pixels)
{
    m_value = pixels;
    m_unit = PX;
}

double SVGLength::toPx() const
{
    // Also keeps the index below within the table, which ends at IN.
    if (!isAbsolute(m_unit))
        throw SVGError(SVGError::MISSING_VIEWCONTEXT);
    return m_value * pixelsPerUnit[m_unit];
}

double SVGLength::toPx(const SVGViewContext& context) const
{
    if (isAbsolute(m_unit))
        return toPx();
    // With a context width of 200, 50% of TYPE_X is 100 px.
    return m_unit == EM ? m_value * context.fontsize() : percentBase(m_type, context) * m_value / 100;
}

std::optional<double> SVGLength::toUnit(Unit unit, const SVGViewContext& context) const
{
    // 45 px in IN is 45 / 90 = 0.5.
    return isAbsolute(unit) ? std::optional(toPx(context) / pixelsPerUnit[unit]) : std::nullopt;
}

} // namespace dravlo::svg
