#pragma once

#include <QString>

#include <optional>

namespace runtime {

/// A start or end tag; it points into the scanned text.
struct MarkupTag {
    QString name; ///< In lower case.
    QStringView attributes;
    bool closing = false;
    bool selfClosing = false;

    /// The value of the attribute `wanted`, quoted or not, with its references resolved; empty if there is none.
    QString attribute(QStringView wanted) const;
};

/// Splits HTML of any quality into text and tags, in linear time. RichText gives them their meaning.
class MarkupScanner final {
public:
    explicit MarkupScanner(QStringView source);

    bool atEnd() const { return m_position >= m_source.size(); }

    /// The text up to the next tag, with its character references resolved.
    QString readText();

    /// The tag that readText() stopped at. Comments, scripts and style sheets are skipped and give nothing.
    std::optional<MarkupTag> readTag();

private:
    bool opensTag(qsizetype position) const;
    qsizetype endOfTag() const;
    void skipPast(QStringView marker);

    QStringView m_source;
    qsizetype m_position = 0;
    qsizetype m_lastTagEnd; ///< No tag opens after the last '>'.
};

} // namespace runtime
