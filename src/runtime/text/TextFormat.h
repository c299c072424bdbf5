#pragma once

#include <QFont>
#include <QRgb>
#include <QString>

namespace runtime {

enum class TextAlign { Left, Center, Right, Justify };

/// "center", "right" or "justify" in any case; anything else is left.
TextAlign textAlignFromName(QStringView name);

/// How a stretch of text looks. For markup it is the body style that the tags start from.
struct TextFormat {
    QString font = QStringLiteral("Arial"); ///< A family name, see bundledFont().
    double size = 12;                       ///< In pixels.
    QRgb color = 0x000000;                  ///< 0xRRGGBB.
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TextAlign align = TextAlign::Left;
    double letterSpacing = 0; ///< Pixels added after every character.

    QFont toFont() const;

    bool operator==(const TextFormat&) const = default;
};

} // namespace runtime
