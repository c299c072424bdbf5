#pragma once

#include <QFont>
#include <QString>

namespace runtime {

/// Larger sizes are drawn at this one; it keeps a hostile font size from exhausting memory.
inline constexpr double MAX_FONT_SIZE = 512;

/// The bundled font that stands in for `family`, so that a dashboard looks the same on every device.
///
/// `family` is a name such as "Arial", "Verdana", "Times New Roman", "_sans" or "HelveticaNeueLight", or a
/// comma-separated list of names; unknown names give the sans face. The size is rounded to whole pixels. The font is
/// unhinted: text keeps its proportions at every zoom.
QFont bundledFont(const QString& family, double pixelSize, bool bold = false, bool italic = false);

/// The whole pixels that bundledFont() draws a size at.
int bundledPixelSize(double pixelSize);

/// Whether the name has a stand-in of its own among the bundled fonts, rather than falling back to the sans face.
bool hasBundledFont(const QString& family);

/// Makes the bundled faces ("Open Sans", "Liberation Sans", ...) known to Qt, with the system's faces for other scripts
/// and for emoji behind them. bundledFont() does this by itself; call it before QML names one of them.
void registerBundledFonts();

} // namespace runtime
