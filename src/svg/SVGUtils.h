#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <utility>

/// Small text and angle rules shared by the SVG readers and writers. None of them throws.
namespace dravlo::svg::SVGUtils {

inline constexpr double pixelsPerPoint = 1.25;

/// The text without the white space around it; a text of nothing but white space stays as it is.
QStringView trim(QStringView text);

/// The runs of characters between white space.
QStringList words(QStringView text);

/// The trimmed names and values of "name:value;name:value". Pieces without exactly one colon are left out.
QList<std::pair<QStringView, QStringView>> declarations(QStringView text);

/// 0xRRGGBB for "#rgb", "#rrggbb", "rgb(1,2,3)" or "rgb(1%,2%,3%)".
std::optional<std::uint32_t> parseColor(QStringView text);

/// The upper-case hexadecimal digits of the whole part, padded with zeros to `width`; a null text for NaN.
QString toHexString(double value, int width);
/// "#RRGGBB" for the colour 0xRRGGBB, in upper case, as '#' and toHexString(rgb, 6) write it; bits above the
/// colour are left out.
QString toHexColor(std::uint32_t rgb);

/// Degrees within one turn, keeping their sign; `fallback` for an absent text and one that is no number.
double parseAngle(const std::optional<QString>& text, int fallback = 0);

/// The direction from (x1, y1) to (x2, y2) in radians, not always within one turn.
double getSegmentRotation(double x1, double y1, double x2, double y2);

constexpr double px2pt(double pixels)
{
    return pixels / pixelsPerPoint;
}

/// Resolves percent escapes, except those of the characters that structure a URI.
QString decodeUri(const QString& text);
/// Escapes all that may not stand in a URI; the inverse of decodeUri().
QString encodeUri(const QString& text);

} // namespace dravlo::svg::SVGUtils
