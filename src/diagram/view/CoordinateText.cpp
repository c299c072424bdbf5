#include "diagram/view/CoordinateText.h"

#include "data/Numbers.h"
#include "diagram/DiagramError.h"

#include <array>
#include <cmath>
#include <optional>

namespace dravlo::diagram::coordinates {

namespace {

/// A place in a text, with the steps that numbers and pairs are made of.
class Scanner final {
public:
    explicit Scanner(QStringView text) : m_text(text) {}

    /// Moves to the next digit. False at the end of the text.
    bool findDigit()
    {
        while (m_at < m_text.size() && !isDigit(m_at))
            ++m_at;
        return m_at < m_text.size();
    }

    /// Reads digits, then a fraction if there is one, then after a fraction a signed exponent if there is one.
    double takeMagnitude()
    {
        const qsizetype start = m_at;
        skipDigits();
        if (at(m_at) == u'.' && isDigit(m_at + 1)) {
            ++m_at;
            skipDigits();
            if (at(m_at) == u'e' && isSign(m_at + 1) && isDigit(m_at + 2)) {
                m_at += 2;
                skipDigits();
            }
        }
        return data::toNumber(m_text.sliced(start, m_at - start));
    }

    /// The sign just before the digit found, as a factor.
    double signBefore() const { return at(m_at - 1) == u'-' ? -1 : 1; }

    /// The sign of a pair's first number, which blanks may part from its digits. NaN for two signs.
    double looseSignBefore() const
    {
        qsizetype index = m_at - 1;
        const bool adjacent = isSign(index);
        if (adjacent)
            --index;
        while (at(index).isSpace())
            --index;
        if (!isSign(index))
            return signBefore();
        if (adjacent)
            return data::notANumber;
        return at(index) == u'-' ? -1 : 1;
    }

    /// Reads the comma and the second number of a pair, or stays in place.
    std::optional<double> takeSecondNumber()
    {
        qsizetype index = afterBlanks(m_at);
        if (at(index) != u',')
            return std::nullopt;
        index = afterBlanks(index + 1);
        if (isSign(index))
            ++index;
        if (!isDigit(index))
            return std::nullopt;
        m_at = index;
        const double sign = signBefore();
        return sign * takeMagnitude();
    }

private:
    QChar at(qsizetype index) const { return index >= 0 && index < m_text.size() ? m_text[index] : QChar(); }
    bool isDigit(qsizetype index) const { return at(index) >= u'0' && at(index) <= u'9'; }
    bool isSign(qsizetype index) const { return at(index) == u'+' || at(index) == u'-'; }

    void skipDigits()
    {
        while (isDigit(m_at))
            ++m_at;
    }

    qsizetype afterBlanks(qsizetype index) const
    {
        while (at(index).isSpace())
            ++index;
        return index;
    }

    QStringView m_text;
    qsizetype m_at = 0;
};

/// The shortest text of the number, with a fraction before any exponent: "1.0e-7". The readers know no word for NaN or
/// the infinities, so those are written as 0 rather than leave the whole document unreadable.
QString writeNumber(double number)
{
    QString text = data::toString(std::isfinite(number) ? number : 0);
    if (const qsizetype exponent = text.indexOf(u'e'); exponent >= 0 && !text.contains(u'.'))
        text.insert(exponent, u".0");
    return text;
}

QString writePair(double x, double y)
{
    return writeNumber(x) + u',' + writeNumber(y);
}

} // namespace

QRectF readBox(QStringView text)
{
    // Every object of a drawing has a box: its numbers are kept where they are read.
    std::array<double, 4> numbers{};
    std::size_t count = 0;
    for (Scanner scanner(text); scanner.findDigit(); ++count) {
        const double sign = scanner.signBefore();
        const double number = sign * scanner.takeMagnitude();
        if (count >= numbers.size())
            throw DiagramError(DiagramError::INVALID_FILEFORMAT);
        numbers[count] = number;
    }
    if (count != numbers.size())
        throw DiagramError(DiagramError::INVALID_FILEFORMAT);
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

QString writeBox(const QRectF& box)
{
    return writePair(box.x(), box.y()) + u',' + writePair(box.width(), box.height());
}

std::vector<QPointF> readPoints(QStringView text)
{
    // Each pair has a comma of its own, so the commas are room enough for all, made at once; mostly that is exact.
    std::vector<QPointF> points;
    points.reserve(static_cast<std::size_t>(text.count(u',')));
    for (Scanner scanner(text); scanner.findDigit();) {
        const double sign = scanner.looseSignBefore();
        const double x = sign * scanner.takeMagnitude();
        const auto y = scanner.takeSecondNumber();
        if (!y)
            continue;
        if (std::isnan(x))
            throw DiagramError(DiagramError::INVALID_FILEFORMAT);
        points.emplace_back(x, *y);
    }
    if (points.empty())
        throw DiagramError(DiagramError::INVALID_FILEFORMAT);
    return points;
}

qsizetype countPoints(QStringView text)
{
    qsizetype count = 0;
    for (Scanner scanner(text); scanner.findDigit();) {
        scanner.takeMagnitude();
        if (scanner.takeSecondNumber())
            ++count;
    }
    return count;
}

QString writePoints(const std::vector<QPointF>& points)
{
    QString text;
    for (const QPointF& point : points) {
        if (!text.isEmpty())
            text += u' ';
        text += writePair(point.x(), point.y());
    }
    return text;
}

} // namespace dravlo::diagram::coordinates
