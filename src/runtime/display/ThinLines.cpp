#include "runtime/display/ThinLines.h"

#include "runtime/Geometry.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace runtime {
namespace {

/// Half the widest pen drawn here, in pixels. Past it, the share of a line's pixels at its edges is small and Qt's
/// drawing of it costs little more than ours.
constexpr double widestRadius = 2;
/// How far an end may stray from round, in pixels, where a transform stretches one way more than the other.
constexpr double roundnessTolerance = 0.1;

/// Four pixels of a row are shaded at once, in the vector registers that every processor this runs on has.
constexpr int lanes = 4;
using Floats = float __attribute__((vector_size(16)));
using Ints = std::int32_t __attribute__((vector_size(16)));
using Words = std::uint16_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(16)));

// The few steps that compilers do not make single instructions of by themselves, each with a plain form for other
// processors.

inline Floats squareRoot(Floats x)
{
#if defined(__SSE2__)
    return _mm_sqrt_ps(x);
#else
    for (int lane = 0; lane < lanes; ++lane)
        x[lane] = std::sqrt(x[lane]);
    return x;
#endif
}

inline Floats largerOf(Floats a, Floats b)
{
#if defined(__SSE2__)
    return _mm_max_ps(a, b);
#else
    return a > b ? a : b;
#endif
}

inline Floats smallerOf(Floats a, Floats b)
{
#if defined(__SSE2__)
    return _mm_min_ps(a, b);
#else
    return a < b ? a : b;
#endif
}

inline Floats magnitude(Floats x)
{
    return reinterpret_cast<Floats>(reinterpret_cast<Ints>(x) & 0x7fffffff);
}

/// The bytes of the first two pixels, and of the last two, each in a word.
inline std::pair<Words, Words> widened(Bytes pixels)
{
#if defined(__SSE2__)
    const __m128i none = _mm_setzero_si128();
    const auto bytes = reinterpret_cast<__m128i>(pixels);
    return {reinterpret_cast<Words>(_mm_unpacklo_epi8(bytes, none)),
            reinterpret_cast<Words>(_mm_unpackhi_epi8(bytes, none))};
#else
    const Bytes none{};
    return {reinterpret_cast<Words>(
                __builtin_shufflevector(pixels, none, 0, 16, 1, 16, 2, 16, 3, 16, 4, 16, 5, 16, 6, 16, 7, 16)),
            reinterpret_cast<Words>(
                __builtin_shufflevector(pixels, none, 8, 16, 9, 16, 10, 16, 11, 16, 12, 16, 13, 16, 14, 16, 15, 16))};
#endif
}

/// The reverse of `widened`, for words of at most 255.
inline Bytes narrowed(Words low, Words high)
{
#if defined(__SSE2__)
    return reinterpret_cast<Bytes>(_mm_packus_epi16(reinterpret_cast<__m128i>(low), reinterpret_cast<__m128i>(high)));
#else
    return __builtin_shufflevector(reinterpret_cast<Bytes>(low), reinterpret_cast<Bytes>(high), 0, 2, 4, 6, 8, 10, 12,
                                   14, 16, 18, 20, 22, 24, 26, 28, 30);
#endif
}

/// Each of four values below 32,768 in the four words of its pixel: those of the first two pixels, and of the last
/// two.
inline std::pair<Words, Words> spread(Ints values)
{
#if defined(__SSE2__)
    const auto words = reinterpret_cast<__m128i>(values);
    // Each value in both halves of its double word, then each double word twice.
    const __m128i doubled = _mm_or_si128(words, _mm_slli_epi32(words, 16));
    return {reinterpret_cast<Words>(_mm_unpacklo_epi32(doubled, doubled)),
            reinterpret_cast<Words>(_mm_unpackhi_epi32(doubled, doubled))};
#else
    const auto words = reinterpret_cast<Words>(values);
    return {__builtin_shufflevector(words, words, 0, 0, 0, 0, 2, 2, 2, 2),
            __builtin_shufflevector(words, words, 4, 4, 4, 4, 6, 6, 6, 6)};
#endif
}

/// `t` / 255, rounded, for `t` up to 255 * 255.
inline Words dividedBy255(Words t)
{
#if defined(__SSE2__)
    return reinterpret_cast<Words>(_mm_mulhi_epu16(reinterpret_cast<__m128i>(t + 128), _mm_set1_epi16(257)));
#else
    t += 128;
    return (t + (t >> 8)) >> 8;
#endif
}

/// What the coverage of a pixel is reckoned from: the reach of the line, half its width and half a pixel, and the
/// scale of a coverage.
struct Shading {
    Floats reach;
    Floats one;
    Floats none;
    Floats full;
    Floats half;

    explicit Shading(double radius)
        : reach(Floats{} + static_cast<float>(radius + 0.5)), one(Floats{} + 1), none(Floats{}), full(Floats{} + 255),
          half(Floats{} + 0.5f)
    {
    }

    /// The coverage, in 255ths, of four pixels whose centres lie at `distance` from the piece: the share of a pixel's
    /// width, across the line, that lies on it.
    Ints coverage(Floats distance) const
    {
        const Floats share = largerOf(smallerOf(reach - distance, one), none);
        return __builtin_convertvector(share * full + half, Ints);
    }

    /// The same where the nearest point of the piece to each lies between its ends, at `across` to one side.
    Ints coverageBeside(Floats across) const { return coverage(magnitude(across)); }

    /// The same for four pixels `along` the piece from its start, `pastEnd` from its end, and `across` off it.
    Ints coverageNear(Floats along, Floats pastEnd, Floats across) const
    {
        const Floats beyond = largerOf(largerOf(-along, pastEnd), none);
        return coverage(squareRoot(across * across + beyond * beyond));
    }
};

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

/// Lays an opaque colour over four pixels of a picture, each by its coverage: the colour where it covers the pixel
/// whole, and in between the mix of the two.
struct Painting {
    using Cell = std::uint32_t;
    Words colorTwice;

    void operator()(Cell* four, Ints coverage) const
    {
        Bytes pixels;
        std::memcpy(&pixels, four, sizeof pixels);
        const auto [low, high] = widened(pixels);
        const auto [lowShares, highShares] = spread(coverage);
        const Words full = Words{} + 255;
        pixels = narrowed(dividedBy255(colorTwice * lowShares + low * (full - lowShares)),
                          dividedBy255(colorTwice * highShares + high * (full - highShares)));
        std::memcpy(four, &pixels, sizeof pixels);
    }
};

/// Keeps the highest coverage of each of four pixels in a mask.
struct Masking {
    using Cell = std::uint8_t;

    void operator()(Cell* four, Ints coverage) const
    {
#if defined(__SSE2__)
        const auto values = reinterpret_cast<__m128i>(coverage);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(values, values), values);
        std::int32_t kept;
        std::memcpy(&kept, four, sizeof kept);
        kept = _mm_cvtsi128_si32(_mm_max_epu8(_mm_cvtsi32_si128(kept), bytes));
        std::memcpy(four, &kept, sizeof kept);
#else
        for (int lane = 0; lane < lanes; ++lane)
            four[lane] = std::max<Cell>(four[lane], static_cast<Cell>(coverage[lane]));
#endif
    }
};

/// Four pixels with a premultiplied colour laid over each by its coverage, rounded as Qt does.
inline Bytes blendedOver(Bytes pixels, Words colorTwice, Ints coverage)
{
    const auto [low, high] = widened(pixels);
    const auto [lowShares, highShares] = spread(coverage);
    const Words lowSource = dividedBy255(colorTwice * lowShares);
    const Words highSource = dividedBy255(colorTwice * highShares);
    const Words full = Words{} + 255;
    const Words lowLeft = full - __builtin_shufflevector(lowSource, lowSource, 3, 3, 3, 3, 7, 7, 7, 7);
    const Words highLeft = full - __builtin_shufflevector(highSource, highSource, 3, 3, 3, 3, 7, 7, 7, 7);
    return narrowed(lowSource + dividedBy255(low * lowLeft), highSource + dividedBy255(high * highLeft));
}

/// Shades the capsule around the piece from `from` to `to` into `cells`, one row of the picture after another
/// `stride` cells apart, within `clip`; calls `span(row, first, last)` for each row that it may have changed.
///
/// Every row is swept left to right, so that its run lies together in memory, four pixels at a time. The pixels
/// looked at in a row are those of the rectangle around the capsule, in a window of the same width in every row;
/// the coverage of each follows from its distance to the piece, so that pixels of the window outside the capsule are
/// left as they are.
template <class Shade, class Span>
void sweepCapsule(QPointF from, QPointF to, double radius, typename Shade::Cell* cells, qsizetype stride,
                  const QRect& clip, const Shade& shade, Span&& span)
{
    const double x0 = from.x();
    const double y0 = from.y();
    const double dx = to.x() - x0;
    const double dy = to.y() - y0;
    // Points lie within reach of the rasteriser, far from where squares overflow.
    const double length = std::sqrt(dx * dx + dy * dy);
    const double perLength = length > 0 ? 1 / length : 0;
    const double ux = length > 0 ? dx * perLength : 1;
    const double uy = dy * perLength;
    const double reach = radius + 0.5;

    // Whole numbers by conversion, which is quicker than rounding functions, for values clamped near the clip.
    const double farthest =
        std::max({std::abs(clip.left()), std::abs(clip.top()), std::abs(clip.right()), std::abs(clip.bottom())}) + 8.0;
    const double shift = farthest + 8;
    const auto floorOf = [=](double x) {
        return static_cast<int>(std::clamp(x, -farthest, farthest) + shift) - static_cast<int>(shift);
    };
    const int top = std::max(clip.top(), -floorOf(0.5 + reach - std::min(y0, to.y())));
    const int bottom = std::min(clip.bottom(), floorOf(std::max(y0, to.y()) + reach - 0.5));
    if (top > bottom)
        return;

    // The rectangle around the capsule meets each row in the overlap of two runs, each of a fixed width, that move
    // along the row in step with it: one between the ends of the rectangle, one within reach of the piece's middle
    // line. Nearly level or upright, one of them holds the whole row.
    constexpr double steep = 1e-6;
    const bool hasEnds = std::abs(ux) > steep;
    const bool hasSides = std::abs(uy) > steep;
    const double perUx = hasEnds ? 1 / ux : 0;
    const double perUy = hasSides ? 1 / uy : 0;
    const double endsHalfWidth = (length / 2 + reach) * std::abs(perUx);
    const double endsStart = hasEnds ? x0 + length / 2 * perUx - endsHalfWidth : -farthest;
    const double endsSlope = -uy * perUx;
    const double sidesHalfWidth = reach * std::abs(perUy);
    const double sidesStart = hasSides ? x0 - sidesHalfWidth : -farthest;
    const double sidesSlope = ux * perUy;
    double width = hasEnds ? 2 * endsHalfWidth : 2 * sidesHalfWidth;
    if (hasEnds && hasSides)
        width = std::min(width, 2 * sidesHalfWidth);
    // An interval of that width holds the centres of at most one pixel more than its whole width.
    const int clipWidth = clip.width();
    const int steps = (std::min<int>(static_cast<int>(std::min(width, 1e9)) + 1, clipWidth) + lanes - 1) / lanes;
    const int window = steps * lanes;
    const int lastStart = clip.right() + 1 - window;
    // The rows of a piece lie far apart in memory, and they are asked for some rows ahead. Each row's window starts
    // at the first pixel of the rectangle, unless that would take it beyond the clip; the rectangle's edges move by a
    // fixed step from row to row.
    using Cell = typename Shade::Cell;
    constexpr int ahead = 8;
    constexpr int kept = 16;
    static_assert(ahead < kept);
    int starts[kept];
    const double topAcross = top + 0.5 - y0;
    double endsLow = endsStart + topAcross * endsSlope;
    double sidesLow = sidesStart + topAcross * sidesSlope;
    int prepared = top;
    // Once for every row, where a call would cost as much as the rest of the row's setup.
    const auto prepare = [&]() __attribute__((always_inline))
    {
        const int start = std::min(std::max(clip.left(), -floorOf(0.5 - std::max(endsLow, sidesLow))), lastStart);
        endsLow += endsSlope;
        sidesLow += sidesSlope;
        starts[prepared % kept] = start;
        const Cell* row = cells + prepared * stride;
        __builtin_prefetch(row + std::max(start, clip.left()), 1);
        __builtin_prefetch(row + std::min(start + window - 1, clip.right()), 1);
        ++prepared;
    };
    while (prepared < std::min(top + ahead, bottom + 1))
        prepare();

    const Shading shading(radius);
    const Floats order{0, 1, 2, 3};
    const Floats alongStep = order * static_cast<float>(ux);
    const Floats acrossStep = order * static_cast<float>(uy);
    const auto lanesAlong = static_cast<float>(lanes * ux);
    const auto lanesAcross = static_cast<float>(lanes * uy);
    const double windowAlong = (window - 1) * ux;
    const double lowestAlong = std::min(0.0, windowAlong);
    const double highestAlong = std::max(0.0, windowAlong);
    // The rows of most pieces take one step or two, which are then written out for the loop over them to need no
    // branch.
    const auto sweep = [&](auto fixedSteps) {
        const int count = fixedSteps.value > 0 ? fixedSteps.value : steps;
        // Along the piece from its start, and across it, at the first pixel of a row.
        double rowAlong = (0.5 - x0) * ux + topAcross * uy;
        double rowAcross = topAcross * ux - (0.5 - x0) * uy;
        Cell* row = cells + top * stride;
        for (int v = top; v <= bottom; ++v, rowAlong += uy, rowAcross += ux, row += stride) {
            if (prepared <= bottom)
                prepare();
            const int start = starts[v % kept];
            const double along = rowAlong + start * ux;
            const double across = rowAcross - start * uy;
            const Floats besides = static_cast<float>(across) - acrossStep;
            if (start < clip.left()) {
                // A clip narrower than the window: what lies outside it goes through a copy.
                for (int step = 0; step < count; ++step) {
                    const int at = start + step * lanes;
                    Cell copy[lanes]{};
                    const int begin = std::max(at, clip.left());
                    const int end = std::min(at + lanes, clip.right() + 1);
                    std::copy(row + begin, row + end, copy + (begin - at));
                    const auto offset = static_cast<float>(step) * lanesAlong;
                    shade(copy, shading.coverageNear(static_cast<float>(along) + alongStep + offset,
                                                     static_cast<float>(along - length) + alongStep + offset,
                                                     besides - static_cast<float>(step) * lanesAcross));
                    std::copy(copy + (begin - at), copy + (end - at), row + begin);
                }
            } else if (along + lowestAlong >= 0 && along + highestAlong <= length) {
                // Between the ends, where the distance to the piece is that to its middle line.
                for (int step = 0; step < count; ++step)
                    shade(row + start + step * lanes,
                          shading.coverageBeside(besides - static_cast<float>(step) * lanesAcross));
            } else {
                // Near an end. The places are reckoned from the window's start rather than added up step by step,
                // which in single precision would stray along a long row.
                const Floats first = static_cast<float>(along) + alongStep;
                const Floats firstPastEnd = static_cast<float>(along - length) + alongStep;
                for (int step = 0; step < count; ++step) {
                    const auto offset = static_cast<float>(step) * lanesAlong;
                    shade(row + start + step * lanes,
                          shading.coverageNear(first + offset, firstPastEnd + offset,
                                               besides - static_cast<float>(step) * lanesAcross));
                }
            }
            span(v, std::max(start, clip.left()), std::min(start + window - 1, clip.right()));
        }
    };
    if (steps == 1)
        sweep(std::integral_constant<int, 1>());
    else if (steps == 2)
        sweep(std::integral_constant<int, 2>());
    else
        sweep(std::integral_constant<int, 0>());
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

ThinLines::ThinLines(ThinLines&& other) noexcept
    : m_pixels(other.m_pixels), m_stride(other.m_stride), m_clip(other.m_clip), m_toDevice(other.m_toDevice),
      m_radius(other.m_radius), m_color(other.m_color), m_colorTwice(other.m_colorTwice), m_mask(other.m_mask),
      m_spans(std::move(other.m_spans)), m_isActive(std::exchange(other.m_isActive, false))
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

    if (m_mask) {
        sweepCapsule(from, to, m_radius, m_mask, m_stride, m_clip, Masking{}, [this](int row, int first, int last) {
            m_spans.push_back({row, first, last});
        });
        return;
    }
    Painting painting{};
    std::memcpy(&painting.colorTwice, m_colorTwice.data(), sizeof painting.colorTwice);
    sweepCapsule(from, to, m_radius, m_pixels, m_stride, m_clip, painting, [](int, int, int) {});
}

void ThinLines::finish()
{
    Words colorTwice;
    std::memcpy(&colorTwice, m_colorTwice.data(), sizeof colorTwice);
    for (const Span& span : m_spans) {
        qsizetype index = span.row * m_stride + span.first;
        int u = span.first;
        // Windows of neighbouring pieces overlap, and where one has been laid down its mask is clear.
        for (; u + lanes - 1 <= span.last; u += lanes, index += lanes) {
            std::uint32_t four;
            std::memcpy(&four, m_mask + index, sizeof four);
            if (four == 0)
                continue;
            const Ints coverage{static_cast<int>(four & 0xff), static_cast<int>((four >> 8) & 0xff),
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
