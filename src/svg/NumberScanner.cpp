/*
 * Reads numbers, units and separators from a text by moving one cursor, m_at, forward. The
 * afterSign() and afterDigits() helpers only look ahead from a position, so takeNumber() can
 * measure a whole number before it moves the cursor. Reading past the end yields 0, which matches
 * no digit, blank or unit and so ends every loop.
 */
#include "svg/NumberScanner.h"

#include "data/Numbers.h"

namespace dravlo::svg {

bool NumberScanner::take(char16_t expected)
{
    if (peek() != expected)
        return false;
    advance();
    return true;
}

void NumberScanner::skipBlanks()
{
    while (QChar::isSpace(peek()))
        advance();
}

void NumberScanner::skipBlanksAndCommas()
{
    while (peek() == u',' || QChar::isSpace(peek()))
        advance();
}

bool NumberScanner::takeUnit()
{
    for (const char16_t* unit : {u"px", u"cm", u"mm", u"in", u"pc"}) {
        if (peek() == unit[0] && characterAt(m_at + 1) == unit[1]) {
            m_at += 2;
            return true;
        }
    }
    return false;
}

std::optional<double> NumberScanner::takeNumber()
{
    const qsizetype whole = afterSign(m_at);
    qsizetype end = afterDigits(whole);
    // Digits on either side of the point are enough: "5." and ".5" are numbers, "." and "-" are
    // not.
    bool hasDigits = end > whole;
    if (characterAt(end) == u'.') {
        const qsizetype fraction = end + 1;
        end = afterDigits(fraction);
        hasDigits = hasDigits || end > fraction;
    }
    if (!hasDigits)
        return std::nullopt;

    if (characterAt(end) == u'e' || characterAt(end) == u'E') {
        const qsizetype exponent = afterSign(end + 1);
        // An "e" without digits after it is no exponent: "2em" gives 2 and leaves the cursor at
        // "e".
        if (const qsizetype exponentEnd = afterDigits(exponent); exponentEnd > exponent)
            end = exponentEnd;
    }
    const double number = data::toNumber(m_text.sliced(m_at, end - m_at));
    m_at = end;
    return number;
}

qsizetype NumberScanner::afterSign(qsizetype at) const
{
    return characterAt(at) == u'+' || characterAt(at) == u'-' ? at + 1 : at;
}

qsizetype NumberScanner::afterDigits(qsizetype at) const
{
    while (characterAt(at) >= u'0' && characterAt(at) <= u'9')
        ++at;
    return at;
}

} // namespace dravlo::svg
