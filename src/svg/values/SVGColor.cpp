#include "svg/values/SVGColor.h"

#include "svg/SVGError.h"
#include "svg/SVGUtils.h"

#include <QColor>

#include <algorithm>

namespace dravlo::svg {

std::optional<std::uint32_t> SVGColor::getColor(QStringView name)
{
    // Qt knows the same keywords, but forgives case and blanks and has a few names of its own.
    const auto isLowerCase = [](QChar letter) { return letter >= u'a' && letter <= u'z'; };
    if (!std::all_of(name.begin(), name.end(), isLowerCase) || name == u"transparent" || name == u"rebeccapurple")
        return std::nullopt;
    const QColor color = QColor::fromString(name);
    return color.isValid() ? std::optional(color.rgb() & RGB_MASK) : std::nullopt;
}

void SVGColor::parse(QStringView text)
{
    auto color = getColor(text);
    if (!color)
        color = SVGUtils::parseColor(text);
    if (!color)
        throw SVGError(SVGError::INVALID_STYLEPROPERTYVALUE);
    m_color = *color;
}

QString SVGColor::toString() const
{
    return u'#' + SVGUtils::toHexString(m_color, 6).toLower();
}

} // namespace dravlo::svg
