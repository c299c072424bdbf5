// The shading of thin lines, in one form for each kind of vector step that a processor may have. ThinLines.cpp
// includes this file once for each form, in a namespace of its own, with THIN_LINES_FORM set to 0 for steps written
// out lane by lane, 1 for those of four lanes that every x86-64 processor has, and 2 for those of eight lanes that
// only some have. Every form reckons each pixel the same way, so the pictures are the same whichever runs.
//
// No include guard: each inclusion makes another form.

// Eight lanes: four pixels of one row and the four below them in the next.
constexpr int groupLanes = 4;

#if THIN_LINES_FORM == 2

using Floats = float __attribute__((vector_size(32)));
using Ints = std::int32_t __attribute__((vector_size(32)));

[[gnu::always_inline]] inline Floats squareRoot(Floats x)
{
    return _mm256_sqrt_ps(x);
}

[[gnu::always_inline]] inline Floats largerOf(Floats a, Floats b)
{
    return _mm256_max_ps(a, b);
}

[[gnu::always_inline]] inline Floats smallerOf(Floats a, Floats b)
{
    return _mm256_min_ps(a, b);
}

[[gnu::always_inline]] inline Floats magnitude(Floats x)
{
    return reinterpret_cast<Floats>(reinterpret_cast<Ints>(x) & 0x7fffffff);
}

[[gnu::always_inline]] inline Ints truncated(Floats x)
{
    return __builtin_convertvector(x, Ints);
}

/// Each of eight floats the same.
[[gnu::always_inline]] inline Floats filled(float value)
{
    return Floats{} + value;
}

/// Four lanes of `first`, then four of `second`.
[[gnu::always_inline]] inline Floats paired(float first, float second)
{
    return Floats{first, first, first, first, second, second, second, second};
}

/// 0, 1, 2, 3 twice over.
[[gnu::always_inline]] inline Floats laneOrder()
{
    return Floats{0, 1, 2, 3, 0, 1, 2, 3};
}

#else

// Without vectors of eight lanes, each is two of four, which compilers keep in registers where they would put one of
// eight in memory.
using Half = float __attribute__((vector_size(16)));
using FourInts = std::int32_t __attribute__((vector_size(16)));

struct Floats {
    Half low;
    Half high;
};

struct Ints {
    FourInts low;
    FourInts high;
};

[[gnu::always_inline]] inline Floats operator+(Floats a, Floats b)
{
    return {a.low + b.low, a.high + b.high};
}

[[gnu::always_inline]] inline Floats operator-(Floats a, Floats b)
{
    return {a.low - b.low, a.high - b.high};
}

[[gnu::always_inline]] inline Floats operator*(Floats a, Floats b)
{
    return {a.low * b.low, a.high * b.high};
}

[[gnu::always_inline]] inline Floats operator-(Floats a)
{
    return {-a.low, -a.high};
}

[[gnu::always_inline]] inline Floats operator+(Floats a, float b)
{
    const Half value = Half{} + b;
    return {a.low + value, a.high + value};
}

[[gnu::always_inline]] inline Floats operator-(Floats a, float b)
{
    const Half value = Half{} + b;
    return {a.low - value, a.high - value};
}

[[gnu::always_inline]] inline Floats operator*(Floats a, float b)
{
    const Half value = Half{} + b;
    return {a.low * value, a.high * value};
}

[[gnu::always_inline]] inline Floats operator-(float a, Floats b)
{
    const Half value = Half{} + a;
    return {value - b.low, value - b.high};
}

[[gnu::always_inline]] inline Floats& operator-=(Floats& a, Floats b)
{
    return a = a - b;
}

#if THIN_LINES_FORM == 1

[[gnu::always_inline]] inline Half squareRoot(Half x)
{
    return _mm_sqrt_ps(x);
}

[[gnu::always_inline]] inline Half largerOf(Half a, Half b)
{
    return _mm_max_ps(a, b);
}

[[gnu::always_inline]] inline Half smallerOf(Half a, Half b)
{
    return _mm_min_ps(a, b);
}

#else

[[gnu::always_inline]] inline Half squareRoot(Half x)
{
    for (int lane = 0; lane < groupLanes; ++lane)
        x[lane] = std::sqrt(x[lane]);
    return x;
}

[[gnu::always_inline]] inline Half largerOf(Half a, Half b)
{
    return a > b ? a : b;
}

[[gnu::always_inline]] inline Half smallerOf(Half a, Half b)
{
    return a < b ? a : b;
}

#endif

[[gnu::always_inline]] inline Floats squareRoot(Floats x)
{
    return {squareRoot(x.low), squareRoot(x.high)};
}

[[gnu::always_inline]] inline Floats largerOf(Floats a, Floats b)
{
    return {largerOf(a.low, b.low), largerOf(a.high, b.high)};
}

[[gnu::always_inline]] inline Floats smallerOf(Floats a, Floats b)
{
    return {smallerOf(a.low, b.low), smallerOf(a.high, b.high)};
}

[[gnu::always_inline]] inline Floats magnitude(Floats x)
{
    return {reinterpret_cast<Half>(reinterpret_cast<FourInts>(x.low) & 0x7fffffff),
            reinterpret_cast<Half>(reinterpret_cast<FourInts>(x.high) & 0x7fffffff)};
}

[[gnu::always_inline]] inline Ints truncated(Floats x)
{
    return {__builtin_convertvector(x.low, FourInts), __builtin_convertvector(x.high, FourInts)};
}

[[gnu::always_inline]] inline Floats filled(float value)
{
    const Half half = Half{} + value;
    return {half, half};
}

[[gnu::always_inline]] inline Floats paired(float first, float second)
{
    return {Half{} + first, Half{} + second};
}

[[gnu::always_inline]] inline Floats laneOrder()
{
    return {Half{0, 1, 2, 3}, Half{0, 1, 2, 3}};
}

#endif

/// What the coverage of a pixel is reckoned from: the reach of the line, half its width and half a pixel, and the
/// scale of a coverage.
struct Shading {
    Floats reach;
    Floats one = filled(1);
    Floats none = filled(0);
    Floats full = filled(255);
    Floats half = filled(0.5f);

    explicit Shading(double radius) : reach(filled(static_cast<float>(radius + 0.5))) {}

    /// The coverage, in 255ths, of pixels whose centres lie at `distance` from the line: the share of a pixel's
    /// width, across the line, that lies on it.
    [[gnu::always_inline]] Ints coverage(Floats distance) const
    {
        const Floats share = largerOf(smallerOf(reach - distance, one), none);
        return truncated(share * full + half);
    }

    /// The same where the nearest point of the line to each lies beside a dash, at `across` to one side.
    [[gnu::always_inline]] Ints coverageBeside(Floats across) const { return coverage(magnitude(across)); }

    /// How far beyond a dash's ends pixels lie that are `pastStart` along from its start and `pastEnd` from its end.
    [[gnu::always_inline]] Floats beyond(Floats pastStart, Floats pastEnd) const
    {
        return largerOf(largerOf(-pastStart, pastEnd), none);
    }

    /// The same for pixels `across` off the line and `beyond` past the nearest end of a dash.
    [[gnu::always_inline]] Ints coverageNear(Floats across, Floats beyond) const
    {
        return coverage(squareRoot(across * across + beyond * beyond));
    }
};

#if THIN_LINES_FORM == 2

/// Lays an opaque colour over four pixels of each of two rows, each by its coverage: the colour where it covers the
/// pixel whole, and in between the mix of the two, rounded as Qt rounds.
struct Painting {
    using Cell = std::uint32_t;
    /// The channels of the colour, four times over.
    __m256i color;

    explicit Painting(const std::array<std::uint16_t, 8>& colorTwice)
    {
        __m128i twice;
        std::memcpy(&twice, colorTwice.data(), sizeof twice);
        color = _mm256_broadcastsi128_si256(twice);
    }

    [[gnu::always_inline]] void operator()(Cell* first, Cell* second, Ints coverage) const
    {
        const __m256i pixels =
            _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(first))),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(second)), 1);
        const __m256i none = _mm256_setzero_si256();
        const __m256i low = _mm256_unpacklo_epi8(pixels, none);
        const __m256i high = _mm256_unpackhi_epi8(pixels, none);
        const auto values = reinterpret_cast<__m256i>(coverage);
        const __m256i doubled = _mm256_or_si256(values, _mm256_slli_epi32(values, 16));
        const __m256i lowShares = _mm256_unpacklo_epi32(doubled, doubled);
        const __m256i highShares = _mm256_unpackhi_epi32(doubled, doubled);
        const __m256i full = _mm256_set1_epi16(255);
        const __m256i rounding = _mm256_set1_epi16(128);
        const __m256i by255 = _mm256_set1_epi16(257);
        const auto mixed = [&](__m256i channels, __m256i shares) {
            const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(color, shares),
                                                 _mm256_mullo_epi16(channels, _mm256_sub_epi16(full, shares)));
            return _mm256_mulhi_epu16(_mm256_add_epi16(sum, rounding), by255);
        };
        const __m256i result = _mm256_packus_epi16(mixed(low, lowShares), mixed(high, highShares));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(first), _mm256_castsi256_si128(result));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(second), _mm256_extracti128_si256(result, 1));
    }
};

/// Keeps the highest coverage of four pixels of each of two rows in a mask.
struct Masking {
    using Cell = std::uint8_t;

    [[gnu::always_inline]] void operator()(Cell* first, Cell* second, Ints coverage) const
    {
        const auto values = reinterpret_cast<__m256i>(coverage);
        const __m256i words = _mm256_packs_epi32(values, values);
        const __m256i bytes = _mm256_packus_epi16(words, words);
        const __m128i both = _mm_unpacklo_epi32(_mm256_castsi256_si128(bytes), _mm256_extracti128_si256(bytes, 1));
        std::int32_t firstKept;
        std::int32_t secondKept;
        std::memcpy(&firstKept, first, sizeof firstKept);
        std::memcpy(&secondKept, second, sizeof secondKept);
        const __m128i kept =
            _mm_max_epu8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(firstKept), _mm_cvtsi32_si128(secondKept)), both);
        firstKept = _mm_cvtsi128_si32(kept);
        secondKept = _mm_cvtsi128_si32(_mm_srli_si128(kept, 4));
        std::memcpy(first, &firstKept, sizeof firstKept);
        std::memcpy(second, &secondKept, sizeof secondKept);
    }
};

#else

using Words = std::uint16_t __attribute__((vector_size(16)));
using Bytes = std::uint8_t __attribute__((vector_size(16)));

/// The bytes of the first two pixels, and of the last two, each in a word.
[[gnu::always_inline]] inline std::pair<Words, Words> widened(Bytes pixels)
{
#if THIN_LINES_FORM == 1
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
[[gnu::always_inline]] inline Bytes narrowed(Words low, Words high)
{
#if THIN_LINES_FORM == 1
    return reinterpret_cast<Bytes>(_mm_packus_epi16(reinterpret_cast<__m128i>(low), reinterpret_cast<__m128i>(high)));
#else
    return __builtin_shufflevector(reinterpret_cast<Bytes>(low), reinterpret_cast<Bytes>(high), 0, 2, 4, 6, 8, 10, 12,
                                   14, 16, 18, 20, 22, 24, 26, 28, 30);
#endif
}

/// Each of four values below 32,768 in the four words of its pixel: those of the first two pixels, and of the last
/// two.
[[gnu::always_inline]] inline std::pair<Words, Words> spread(FourInts values)
{
#if THIN_LINES_FORM == 1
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
[[gnu::always_inline]] inline Words dividedBy255(Words t)
{
#if THIN_LINES_FORM == 1
    return reinterpret_cast<Words>(_mm_mulhi_epu16(reinterpret_cast<__m128i>(t + 128), _mm_set1_epi16(257)));
#else
    t += 128;
    return (t + (t >> 8)) >> 8;
#endif
}

/// Lays an opaque colour over four pixels of each of two rows, each by its coverage: the colour where it covers the
/// pixel whole, and in between the mix of the two, rounded as Qt rounds.
struct Painting {
    using Cell = std::uint32_t;
    /// The channels of the colour, twice over.
    Words color;

    explicit Painting(const std::array<std::uint16_t, 8>& colorTwice)
    {
        std::memcpy(&color, colorTwice.data(), sizeof color);
    }

    [[gnu::always_inline]] void four(Cell* pixels, FourInts coverage) const
    {
        Bytes bytes;
        std::memcpy(&bytes, pixels, sizeof bytes);
        const auto [low, high] = widened(bytes);
        const auto [lowShares, highShares] = spread(coverage);
        const Words full = Words{} + 255;
        bytes = narrowed(dividedBy255(color * lowShares + low * (full - lowShares)),
                         dividedBy255(color * highShares + high * (full - highShares)));
        std::memcpy(pixels, &bytes, sizeof bytes);
    }

    [[gnu::always_inline]] void operator()(Cell* first, Cell* second, Ints coverage) const
    {
        four(first, coverage.low);
        four(second, coverage.high);
    }
};

/// Keeps the highest coverage of four pixels of each of two rows in a mask.
struct Masking {
    using Cell = std::uint8_t;

    [[gnu::always_inline]] static void four(Cell* cells, FourInts coverage)
    {
#if THIN_LINES_FORM == 1
        const auto values = reinterpret_cast<__m128i>(coverage);
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(values, values), values);
        std::int32_t kept;
        std::memcpy(&kept, cells, sizeof kept);
        kept = _mm_cvtsi128_si32(_mm_max_epu8(_mm_cvtsi32_si128(kept), bytes));
        std::memcpy(cells, &kept, sizeof kept);
#else
        for (int lane = 0; lane < groupLanes; ++lane)
            cells[lane] = std::max<Cell>(cells[lane], static_cast<Cell>(coverage[lane]));
#endif
    }

    [[gnu::always_inline]] void operator()(Cell* first, Cell* second, Ints coverage) const
    {
        four(first, coverage.low);
        four(second, coverage.high);
    }
};

#endif

/// Shades the capsules around the dashes of a straight line from `from` to `to` into `cells`, one row of the picture
/// after another `stride` cells apart, within `clip`; calls `span(row, first, last)` for each row that it may have
/// changed. The dashes lie along the line, in order, at their distances from `from`, and are followed by two that
/// lie beyond every row; a solid line has none. Where dashes lie apart, `from` is the higher end.
///
/// Every row is swept left to right, so that its run lies together in memory, four pixels at a time, and two rows at
/// once. The pixels looked at in a row are those of the rectangle around the line's capsule, in a window of the same
/// width in every row; the coverage of each follows from its distance to the nearest dash, so that pixels of the
/// window outside every dash's capsule are left as they are. Two dashes must lie far enough apart for no pixel to be
/// near both, unless the shading keeps the highest coverage.
template <class Dash, class Shade, class Span>
void sweep(QPointF from, QPointF to, std::span<const Dash> dashes, double radius, typename Shade::Cell* cells,
           qsizetype stride, const QRect& clipRect, const Shade& shadeOf, Span&& span)
{
    // Copies, which the compiler need not read again after each write to the picture.
    const QRect clip = clipRect;
    const Shade shade = shadeOf;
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
    // along the row in step with it: one between the ends of the rectangle, one within reach of the line's middle.
    // Nearly level or upright, one of them holds the whole row.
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
    const int steps =
        (std::min<int>(static_cast<int>(std::min(width, 1e9)) + 1, clipWidth) + groupLanes - 1) / groupLanes;
    const int window = steps * groupLanes;
    const int lastStart = clip.right() + 1 - window;
    // The rows of a line lie far apart in memory, and they are asked for some rows ahead. Each row's window starts
    // at the first pixel of the rectangle, unless that would take it beyond the clip; the rectangle's edges move by a
    // fixed step from row to row.
    using Cell = typename Shade::Cell;
    constexpr int ahead = 8;
    constexpr int kept = 16;
    static_assert(ahead + 2 < kept && (kept & (kept - 1)) == 0);

    const double topAcross = top + 0.5 - y0;
    const Shading shading(radius);
    const Floats order = laneOrder();
    const Floats alongStep = order * static_cast<float>(ux);
    const Floats acrossStep = order * static_cast<float>(uy);
    const auto lanesAlong = static_cast<float>(groupLanes * ux);
    const auto lanesAcross = static_cast<float>(groupLanes * uy);
    const double groupAlong = (groupLanes - 1) * ux;
    const double windowAlong = (window - 1) * ux;
    const double lowestAlong = std::min(0.0, windowAlong);
    const double highestAlong = std::max(0.0, windowAlong);
    const bool isSolid = dashes.empty();
    // Where the rows' dashes start: no pixel of row v within reach of the line lies less far along than
    // (v + 0.5 - y0 - reach |ux|) / uy, so dashes that end before it are behind every row from there on.
    const double behindStep = uy > 0.01 ? 1 / uy : 0;
    const double behindFirst = uy > 0.01 ? (top + 0.5 - y0 - reach * std::abs(ux)) / uy : -farthest;
    // A row beyond the last goes to a row of its own.
    thread_local std::vector<Cell> spare;
    if (spare.size() < static_cast<std::size_t>(window))
        spare.resize(window);
    Cell* const spareRow = spare.data();

    // The rows of most lines take one group or two, which are then written out for the loop over them to need no
    // branch.
    const auto sweepRows = [&](auto fixedSteps) {
        const int count = fixedSteps.value > 0 ? fixedSteps.value : steps;
        std::size_t firstDash = 0;
        int starts[kept];
        // Half a pixel in, where the first pixel centre of a row lies.
        double endsLow = endsStart + topAcross * endsSlope - 0.5;
        double sidesLow = sidesStart + topAcross * sidesSlope - 0.5;
        const double leftmost = clip.left();
        const double rightmost = lastStart;
        int prepared = top;
        const Cell* preparedRow = cells + top * stride;
        // Once for every row, where a call would cost as much as the rest of the row's setup.
        const auto prepare = [&]() __attribute__((always_inline))
        {
            // The first pixel whose centre lies past the rectangle's left edge, within the clip, as a whole number by a
            // conversion of what cannot be less than nought.
            const double edge = std::min(std::max(std::max(endsLow, sidesLow), leftmost), rightmost);
            const int start = lastStart - static_cast<int>(rightmost - edge);
            endsLow += endsSlope;
            sidesLow += sidesSlope;
            starts[(prepared - top) & (kept - 1)] = start;
            __builtin_prefetch(preparedRow + std::max(start, clip.left()), 1);
            __builtin_prefetch(preparedRow + start + window - 1, 1);
            preparedRow += stride;
            ++prepared;
        };
        while (prepared < std::min(top + ahead, bottom + 1))
            prepare();
        // Where a clip is narrower than the window, what lies outside it goes through a copy.
        const auto shadeNarrow = [&](Cell* firstRow, int firstStart, Cell* secondRow, int secondStart, int step,
                                     Ints coverage) {
            Cell firstCopy[groupLanes]{};
            Cell secondCopy[groupLanes]{};
            const auto copy = [&](Cell* cellsOfRow, int startOfRow, Cell* copied, bool back) {
                for (int lane = 0; lane < groupLanes; ++lane) {
                    const int u = startOfRow + step * groupLanes + lane;
                    if (u >= clip.left() && u <= clip.right())
                        back ? cellsOfRow[u] = copied[lane] : copied[lane] = cellsOfRow[u];
                }
            };
            copy(firstRow, firstStart, firstCopy, false);
            if (secondRow)
                copy(secondRow, secondStart, secondCopy, false);
            shade(firstCopy, secondCopy, coverage);
            copy(firstRow, firstStart, firstCopy, true);
            if (secondRow)
                copy(secondRow, secondStart, secondCopy, true);
        };
        // Along the line from its start, and across it, at the first pixel of a row.
        double rowAlong = (0.5 - x0) * ux + topAcross * uy;
        double rowAcross = topAcross * ux - (0.5 - x0) * uy;
        Cell* row = cells + top * stride;
        for (int v = top; v <= bottom; v += 2, row += 2 * stride) {
            const bool isPair = v < bottom;
            if (prepared <= bottom)
                prepare();
            if (prepared <= bottom)
                prepare();
            const int start = starts[(v - top) & (kept - 1)];
            const double along = rowAlong + start * ux;
            const double across = rowAcross - start * uy;
            rowAlong += uy;
            rowAcross += ux;
            const int nextStart = isPair ? starts[(v + 1 - top) & (kept - 1)] : start;
            const double nextAlong = isPair ? rowAlong + nextStart * ux : along;
            const double nextAcross = isPair ? rowAcross - nextStart * uy : across;
            rowAlong += uy;
            rowAcross += ux;
            const Floats besides = paired(static_cast<float>(across), static_cast<float>(nextAcross)) - acrossStep;
            // Along the line from a point `at` along it, for the first group of the window.
            const auto pastPoint = [&](double at) __attribute__((always_inline))
            {
                return paired(static_cast<float>(along - at), static_cast<float>(nextAlong - at)) + alongStep;
            };
            const bool isNarrow = start < clip.left() || nextStart < clip.left();
            Cell* const first = isNarrow ? row : row + start;
            Cell* const second =
                isNarrow || isPair ? row + (isPair ? stride : 0) + (isNarrow ? 0 : nextStart) : spareRow;
            const double lowest = std::min(along, nextAlong) + lowestAlong;
            const double highest = std::max(along, nextAlong) + highestAlong;
            if (isSolid && !isNarrow && lowest >= 0 && highest <= length) {
                // Between the ends, where the distance to the line is that to its middle.
                for (int step = 0; step < count; ++step)
                    shade(first + step * groupLanes, second + step * groupLanes,
                          shading.coverageBeside(besides - static_cast<float>(step) * lanesAcross));
            } else if (isSolid) {
                // Near an end. The places are reckoned from the window's start rather than added up step by step,
                // which in single precision would stray along a long row.
                const Floats pastStart = pastPoint(0);
                const Floats pastEnd = pastPoint(length);
                for (int step = 0; step < count; ++step) {
                    const auto offset = static_cast<float>(step) * lanesAlong;
                    const Ints coverage = shading.coverageNear(besides - static_cast<float>(step) * lanesAcross,
                                                               shading.beyond(pastStart + offset, pastEnd + offset));
                    if (isNarrow)
                        shadeNarrow(first, start, isPair ? second : nullptr, nextStart, step, coverage);
                    else
                        shade(first + step * groupLanes, second + step * groupLanes, coverage);
                }
            } else {
                // Dashes: each group takes its distance to the nearest dash, of the few within its reach. The groups
                // go the way that the line goes, so that the dashes that they meet come in order.
                while (dashes[firstDash].end + reach <= behindFirst + (v - top) * behindStep)
                    ++firstDash;
                const Dash* dash = dashes.data() + firstDash;
                const bool isBackwards = ux < 0;
                const double rowsApart = std::abs(along - nextAlong);
                // The places of the lanes along the line, from the first of the window in the upper row.
                const Floats lanes = paired(0, static_cast<float>(nextAlong - along)) + alongStep;
                for (int index = 0; index < count; ++index) {
                    const int step = isBackwards ? count - 1 - index : index;
                    const double stepAlong = std::min(along, nextAlong) + step * groupLanes * ux;
                    const double low = stepAlong + std::min(0.0, groupAlong);
                    const double high = stepAlong + rowsApart + std::max(0.0, groupAlong);
                    while (dash->end + reach <= low)
                        ++dash;
                    if (dash->start - reach >= high)
                        continue;
                    const Floats acrossOfStep = besides - static_cast<float>(step) * lanesAcross;
                    Ints coverage;
                    if (dash->start <= low && high <= dash->end) {
                        coverage = shading.coverageBeside(acrossOfStep);
                    } else {
                        const Floats lanesOfStep = lanes + static_cast<float>(step) * lanesAlong;
                        const auto beyond = [&](const Dash& near) __attribute__((always_inline))
                        {
                            return shading.beyond(lanesOfStep + static_cast<float>(along - near.start),
                                                  lanesOfStep + static_cast<float>(along - near.end));
                        };
                        // Most groups are near one dash or two; the dashes are followed by two beyond every row.
                        Floats nearest = smallerOf(beyond(dash[0]), beyond(dash[1]));
                        for (const Dash* other = dash + 2; other->start - reach < high; ++other)
                            nearest = smallerOf(nearest, beyond(*other));
                        coverage = shading.coverageNear(acrossOfStep, nearest);
                    }
                    if (isNarrow)
                        shadeNarrow(first, start, isPair ? second : nullptr, nextStart, step, coverage);
                    else
                        shade(first + step * groupLanes, second + step * groupLanes, coverage);
                }
            }
            span(v, std::max(start, clip.left()), std::min(start + window - 1, clip.right()));
            if (isPair)
                span(v + 1, std::max(nextStart, clip.left()), std::min(nextStart + window - 1, clip.right()));
        }
    };
    if (steps == 1)
        sweepRows(std::integral_constant<int, 1>());
    else if (steps == 2)
        sweepRows(std::integral_constant<int, 2>());
    else
        sweepRows(std::integral_constant<int, 0>());
}
