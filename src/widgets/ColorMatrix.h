#pragma once

#include "runtime/display/Filters.h"

#include <array>

namespace yorvex {

/// Builds the matrices that recolour a symbol by its status: grey first and then tinted, so that the drawing stays
/// readable while its colour tells the status.
class ColorMatrix final {
public:
    /// Rows for red, green, blue and alpha: the weights of those four channels, then an offset from 0 to 255.
    using Matrix = std::array<double, 20>;

    static constexpr double R_LUM = 0.3;
    static constexpr double G_LUM = 0.59;
    static constexpr double B_LUM = 0.11;
    static constexpr Matrix IDENTITY_MATRIX = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    explicit ColorMatrix(const Matrix& matrix = IDENTITY_MATRIX) : m_matrix(matrix) {}

    const Matrix& matrix() const { return m_matrix; }
    runtime::ColorMatrixFilter getFilter() const { return {m_matrix}; }

    /// Starts over from shades of grey.
    void convertToGray();
    /// Has `after` act on the result of the present matrix.
    void concat(const Matrix& after);
    /// Starts over from grey and tints it, never letting a channel go quite black. An amount of 0 counts as 1.
    void paint(runtime::Rgb color, double amount = 1);
    /// As paint(), with the colour exactly as given.
    void colorize(runtime::Rgb color, double amount = 1);
    /// Scales the sum of the colour channels by the luminance of `color`, into all four channels.
    void ajustLuminance(runtime::Rgb color);

private:
    struct Channels;

    void tint(const Channels& color, double amount, double offset);

    Matrix m_matrix;
};

} // namespace yorvex
