/*
 * Keeps the style declarations in one process-wide hash and turns stored values into colours.
 */
#include "components/StyleManager.h"

#include "data/Numbers.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace components {

namespace {

// A local static is built at its first use, so code that runs during static initialisation can
// already register declarations.
QHash<QString, data::Value>& declarations()
{
    static QHash<QString, data::Value> bySelector;
    return bySelector;
}

} // namespace

data::Value StyleManager::getStyleDeclaration(const QString& selector)
{
    return declarations().value(selector);
}

void StyleManager::setStyleDeclaration(const QString& selector, const data::Value& styles)
{
    if (styles.isAbsent())
        declarations().remove(selector);
    else
        declarations().insert(selector, styles);
}

bool StyleManager::isInheritingStyle(const QString& name)
{
    static const QSet<QString> inheriting{"color",     "fontFamily", "fontSize",      "fontWeight",
                                          "fontStyle", "textAlign",  "textDecoration"};
    return inheriting.contains(name);
}

runtime::Rgb toRgb(const data::Value& color, runtime::Rgb fallback)
{
    if (color.isNullish())
        return fallback;
    double number = color.toNumber();
    // "#FF8000" is read as "0xFF8000".
    if (color.isText() && color.toString().startsWith('#'))
        number = data::toNumber("0x" + color.toString().mid(1));
    // Only the low 24 bits are kept: 0x80FF0000 becomes 0xFF0000. NaN and infinities are caught
    // first and give the fallback.
    return std::isfinite(number) ? data::toUInt32(number) & 0xFFFFFF : fallback;
}

} // namespace components
