/*
 * Composes 4 by 5 colour matrices. paint and colorize both go through tint, which replaces the
 * matrix by grey and lays the colour over it; ajustLuminance builds on the matrix that is there.
 */
#include "widgets/ColorMatrix.h"

#include <cmath>

namespace yorvex {

namespace {

constexpr int rows = 4;
constexpr int columns = 5;
constexpr int offsetColumn = 4;
constexpr double grayShare = 0.33 / 2;
constexpr int darkestPaint = 33;

} // namespace

/// Red, green and blue, from 0 to 1.
struct ColorMatrix::Channels {
    explicit Channels(runtime::Rgb color, int inPlaceOfZero = 0)
    {
        for (int channel = 0; channel < 3; ++channel) {
            // Red sits in the top byte, so the shifts are 16, 8 and 0.
            const int level = (color >> (16 - 8 * channel)) & 0xFF;
            levels[channel] = (level == 0 ? inPlaceOfZero : level) / 255.0;
        }
    }

    double luminance() const { return R_LUM * levels[0] + G_LUM * levels[1] + B_LUM * levels[2]; }

    std::array<double, 3> levels{};
};

void ColorMatrix::convertToGray()
{
    // Dividing by the luminance weights gives 0.55, about 0.28 and 1.5. All three rows are alike,
    // so every colour comes out grey.
    constexpr double r = grayShare / R_LUM;
    constexpr double g = grayShare / G_LUM;
    constexpr double b = grayShare / B_LUM;
    m_matrix = {r, g, b, 0, 0, r, g, b, 0, 0, r, g, b, 0, 0, 0, 0, 0, 1, 0};
}

void ColorMatrix::concat(const Matrix& after)
{
    Matrix product{};
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            for (int k = 0; k < rows; ++k)
                product[row * columns + column] += after[row * columns + k] * m_matrix[k * columns + column];
        }
        // The offset column acts on a constant 1 and not on a channel, so the later matrix's own
        // offset is added once, outside the sum.
        product[row * columns + offsetColumn] += after[row * columns + offsetColumn];
    }
    m_matrix = product;
}

void ColorMatrix::paint(runtime::Rgb color, double amount)
{
    const Channels channels(color, darkestPaint);
    tint(channels, amount, channels.luminance());
}

void ColorMatrix::colorize(runtime::Rgb color, double amount)
{
    tint(Channels(color), amount, 0);
}

void ColorMatrix::ajustLuminance(runtime::Rgb color)
{
    const double l = Channels(color).luminance();
    concat({l, l, l, 0, 0, l, l, l, 0, 0, l, l, l, 0, 0, l, l, l, 0, 0});
}

void ColorMatrix::tint(const Channels& color, double amount, double offset)
{
    // An amount that is missing or unreadable tints fully.
    if (amount == 0 || std::isnan(amount))
        amount = 1;

    constexpr std::array weights = {R_LUM, G_LUM, B_LUM};
    Matrix towardsColor = IDENTITY_MATRIX;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // At an amount of 0.5 and a full red level, red keeps 0.5 of itself and gains 0.5 *
            // 0.3, which makes 0.65 on the diagonal.
            const double kept = row == column ? 1 - amount : 0;
            towardsColor[row * columns + column] = kept + amount * color.levels[row] * weights[column];
        }
        towardsColor[row * columns + offsetColumn] = offset;
    }
    convertToGray();
    concat(towardsColor);
}

} // namespace yorvex
