#pragma once

#include "runtime/text/TextLayout.h"

#include <QTextLayout>

#include <span>

namespace runtime {

/// Fills a TextLayout: breaks each paragraph into lines with Qt's text engine and keeps what painting and hits need.
class TextShaper final {
public:
    TextShaper(const RichText& content, const TextLayoutOptions& options, TextLayout& result);

    void run();

private:
    using Spans = std::span<const RichText::Span>;

    /// The spans that touch the characters from `start` to `end`; at least one.
    Spans spansIn(int start, int end) const;
    int endOf(const RichText::Span& span) const;
    int endOfParagraph(int start) const;

    void shapeParagraph(int start, int end);
    QList<QTextLayout::FormatRange> formatRanges(int start, int end) const;
    void addLine(const QTextLine& shaped, int paragraphStart, const RichText::Span& style);
    void addSpan(const QTextLine& shaped, int paragraphStart, const RichText::Span& span);
    void addBullet(const TextFormat& format);

    const RichText& m_content;
    TextLayoutOptions m_options;
    TextLayout& m_result;
};

} // namespace runtime
