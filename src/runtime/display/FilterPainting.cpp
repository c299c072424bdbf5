/*
 * Changes a picture's pixels filter by filter, works out how far the filters spread it, and feeds
 * their settings to a fingerprint. The functions at the end visit the variant, and overloading
 * picks the code for its kind. Painting and margins build the same `Blur`, so both keep to the
 * same limits. A glow takes the shadow's path throughout.
 */
#include "runtime/display/FilterPainting.h"

#include "runtime/display/Fingerprint.h"

#include <QImage>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <span>

namespace runtime {
namespace {

constexpr double widestBlur = 255;
constexpr double longestShadow = 255;
constexpr int mostPasses = 3;

/// NaN counts as 0.
double limited(double value, double least, double most)
{
    // The test comes first because `std::clamp` hands NaN back. Infinities end up at the limits.
    return std::isnan(value) ? 0 : std::clamp(value, least, most);
}

int toChannel(double value)
{
    return static_cast<int>(std::lround(limited(value, 0, 255)));
}

std::span<QRgb> pixelsOf(QImage& image)
{
    // `bits()` detaches a shared image, so writing here leaves other copies alone. One index can
    // run through all rows because 32-bit pixels leave no padding between them.
    return {reinterpret_cast<QRgb*>(image.bits()), static_cast<std::size_t>(image.sizeInBytes()) / sizeof(QRgb)};
}

/// A blur in pixels.
struct Blur {
    double width;
    double height;
    int passes;

    // Limits apply after scaling: a blur of 200 at scale 2 becomes 255, not 400. A quality below 1
    // still gives one pass.
    template <class AnyFilter>
    Blur(const AnyFilter& filter, double scale)
        : width(limited(filter.blurX * scale, 0, widestBlur)), height(limited(filter.blurY * scale, 0, widestBlur)),
          passes(std::clamp(filter.quality, 1, mostPasses))
    {
    }

    // Each pass reaches half a box further: 3 passes of a 4 by 6 box give 3 * 6 / 2 = 9.
    double margin() const { return passes * std::max(width, height) / 2; }
};

/// One channel of a picture.
class Plane final {
public:
    Plane(QImage& image, unsigned shift) : m_width(image.width()), m_height(image.height())
    {
        m_values.reserve(static_cast<std::size_t>(m_width) * m_height);
        for (const QRgb pixel : pixelsOf(image))
            m_values.push_back(static_cast<float>((pixel >> shift) & 0xFFU));
    }

    float operator[](std::size_t index) const { return m_values[index]; }
    /// 0 outside the picture.
    float at(int x, int y) const
    {
        return x >= 0 && x < m_width && y >= 0 && y < m_height ? m_values[static_cast<std::size_t>(y) * m_width + x]
                                                               : 0;
    }

    void blur(const Blur& blur)
    {
        for (int pass = 0; pass < blur.passes; ++pass) {
            // Rows first, whose values lie next to each other, then columns, whose values lie a
            // row's width apart.
            blurLines(blur.width, m_height, m_width, m_width, 1);
            blurLines(blur.height, m_width, 1, m_height, m_width);
        }
    }

private:
    /// Averages over a box of any real size, read off the running sums of each line.
    void blurLines(double box, int lines, std::size_t lineStep, int length, std::size_t step)
    {
        // This also keeps a box of 0 from becoming a divisor below.
        if (box <= 1)
            return;
        // `sums[i]` is the total of the first i values. The extra last entry stays 0 and is read
        // only when a position equals `length`, where its share is 0.
        std::vector<double> sums(length + 2);
        const auto sumUpTo = [&](double position) {
            const double inside = std::clamp(position, 0.0, static_cast<double>(length));
            const int whole = static_cast<int>(inside);
            return sums[whole] + (inside - whole) * (sums[whole + 1] - sums[whole]);
        };
        for (int line = 0; line < lines; ++line) {
            float* values = m_values.data() + line * lineStep;
            for (int i = 0; i < length; ++i)
                sums[i + 1] = sums[i] + values[i * step];
            // Channel values are not negative, so a total of 0 means a line of zeros, which a blur
            // would not change.
            if (sums[length] == 0)
                continue;
            // The box is centred on the pixel: for i = 3 and a box of 2 it runs from 2.5 to 4.5,
            // taking half of pixels 2 and 4 and all of 3. Beyond the ends it counts zeros, so
            // edges fade. Values can be overwritten because the sums are already taken.
            for (int i = 0; i < length; ++i)
                values[i * step] = static_cast<float>((sumUpTo(i + (1 + box) / 2) - sumUpTo(i + (1 - box) / 2)) / box);
        }
    }

    int m_width;
    int m_height;
    std::vector<float> m_values;
};

constexpr unsigned alphaShift = 24;

void apply(QImage& image, const BlurFilter& filter, double scale)
{
    // Premultiplied channels can be averaged separately, without transparent pixels tinting their
    // neighbours.
    for (const unsigned shift : {0U, 8U, 16U, alphaShift}) {
        Plane plane(image, shift);
        plane.blur({filter, scale});
        std::size_t index = 0;
        for (QRgb& pixel : pixelsOf(image))
            pixel = (pixel & ~(0xFFU << shift)) | (static_cast<QRgb>(toChannel(plane[index++])) << shift);
    }
}

/// `keep` of a premultiplied pixel, plus `add` of an opaque colour.
QRgb mix(QRgb pixel, double keep, Rgb color, double add)
{
    return qRgba(toChannel(qRed(pixel) * keep + qRed(color) * add),
                 toChannel(qGreen(pixel) * keep + qGreen(color) * add),
                 toChannel(qBlue(pixel) * keep + qBlue(color) * add), toChannel(qAlpha(pixel) * keep + 255 * add));
}

QPoint shadowOffset(const DropShadowFilter& filter, double scale)
{
    // At scale 1, distance 4 and angle 45 give (2.83, 2.83), rounded to (3, 3).
    const double distance = limited(filter.distance * scale, -longestShadow, longestShadow);
    const double angle = std::isfinite(filter.angle) ? qDegreesToRadians(filter.angle) : 0;
    return QPointF(distance * std::cos(angle), distance * std::sin(angle)).toPoint();
}

void apply(QImage& image, const DropShadowFilter& filter, double scale)
{
    // Copied before any pixel changes, as the loop reads the alpha of other places than the one it
    // writes.
    Plane silhouette(image, alphaShift);
    silhouette.blur({filter, scale});
    const QPoint offset = shadowOffset(filter, scale);
    const double opacity = limited(filter.alpha, 0, 1);

    auto pixel = pixelsOf(image).begin();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x, ++pixel) {
            const double cast = silhouette.at(x - offset.x(), y - offset.y()) / 255.0;
            const double shade = limited((filter.inner ? 1 - cast : cast) * filter.strength, 0, 1) * opacity;
            const double cover = qAlpha(*pixel) / 255.0;
            // An outer shadow shows only where the node doesn't cover: shade 0.8 at cover 0.5 adds
            // 0.4. An inner one replaces part of the node's colour and keeps its alpha, as cover *
            // (1 - shade) + shade * cover = cover.
            const double keep = filter.knockout ? 0 : filter.inner ? 1 - shade : 1;
            const double add = shade * (filter.inner ? cover : 1 - cover);
            if (keep != 1 || add != 0)
                *pixel = mix(*pixel, keep, filter.color, add);
        }
    }
}

/// A glow is a shadow that falls nowhere.
DropShadowFilter asShadow(const GlowFilter& glow)
{
    // Positional, so it must follow the field order of `DropShadowFilter`.
    return {
        0, 0, glow.color, glow.alpha, glow.blurX, glow.blurY, glow.strength, glow.quality, glow.inner, glow.knockout};
}

void apply(QImage& image, const GlowFilter& filter, double scale)
{
    apply(image, asShadow(filter), scale);
}

void apply(QImage& image, const ColorMatrixFilter& filter, double /*scale*/)
{
    QRgb lastInput = 0;
    QRgb lastOutput = 0;
    for (QRgb& pixel : pixelsOf(image)) {
        // Empty pixels stay empty even if the matrix has an alpha offset. Skipping them also lets
        // 0 mean that there is no last input yet.
        if (pixel == 0)
            continue;
        if (pixel != lastInput) {
            // The weights apply to plain colours, so the pixel is unpremultiplied first and
            // premultiplied again afterwards.
            const QRgb plain = qUnpremultiply(pixel);
            const auto channel = [&](std::size_t row) {
                const double* weights = &filter.matrix[5 * row];
                return toChannel(weights[0] * qRed(plain) + weights[1] * qGreen(plain) + weights[2] * qBlue(plain)
                                 + weights[3] * qAlpha(plain) + weights[4]);
            };
            lastInput = pixel;
            lastOutput = qPremultiply(qRgba(channel(0), channel(1), channel(2), channel(3)));
        }
        pixel = lastOutput;
    }
}

double margin(const BlurFilter& filter, double scale)
{
    return Blur(filter, scale).margin();
}

double margin(const DropShadowFilter& filter, double scale)
{
    // The angle is ignored: the distance counts in full on every side.
    return Blur(filter, scale).margin() + limited(std::abs(filter.distance * scale), 0, longestShadow);
}

double margin(const GlowFilter& filter, double scale)
{
    return Blur(filter, scale).margin();
}

double margin(const ColorMatrixFilter& /*filter*/, double /*scale*/)
{
    return 0;
}

void add(Fingerprint& print, const BlurFilter& filter)
{
    print << filter.blurX << filter.blurY << filter.quality;
}

void add(Fingerprint& print, const DropShadowFilter& filter)
{
    print << filter.distance << filter.angle << filter.color << filter.alpha << filter.blurX << filter.blurY
          << filter.strength << filter.quality << filter.inner << filter.knockout;
}

void add(Fingerprint& print, const GlowFilter& filter)
{
    add(print, asShadow(filter));
}

void add(Fingerprint& print, const ColorMatrixFilter& filter)
{
    for (const double weight : filter.matrix)
        print << weight;
}

} // namespace

double filterMargin(const Filters& filters, double scale)
{
    // Margins add up because each filter spreads the result of the one before.
    double total = 0;
    for (const Filter& filter : filters)
        total += std::visit([&](const auto& kind) { return margin(kind, scale); }, filter);
    return total;
}

void applyFilters(QImage& image, const Filters& filters, double scale)
{
    for (const Filter& filter : filters)
        std::visit([&](const auto& kind) { apply(image, kind, scale); }, filter);
}

void addFilters(Fingerprint& print, const Filters& filters)
{
    for (const Filter& filter : filters)
        addFilter(print, filter);
}

void addFilter(Fingerprint& print, const Filter& filter)
{
    // The kind's index goes in first, which tells a glow from a shadow with the same settings.
    std::visit([&](const auto& kind) { add(print << filter.index(), kind); }, filter);
}

} // namespace runtime
