#include "runtime/display/ThinLines.h"

#include "runtime/Geometry.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The form of eight lanes is built where the compiler can build code for processors other than the one it is told
// to build for, and the program asks at run time whether this one has them.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define THIN_LINES_HAVE_EIGHT_LANES 1
#include <immintrin.h>
#endif

namespace runtime {
namespace {

/// Half the widest pen drawn here, in pixels. Links zoomed in are drawn this wide, and Qt's outlines of their many
/// short pieces, with a round join at each, cost several times what the sweep does. Past it, a line's edges are a small
/// share of its pixels and Qt's drawing costs little more than ours.
constexpr double widestRadius = 8;
/// How far an end may stray from round, in pixels, where a transform stretches one way more than the other.
constexpr double roundnessTolerance = 0.1;

// Each form of the shading in its own namespace. Vectors of eight lanes pass only between functions of this file,
// so the note that their passing differs between processors does not apply; the compiler makes it at the end of the
// file, so it is off for the whole of it.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace thinLinesPlain {
#define THIN_LINES_FORM 0
#include "runtime/display/ThinLinesSweep.h"
#undef THIN_LINES_FORM
} // namespace thinLinesPlain

#if defined(__SSE2__)
namespace thinLinesFourLanes {
#define THIN_LINES_FORM 1
#include "runtime/display/ThinLinesSweep.h"
#undef THIN_LINES_FORM
} // namespace thinLinesFourLanes
#endif

#if defined(THIN_LINES_HAVE_EIGHT_LANES)
#pragma GCC push_options
#pragma GCC target("avx2")
namespace thinLinesEightLanes {
#define THIN_LINES_FORM 2
#include "runtime/display/ThinLinesSweep.h"
#undef THIN_LINES_FORM
} // namespace thinLinesEightLanes
#pragma GCC pop_options
#endif

// Laying a mask down takes four pixels at a time in either of the forms of four lanes.
#if defined(__SSE2__)
namespace fourLanes = thinLinesFourLanes;
#else
namespace fourLanes = thinLinesPlain;
#endif
using fourLanes::Bytes;
using fourLanes::FourInts;
using fourLanes::groupLanes;
using fourLanes::Words;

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

/// Four pixels with a premultiplied colour laid over each by its coverage, rounded as Qt does.
inline Bytes blendedOver(Bytes pixels, Words colorTwice, FourInts coverage)
{
    const auto [low, high] = fourLanes::widened(pixels);
    const auto [lowShares, highShares] = fourLanes::spread(coverage);
    const Words lowSource = fourLanes::dividedBy255(colorTwice * lowShares);
    const Words highSource = fourLanes::dividedBy255(colorTwice * highShares);
    const Words full = Words{} + 255;
    const Words lowLeft = full - __builtin_shufflevector(lowSource, lowSource, 3, 3, 3, 3, 7, 7, 7, 7);
    const Words highLeft = full - __builtin_shufflevector(highSource, highSource, 3, 3, 3, 3, 7, 7, 7, 7);
    return fourLanes::narrowed(lowSource + fourLanes::dividedBy255(low * lowLeft),
                               highSource + fourLanes::dividedBy255(high * highLeft));
}

bool canRun(ThinLines::Form form)
{
    switch (form) {
    case ThinLines::Form::Plain:
        return true;
    case ThinLines::Form::FourLanes:
#if defined(__SSE2__)
        return true;
#else
        return false;
#endif
    case ThinLines::Form::EightLanes:
#if defined(THIN_LINES_HAVE_EIGHT_LANES)
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    }
    return false;
}

ThinLines::Form quickestForm()
{
    for (const ThinLines::Form form : {ThinLines::Form::EightLanes, ThinLines::Form::FourLanes}) {
        if (canRun(form))
            return form;
    }
    return ThinLines::Form::Plain;
}

std::atomic<ThinLines::Form>& formInUse()
{
    static std::atomic<ThinLines::Form> form = quickestForm();
    return form;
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

/// The rectangle that an outline is, where it is one upright rectangle: a single run of straight edges, each along
/// one axis, through all four corners of its box and nothing else.
std::optional<QRectF> uprightRect(const QPainterPath& outline)
{
    const QRectF box = outline.boundingRect();
    const double tolerance =
        1e-9
        * std::max({1.0, std::abs(box.left()), std::abs(box.right()), std::abs(box.top()), std::abs(box.bottom())});
    const auto near = [&](double one, double other) { return std::abs(one - other) <= tolerance; };
    unsigned corners = 0;
    QPointF last;
    for (int index = 0; index < outline.elementCount(); ++index) {
        const QPainterPath::Element element = outline.elementAt(index);
        if (element.isMoveTo() != (index == 0) || element.isCurveTo())
            return std::nullopt;
        const bool isRight = near(element.x, box.right());
        const bool isBottom = near(element.y, box.bottom());
        if (!(isRight || near(element.x, box.left())) || !(isBottom || near(element.y, box.top())))
            return std::nullopt;
        const QPointF point(element.x, element.y);
        if (index > 0 && !near(point.x(), last.x()) && !near(point.y(), last.y()))
            return std::nullopt;
        corners |= 1U << (2 * isBottom + isRight);
        last = point;
    }
    return corners == 0b1111 ? std::optional(box) : std::nullopt;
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
    if (!(radius <= widestRadius) || !(radius > largestRadiusLeftToQt))
        return std::nullopt;

    QRect clip = image->rect();
    if (painter.hasClipping()) {
        // The painter tells its clip in its own coordinates. Under a turn an upright rectangle of pixels is a turned
        // one there, which its outline still tells exactly, where a region would be a staircase of rectangles.
        const bool isTurned = toDevice.isRotating();
        const QRegion region = isTurned ? QRegion() : painter.clipRegion();
        const std::optional<QRectF> turnedBack =
            isTurned ? uprightRect(toDevice.map(painter.clipPath())) : std::nullopt;
        if ((isTurned && !turnedBack) || region.rectCount() > 1)
            return std::nullopt;
        const QRectF shown = isTurned ? *turnedBack : toDevice.mapRect(painter.clipBoundingRect());
        if (!isFinite(shown))
            return std::nullopt;
        const auto edge = [](double at) { return static_cast<int>(std::clamp(std::round(at), -1e9, 1e9)); };
        clip &= QRect(QPoint(edge(shown.left()), edge(shown.top())),
                      QPoint(edge(shown.right()) - 1, edge(shown.bottom()) - 1));
        if (isTurned ? shown.isEmpty() : region.isEmpty())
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
    for (int channel = 0; channel < 4; ++channel) {
        lines.m_colorTwice[channel] = (lines.m_color >> (8 * channel)) & 0xff;
        lines.m_colorTwice[channel + 4] = lines.m_colorTwice[channel];
    }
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

std::vector<ThinLines::Form> ThinLines::forms()
{
    std::vector<Form> result;
    for (const Form form : {Form::Plain, Form::FourLanes, Form::EightLanes}) {
        if (canRun(form))
            result.push_back(form);
    }
    return result;
}

bool ThinLines::useForm(Form form)
{
    if (!canRun(form))
        return false;
    formInUse() = form;
    return true;
}

ThinLines::ThinLines(ThinLines&& other) noexcept
    : m_pixels(other.m_pixels), m_stride(other.m_stride), m_clip(other.m_clip), m_toDevice(other.m_toDevice),
      m_radius(other.m_radius), m_color(other.m_color), m_colorTwice(other.m_colorTwice), m_mask(other.m_mask),
      m_spans(std::move(other.m_spans)), m_runStart(other.m_runStart), m_runEnd(other.m_runEnd),
      m_runDirection(other.m_runDirection), m_run(std::move(other.m_run)),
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
    if (std::max({std::abs(from.x()), std::abs(from.y()), std::abs(to.x()), std::abs(to.y())}) > farOff) {
        flush();
        if (clipToRect(from, to, near))
            sweep(from, to, {});
        return;
    }
    if (continuesRun(from, to))
        return;
    flush();
    const QPointF along = to - from;
    // Within reach of the rasteriser, where squares cannot overflow; the library's hypot takes far longer.
    const double length = std::sqrt(along.x() * along.x() + along.y() * along.y());
    m_runStart = from;
    m_runEnd = to;
    m_runDirection = length > 0 ? along / length : QPointF();
    m_run.push_back({0, length});
}

bool ThinLines::continuesRun(QPointF from, QPointF to)
{
    // Off the line by less than this, in pixels, a piece counts as on it: far less than a shade of its edge.
    constexpr double offLine = 1e-4;
    if (m_run.empty() || m_runDirection.isNull())
        return false;
    const QPointF u = m_runDirection;
    const QPointF a = from - m_runStart;
    const QPointF b = to - m_runStart;
    const double alongA = a.x() * u.x() + a.y() * u.y();
    const double alongB = b.x() * u.x() + b.y() * u.y();
    const double acrossA = a.y() * u.x() - a.x() * u.y();
    const double acrossB = b.y() * u.x() - b.x() * u.y();
    // Where an opaque colour is laid over a pixel near two pieces, it is laid twice.
    const double apart = m_mask ? 0 : 2 * (m_radius + 0.5);
    if (!(std::abs(acrossA) <= offLine && std::abs(acrossB) <= offLine && alongA >= m_run.back().end + apart
          && alongB >= alongA))
        return false;
    m_run.push_back({alongA, alongB});
    m_runEnd = to;
    return true;
}

void ThinLines::flush()
{
    if (m_run.empty())
        return;
    const double length = m_run.back().end;
    const QPointF end = m_runEnd;
    if (m_run.size() == 1) {
        sweep(m_runStart, end, {});
        m_run.clear();
        return;
    }
    QPointF from = m_runStart;
    QPointF to = end;
    if (to.y() < from.y()) {
        // The sweep goes down the rows, and its dashes come in the order that it meets them.
        std::reverse(m_run.begin(), m_run.end());
        for (Interval& dash : m_run)
            dash = {length - dash.end, length - dash.start};
        std::swap(from, to);
    }
    // Beyond every row, but within the range of single precision.
    constexpr double beyondAll = 1e30;
    m_run.insert(m_run.end(), 2, {beyondAll, beyondAll});
    sweep(from, to, m_run);
    m_run.clear();
}

void ThinLines::sweep(QPointF from, QPointF to, std::span<const Interval> dashes)
{
    const auto spans = [this](int row, int first, int last) { m_spans.push_back({row, first, last}); };
    const auto none = [](int, int, int) {};
    switch (formInUse().load(std::memory_order_relaxed)) {
#if defined(THIN_LINES_HAVE_EIGHT_LANES)
    case Form::EightLanes:
        if (m_mask)
            thinLinesEightLanes::sweep(from, to, dashes, m_radius, m_mask, m_stride, m_clip,
                                       thinLinesEightLanes::Masking{}, spans);
        else
            thinLinesEightLanes::sweep(from, to, dashes, m_radius, m_pixels, m_stride, m_clip,
                                       thinLinesEightLanes::Painting(m_colorTwice), none);
        return;
#endif
#if defined(__SSE2__)
    case Form::FourLanes:
        if (m_mask)
            thinLinesFourLanes::sweep(from, to, dashes, m_radius, m_mask, m_stride, m_clip,
                                      thinLinesFourLanes::Masking{}, spans);
        else
            thinLinesFourLanes::sweep(from, to, dashes, m_radius, m_pixels, m_stride, m_clip,
                                      thinLinesFourLanes::Painting(m_colorTwice), none);
        return;
#endif
    default:
        if (m_mask)
            thinLinesPlain::sweep(from, to, dashes, m_radius, m_mask, m_stride, m_clip, thinLinesPlain::Masking{},
                                  spans);
        else
            thinLinesPlain::sweep(from, to, dashes, m_radius, m_pixels, m_stride, m_clip,
                                  thinLinesPlain::Painting(m_colorTwice), none);
        return;
    }
}

void ThinLines::finish()
{
    flush();
    Words colorTwice;
    std::memcpy(&colorTwice, m_colorTwice.data(), sizeof colorTwice);
    for (const Span& span : m_spans) {
        qsizetype index = span.row * m_stride + span.first;
        int u = span.first;
        // Windows of neighbouring pieces overlap, and where one has been laid down its mask is clear.
        for (; u + groupLanes - 1 <= span.last; u += groupLanes, index += groupLanes) {
            std::uint32_t four;
            std::memcpy(&four, m_mask + index, sizeof four);
            if (four == 0)
                continue;
            const FourInts coverage{static_cast<int>(four & 0xff), static_cast<int>((four >> 8) & 0xff),
                                    static_cast<int>((four >> 16) & 0xff), static_cast<int>(four >> 24)};
            Bytes pixels;
            std::memcpy(&pixels, m_pixels + index, sizeof pixels);
            pixels = blendedOver(pixels, colorTwice, coverage);
            std::memcpy(m_pixels + index, &pixels, sizeof pixels);
            std::memset(m_mask + index, 0, sizeof four);
        }
        for (; u <= span.last; ++u, ++index) {
            if (const std::uint32_t coverage = m_mask[index]) {
                m_mask[index] = 0;
                m_pixels[index] = blended(m_pixels[index], m_color, coverage);
            }
        }
    }
    m_spans.clear();
}

} // namespace runtime
