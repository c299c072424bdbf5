#pragma once

#include <QStringView>

#include <optional>

namespace dravlo::svg {

/// A cursor over path data, a point list or a viewBox, where numbers may follow each other with nothing between them:
/// "1.5.5-2e3" is 1.5, 0.5 and -2000.
class NumberScanner final {
public:
    explicit NumberScanner(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_at >= m_text.size(); }
    /// The character at the cursor, or 0 at the end.
    char16_t peek() const { return characterAt(m_at); }
    void advance() { ++m_at; }
    /// Steps over `expected` if it stands at the cursor.
    bool take(char16_t expected);

    void skipBlanks();
    void skipBlanksAndCommas();
    /// Steps over one of the units px, cm, mm, in and pc if it stands at the cursor.
    bool takeUnit();
    /// Steps over the number at the cursor; without one the cursor stays.
    std::optional<double> takeNumber();

private:
    char16_t characterAt(qsizetype at) const { return at < m_text.size() ? m_text.utf16()[at] : 0; }
    qsizetype afterSign(qsizetype at) const;
    qsizetype afterDigits(qsizetype at) const;

    QStringView m_text;
    qsizetype m_at = 0;
};

} // namespace dravlo::svg
