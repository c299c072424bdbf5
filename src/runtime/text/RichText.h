#pragma once

#include "runtime/text/TextFormat.h"

#include <QImage>
#include <QSizeF>
#include <QUrl>

#include <vector>

namespace runtime {

/// Characters with their formats, links and pictures: what markup means, before TextLayout gives it a shape.
struct RichText {
    /// A stretch of equal looks; it lasts until the next span starts. A paragraph takes its alignment and bullet
    /// from its first span.
    struct Span {
        int start = 0;
        TextFormat format;
        QString link;
        bool bulleted = false;
    };

    /// A picture in the flow of the text, where it takes the place of one character.
    struct Picture {
        int position = 0;
        QUrl source;      ///< Always http or https.
        QSizeF askedSize; ///< A side that the markup leaves open is 0.
        QImage image;     ///< Null until its owner has fetched it.

        /// The asked size, completed from the picture's own proportions.
        QSizeF size() const;
    };

    QString text;            ///< '\n' separates the paragraphs.
    std::vector<Span> spans; ///< Never empty; the first starts at 0.
    std::vector<Picture> pictures;

    static RichText fromPlainText(QString text, const TextFormat& format);

    /// Reads the markup of dashboards: b, i, u, a (href), p (align), br, li, img (src, width, height) and font (face,
    /// color, size in pixels, letterspacing), with character references. White space is kept. Unknown tags are
    /// dropped, a '<' that opens no tag is text, and a picture that is not on the web is left out.
    static RichText fromHtml(const QString& html, const TextFormat& format);
};

} // namespace runtime
