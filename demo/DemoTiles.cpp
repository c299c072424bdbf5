/*
 * Computes map tiles from a height function, with no stored pictures. demoTile() samples
 * heightAt() once for each pixel, derives slopes from neighbouring samples, and colours sea and
 * land by the bands of the chosen look. Heights depend only on the place in the world and the
 * number of octaves, so tiles of one level meet without seams and a repeated request gives the
 * same picture.
 */
#include "demo/DemoTiles.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace yorvex::demo {

namespace {

constexpr int tileSide = 256;
constexpr int deepestLevel = 18;

/// Places are shares of the world's side, from its north-west corner.
constexpr QPointF islandsCentre(0.41667, 0.41258);
// At this distance from the centre the ground, before noise, has fallen from 0.22 to -0.40.
constexpr QSizeF islandsReach(0.034, 0.025);
constexpr double hillsAcrossWorld = 110;

struct Band {
    double height; ///< 0 is the shore.
    QRgb color;
};

struct Look {
    std::array<Band, 3> sea;
    std::array<Band, 3> land;
    /// How strongly slopes are lit and shaded.
    double relief;
};

constexpr std::array<Look, 5> looks{{
    {{{{-0.5, 0x9CC7E4}, {-0.1, 0xAAD3EC}, {0, 0xC6E4F4}}}, {{{0, 0xF3EFE4}, {0.18, 0xDFE9CC}, {0.5, 0xB9D6A6}}}, 0.35},
    {{{{-0.5, 0x6FA8CF}, {-0.1, 0x93C4E0}, {0, 0xBFE2EE}}}, {{{0, 0xA9CB8C}, {0.25, 0xE2D5A0}, {0.6, 0xAD8663}}}, 1.0},
    {{{{-0.5, 0x0B2447}, {-0.08, 0x14507A}, {0, 0x2F97A6}}}, {{{0, 0x5F7F45}, {0.25, 0x35592E}, {0.6, 0x8A8068}}}, 1.2},
    {{{{-0.5, 0xD3DADF}, {-0.1, 0xD7DDE2}, {0, 0xDEE4E8}}}, {{{0, 0xFAFAF8}, {0.25, 0xF6F6F3}, {0.6, 0xECECE8}}}, 0.2},
    {{{{-0.5, 0x0A1020}, {-0.1, 0x0D1629}, {0, 0x14213B}}}, {{{0, 0x2B3547}, {0.25, 0x323D50}, {0.6, 0x46526A}}}, 0.8},
}};

/// A number from -1 to 1 that depends on the lattice point alone.
double latticeValue(qint64 x, qint64 y)
{
    auto bits = static_cast<quint32>(x * 374761393 + y * 668265263);
    // The unsigned factor makes the product wrap at 32 bits, as the hash needs. The division below
    // maps 0 to -1 and 4294967295 to 1.
    bits = (bits ^ (bits >> 13)) * 1274126177U;
    return (bits ^ (bits >> 16)) / 2147483647.5 - 1;
}

double smoothNoise(double x, double y)
{
    // The cast cuts towards zero, which finds the cell's corner only for numbers not below 0;
    // heightAt() therefore passes absolute values.
    const auto left = static_cast<qint64>(x);
    const auto top = static_cast<qint64>(y);
    const double across = x - double(left);
    const double down = y - double(top);
    // The slope of this curve is 0 at both ends, so cells join without creases. A quarter of the
    // way across gives 0.15625.
    const double u = across * across * (3 - 2 * across);
    const double v = down * down * (3 - 2 * down);
    const double upper = latticeValue(left, top) * (1 - u) + latticeValue(left + 1, top) * u;
    const double lower = latticeValue(left, top + 1) * (1 - u) + latticeValue(left + 1, top + 1) * u;
    return upper * (1 - v) + lower * v;
}

double heightAt(double x, double y, int octaves)
{
    const double dx = (x - islandsCentre.x()) / islandsReach.width();
    const double dy = (y - islandsCentre.y()) / islandsReach.height();
    // The limit of 2 makes the far ground -1.02. The octaves add less than 0.84 together, so no
    // land can rise far from the islands.
    double height = 0.22 - 0.62 * std::min(dx * dx + dy * dy, 2.0);

    // Each octave is turned against the last, or the lattice would show as straight coasts.
    x *= hillsAcrossWorld;
    y *= hillsAcrossWorld;
    for (double amplitude = 0.42; octaves-- > 0; amplitude /= 2) {
        height += amplitude * smoothNoise(std::abs(x), std::abs(y));
        // This turns the point by about 37 degrees and doubles its scale, as 1.6² + 1.2² = 4. The
        // old x is still needed for y.
        const double turnedX = 1.6 * x + 1.2 * y;
        y = 1.6 * y - 1.2 * x;
        x = turnedX;
    }
    return height;
}

QRgb mix(QRgb from, QRgb to, double share)
{
    share = std::clamp(share, 0.0, 1.0);
    const auto channel = [share](int a, int b) { return static_cast<int>(a + (b - a) * share); };
    return qRgb(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)), channel(qBlue(from), qBlue(to)));
}

// The bands must ascend. With land bands at 0.18 and 0.5, a height of 0.34 mixes their colours
// half and half. Heights beyond the ends keep the end colour, because mix() clamps the share.
QRgb colorAt(const std::array<Band, 3>& bands, double height)
{
    const std::size_t lower = height < bands[1].height ? 0 : 1;
    const Band& from = bands[lower];
    const Band& to = bands[lower + 1];
    return mix(from.color, to.color, (height - from.height) / (to.height - from.height));
}

} // namespace

std::optional<QByteArray> demoTile(int layer, int level, int column, int row)
{
    const auto within = [](int number, int end) { return number >= 0 && number < end; };
    // The level is checked before it is used as a shift.
    if (!within(layer - 1, static_cast<int>(looks.size())) || !within(level, deepestLevel + 1)
        || !within(column, 1 << level) || !within(row, 1 << level))
        return std::nullopt;

    // One more row and column of heights give the last pixels their slopes.
    constexpr int stride = tileSide + 1;
    const double pixel = std::ldexp(1.0 / tileSide, -level);
    std::vector<double> heights(stride * stride);
    for (int index = 0; index < stride * stride; ++index) {
        const int x = index % stride;
        const int y = index / stride;
        // One octave more per level keeps the finest cells about 4.7 pixels wide (512 / 110) from
        // level 1 to 12.
        heights[index] = heightAt((double(column) * tileSide + x) * pixel, (double(row) * tileSide + y) * pixel,
                                  std::clamp(level, 1, 12));
    }

    const Look& look = looks[layer - 1];
    QImage tile(tileSide, tileSide, QImage::Format_RGB32);
    for (int y = 0; y < tileSide; ++y) {
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < tileSide; ++x) {
            const double height = heights[y * stride + x];
            const double east = heights[y * stride + x + 1] - height;
            const double south = heights[(y + 1) * stride + x] - height;
            // Dividing by the pixel's width in hills makes the shading independent of the level.
            // Ground that rises to the east and south faces north-west and is lit; the height
            // factor fades the effect towards the shore.
            const double light = (east + south) / (pixel * hillsAcrossWorld) * look.relief * std::min(height, 0.4) / 2;
            const QRgb land = mix(colorAt(look.land, height), light > 0 ? 0xFFFFFF : 0, std::abs(light) / 2);
            // The shore is smoothed over the width of one pixel.
            line[x] = mix(colorAt(look.sea, height), land, 0.5 + height / (std::abs(east) + std::abs(south) + 1e-12));
        }
    }

    QBuffer png;
    tile.save(&png, "png");
    return png.data();
}

} // namespace yorvex::demo
