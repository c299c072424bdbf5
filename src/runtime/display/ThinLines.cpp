#include "runtime/display/ThinLines.h"

#include "runtime/Geometry.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <array>
#include <cmath>

namespace runtime {
namespace {

/// Half the widest pen drawn here, in pixels. Past it, the share of a line's pixels at its edges is small and Qt's
/// drawing of it costs little more than ours.
constexpr double widestRadius = 2;
/// How far an end may stray from round, in pixels, where a transform stretches one way more than the other.
constexpr double roundnessTolerance = 0.1;

/// The coverage of a pixel by a line of a given half width, against the square of its centre's distance to the
/// line: the share of the pixel's width, across the line, that lies on it.
constexpr int coverageSteps = 1024;
struct CoverageTable {
    double radius = -1;
    /// Up to twice the square of the reach, which the corners of the rectangle around a piece may have.
    std::array<std::uint8_t, 2 * coverageSteps + 2> values{};
};

const CoverageTable& coverageFor(double radius)
{
    thread_local CoverageTable table;
    if (table.radius == radius)
        return table;
    table.radius = radius;
    const double outer = radius + 0.5;
    for (int step = 0; step < coverageSteps; ++step) {
        const double distance = std::sqrt((step + 0.5) * outer * outer / coverageSteps);
        const double share = std::clamp(std::min(radius + 0.5 - distance, 2 * radius), 0.0, 1.0);
        table.values[step] = static_cast<std::uint8_t>(std::lround(share * 255));
    }
    std::fill(table.values.begin() + coverageSteps, table.values.end(), 0);
    return table;
}

/// Each channel of a premultiplied pixel times `alpha` / 255, as Qt rounds it.
inline std::uint32_t byteMultiplied(std::uint32_t pixel, std::uint32_t alpha)
{
    std::uint32_t redBlue = (pixel & 0xff00ff) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    std::uint32_t alphaGreen = ((pixel >> 8) & 0xff00ff) * alpha;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return alphaGreen | redBlue;
}

/// `color` over `pixel` where it covers `coverage` / 255 of it.
inline std::uint32_t blended(std::uint32_t pixel, std::uint32_t color, std::uint32_t coverage)
{
    const std::uint32_t source = byteMultiplied(color, coverage);
    return source + byteMultiplied(pixel, 255 - (source >> 24));
}

/// A piece of line in the coordinates of a sweep: `u` along the rows that are swept, `v` across them.
struct Piece {
    double startU;
    double startV;
    double endU;
    double endV;
};

/// The rows of a picture, or its columns, as one capsule is swept over them.
struct Sweep {
    int firstU;
    int endU;
    int firstV;
    int endV;
    /// Steps between neighbours along a row and across rows.
    qsizetype alongStride;
    qsizetype acrossStride;
    double radius;
    const std::uint8_t* coverage;
    double coverageScale;
};

/// Calls `plot(index, coverage)` for every pixel that the capsule around `piece` covers at all, and
/// `span(v, first, last)` for every row it touches. The piece must run more along the rows than across them, so that
/// each row holds a run of pixels rather than one or two. The pixels looked at are those of the rectangle around the
/// capsule; the coverage of each follows from its distance to the piece.
template <class Plot, class Span>
void sweepCapsule(const Piece& piece, const Sweep& sweep, Plot&& plot, Span&& span)
{
    const double du = piece.endU - piece.startU;
    const double dv = piece.endV - piece.startV;
    // Points lie within reach of the rasteriser, far from where squares overflow.
    const double length = std::sqrt(du * du + dv * dv);
    const double ux = length > 0 ? du / length : 1;
    const double uy = length > 0 ? dv / length : 0;
    const double reach = sweep.radius + 0.5;
    // Whole numbers by conversion, which is quicker than rounding functions, within these bounds.
    const double far = 4.0 * (std::max(sweep.endU - sweep.firstU, sweep.endV - sweep.firstV) + 4);
    const double lowest = sweep.firstU - far;
    const double highest = sweep.endU + far;
    const double shift = 2 * far + std::abs(sweep.firstU) + std::abs(sweep.firstV) + 2;
    const auto floorOf = [shift](double x) { return static_cast<int>(x + shift) - static_cast<int>(shift); };

    const double top =
        std::clamp(std::min(piece.startV, piece.endV) - reach - 0.5, sweep.firstV - 1.0, sweep.endV + 1.0);
    const double bottom =
        std::clamp(std::max(piece.startV, piece.endV) + reach - 0.5, sweep.firstV - 1.0, sweep.endV + 1.0);
    const int firstV = std::max(sweep.firstV, -floorOf(-top));
    const int lastV = std::min(sweep.endV - 1, floorOf(bottom));
    // The bounds of each row are linear in its place across: along the piece between the ends of the rectangle
    // around it, and across it within reach of its middle line.
    const double perUx = 1 / ux;
    const bool isLevel = !(std::abs(uy) > 1e-12);
    const double perUy = isLevel ? 0 : 1 / uy;
    for (int v = firstV; v <= lastV; ++v) {
        const double across = v + 0.5 - piece.startV;
        double low = (-reach - across * uy) * perUx;
        double high = (length + reach - across * uy) * perUx;
        if (low > high)
            std::swap(low, high);
        const double middle = across * ux;
        if (!isLevel) {
            double lowAcross = (middle - reach) * perUy;
            double highAcross = (middle + reach) * perUy;
            if (lowAcross > highAcross)
                std::swap(lowAcross, highAcross);
            low = std::max(low, lowAcross);
            high = std::min(high, highAcross);
        } else if (std::abs(middle) > reach) {
            continue;
        }
        low = std::clamp(piece.startU + low, lowest, highest);
        high = std::clamp(piece.startU + high, lowest, highest);
        const int first = std::max(sweep.firstU, -floorOf(0.5 - low));
        const int last = std::min(sweep.endU - 1, floorOf(high - 0.5));
        if (first > last)
            continue;

        // Without branches but the one on coverage, as this loop is where the time goes.
        const double offset = first + 0.5 - piece.startU;
        const double halfLength = length / 2;
        double along = offset * ux + across * uy - halfLength;
        double perpendicular = middle - offset * uy;
        const double scale = sweep.coverageScale;
        qsizetype index = v * sweep.acrossStride + first * sweep.alongStride;
        for (int u = first; u <= last; ++u) {
            const double outside = std::abs(along) - halfLength;
            const double beyond = (outside + std::abs(outside)) * 0.5;
            const double squared = perpendicular * perpendicular + beyond * beyond;
            if (const std::uint32_t coverage = sweep.coverage[static_cast<int>(squared * scale)])
                plot(index, coverage);
            along += ux;
            perpendicular -= uy;
            index += sweep.alongStride;
        }
        span(v, first, last);
    }
}

/// Cuts the line from `from` to `to` down to its part within `rect`; false when none is left.
bool clipToRect(QPointF& from, QPointF& to, const QRectF& rect)
{
    double enter = 0;
    double leave = 1;
    const QPointF along = to - from;
    const auto within = [&](double step, double room) {
        if (step == 0)
            return room >= 0;
        const double share = room / step;
        if (step < 0)
            enter = std::max(enter, share);
        else
            leave = std::min(leave, share);
        return enter <= leave;
    };
    if (!within(-along.x(), from.x() - rect.left()) || !within(along.x(), rect.right() - from.x())
        || !within(-along.y(), from.y() - rect.top()) || !within(along.y(), rect.bottom() - from.y()))
        return false;
    const QPointF start = from;
    from = start + along * enter;
    to = start + along * leave;
    return true;
}

} // namespace

std::optional<ThinLines> ThinLines::start(QPainter& painter, const QPen& pen)
{
    QPaintDevice* device = painter.device();
    const QPaintEngine* engine = painter.paintEngine();
    if (device == nullptr || engine == nullptr || device->devType() != QInternal::Image
        || engine->type() != QPaintEngine::Raster)
        return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    const bool hasAlpha = image->format() == QImage::Format_ARGB32_Premultiplied;
    if ((!hasAlpha && image->format() != QImage::Format_RGB32) || image->devicePixelRatio() != 1
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || !painter.testRenderHint(QPainter::Antialiasing) || pen.brush().style() != Qt::SolidPattern
        || pen.style() != Qt::SolidLine || !(pen.widthF() > 0))
        return std::nullopt;

    const QTransform toDevice = painter.combinedTransform();
    if (toDevice.type() == QTransform::TxProject)
        return std::nullopt;
    double radius = pen.widthF() / 2;
    if (!pen.isCosmetic()) {
        // The pen's round end becomes an ellipse, whose axes are the pen's width times the transform's largest and
        // smallest stretch.
        const double a = toDevice.m11();
        const double b = toDevice.m21();
        const double c = toDevice.m12();
        const double d = toDevice.m22();
        const double sum = a * a + b * b + c * c + d * d;
        const double determinant = a * d - b * c;
        const double spread = std::sqrt(std::max(0.0, sum * sum - 4 * determinant * determinant));
        const double largest = std::sqrt((sum + spread) / 2);
        const double smallest = std::sqrt(std::max(0.0, (sum - spread) / 2));
        if (!(radius * (largest - smallest) <= roundnessTolerance))
            return std::nullopt;
        radius *= std::sqrt(std::abs(determinant));
    }
    // Qt draws a line of a pixel or less with a stroker of its own, quick and shaded its own way.
    if (!(radius <= widestRadius) || !(radius > 0.5))
        return std::nullopt;

    QRect clip = image->rect();
    if (painter.hasClipping()) {
        const QRegion region = painter.clipRegion();
        if (toDevice.isRotating() || region.rectCount() > 1)
            return std::nullopt;
        const QRectF shown = toDevice.mapRect(painter.clipBoundingRect());
        if (!isFinite(shown))
            return std::nullopt;
        const auto edge = [](double at) { return static_cast<int>(std::clamp(std::round(at), -1e9, 1e9)); };
        clip &= QRect(QPoint(edge(shown.left()), edge(shown.top())),
                      QPoint(edge(shown.right()) - 1, edge(shown.bottom()) - 1));
        if (region.isEmpty())
            clip = QRect();
    }

    ThinLines lines;
    const QColor color = pen.color();
    const int alpha = static_cast<int>(std::lround(color.alphaF() * std::clamp(painter.opacity(), 0.0, 1.0) * 255));
    lines.m_color = qPremultiply(qRgba(color.red(), color.green(), color.blue(), alpha));
    if (alpha == 0)
        clip = QRect();
    lines.m_pixels = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image->constBits()));
    lines.m_stride = image->bytesPerLine() / 4;
    lines.m_clip = clip;
    lines.m_toDevice = toDevice;
    lines.m_radius = radius;
    const CoverageTable& table = coverageFor(radius);
    lines.m_coverage = table.values.data();
    lines.m_coverageScale = coverageSteps / ((radius + 0.5) * (radius + 0.5));
    if (alpha < 255) {
        thread_local std::vector<std::uint8_t> mask;
        const auto size = static_cast<std::size_t>(lines.m_stride) * image->height();
        if (mask.size() < size)
            mask.resize(size, 0);
        lines.m_mask = mask.data();
    }
    lines.m_isActive = true;
    return lines;
}

ThinLines::ThinLines(ThinLines&& other) noexcept
    : m_pixels(other.m_pixels), m_stride(other.m_stride), m_clip(other.m_clip), m_toDevice(other.m_toDevice),
      m_radius(other.m_radius), m_color(other.m_color), m_coverage(other.m_coverage),
      m_coverageScale(other.m_coverageScale), m_mask(other.m_mask), m_spans(std::move(other.m_spans)),
      m_isActive(std::exchange(other.m_isActive, false))
{
}

ThinLines::~ThinLines()
{
    if (m_isActive)
        finish();
}

void ThinLines::deviceLine(QPointF from, QPointF to)
{
    const double reach = m_radius + 1;
    if (m_clip.isEmpty() || !std::isfinite(from.x() + from.y() + to.x() + to.y())
        || std::max(from.x(), to.x()) + reach < m_clip.left() || std::min(from.x(), to.x()) - reach > m_clip.right() + 1
        || std::max(from.y(), to.y()) + reach < m_clip.top()
        || std::min(from.y(), to.y()) - reach > m_clip.bottom() + 1)
        return;
    // Of a piece that reaches far beyond the picture only the part near it is kept, with ends that cannot be seen;
    // its lengths then stay within what the sweep can count.
    constexpr double farOff = 1e5;
    const QRectF near = QRectF(m_clip).adjusted(-reach - 4, -reach - 4, reach + 4, reach + 4);
    if (std::max({std::abs(from.x()), std::abs(from.y()), std::abs(to.x()), std::abs(to.y())}) > farOff
        && !clipToRect(from, to, near))
        return;

    const bool isColumn = std::abs(to.y() - from.y()) > std::abs(to.x() - from.x());
    Sweep sweep{m_clip.left(), m_clip.right() + 1, m_clip.top(), m_clip.bottom() + 1, 1,
                m_stride,      m_radius,           m_coverage,   m_coverageScale};
    Piece piece{from.x(), from.y(), to.x(), to.y()};
    if (isColumn) {
        std::swap(sweep.firstU, sweep.firstV);
        std::swap(sweep.endU, sweep.endV);
        std::swap(sweep.alongStride, sweep.acrossStride);
        piece = {from.y(), from.x(), to.y(), to.x()};
    }

    if (m_mask) {
        std::uint8_t* mask = m_mask;
        sweepCapsule(
            piece, sweep,
            [mask](qsizetype index, std::uint32_t coverage) {
                mask[index] = std::max<std::uint8_t>(mask[index], coverage);
            },
            [&](int v, int first, int last) {
                m_spans.push_back({v, first, last, isColumn});
            });
        return;
    }
    std::uint32_t* pixels = m_pixels;
    const std::uint32_t color = m_color;
    sweepCapsule(
        piece, sweep,
        [pixels, color](qsizetype index, std::uint32_t coverage) {
            pixels[index] = coverage == 255 ? color : blended(pixels[index], color, coverage);
        },
        [](int, int, int) {});
}

void ThinLines::finish()
{
    for (const Span& span : m_spans) {
        const qsizetype along = span.isColumn ? m_stride : 1;
        qsizetype index = span.isColumn ? span.first * m_stride + span.across : span.across * m_stride + span.first;
        for (int u = span.first; u <= span.last; ++u, index += along) {
            if (const std::uint32_t coverage = m_mask[index]) {
                m_mask[index] = 0;
                m_pixels[index] = blended(m_pixels[index], m_color, coverage);
            }
        }
    }
    m_spans.clear();
}

} // namespace runtime
