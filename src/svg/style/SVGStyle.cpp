/*
 * Reads one style rule from text and writes it back, with an empty selector written as "*".
 */
#include "svg/style/SVGStyle.h"

namespace dravlo::svg {

bool SVGStyle::parse(QStringView text)
{
    m_declarations = {};
    const qsizetype opening = text.indexOf(u'{');
    const qsizetype closing = opening < 0 ? -1 : text.indexOf(u'}', opening);
    // For "a{fill:red}" the braces are at 1 and 10, leaving "a" and "fill:red".
    return closing >= 0 && m_selector.parse(text.first(opening))
           && m_declarations.parseStyle(text.first(closing).sliced(opening + 1));
}

QString SVGStyle::toString() const
{
    const QString selector = m_selector.toString().trimmed();
    return (selector.isEmpty() ? "*" : selector) + "\n{\n" + m_declarations.toCSSString() + "\n}\n";
}

} // namespace dravlo::svg
