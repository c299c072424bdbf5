/*
 * Maps alignment names to values and turns a format into a QFont with its letter spacing.
 */
#include "runtime/text/TextFormat.h"

#include "runtime/text/Fonts.h"

#include <algorithm>
#include <cmath>

namespace runtime {

TextAlign textAlignFromName(QStringView name)
{
    const auto is = [name](QStringView other) { return name.compare(other, Qt::CaseInsensitive) == 0; };
    if (is(u"center"))
        return TextAlign::Center;
    if (is(u"right"))
        return TextAlign::Right;
    return is(u"justify") ? TextAlign::Justify : TextAlign::Left;
}

QFont TextFormat::toFont() const
{
    QFont result = bundledFont(font, size, bold, italic);
    // NaN is left out because std::clamp would pass it on; spacing beyond MAX_FONT_SIZE in either
    // direction is cut to it.
    if (letterSpacing != 0 && !std::isnan(letterSpacing))
        result.setLetterSpacing(QFont::AbsoluteSpacing, std::clamp(letterSpacing, -MAX_FONT_SIZE, MAX_FONT_SIZE));
    return result;
}

} // namespace runtime
