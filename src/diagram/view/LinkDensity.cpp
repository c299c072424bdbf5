#include "diagram/view/LinkDensity.h"

#include <algorithm>
#include <cmath>

namespace dravlo::diagram {

namespace {

/// Beyond this, in the document's units, a point counts as lying here: a picture that shows it shows a window so wide
/// that the line drawn from here to it is as short as the picture.
constexpr double farthest = 1e7;

double near(double at)
{
    return std::clamp(at, -farthest, farthest);
}

} // namespace

void LinkDensity::add(QPointF from, QPointF to)
{
    if (!std::isfinite(from.x() + from.y() + to.x() + to.y()))
        return;
    from = {near(from.x()), near(from.y())};
    to = {near(to.x()), near(to.y())};
    const QRectF bounds = QRectF(from, to).normalized();
    m_extent = m_pieces.empty() ? bounds : m_extent.united(bounds);
    m_length += std::abs(to.x() - from.x()) + std::abs(to.y() - from.y());
    m_pieces.push_back({from, to});
}

double LinkDensity::mostCovered(double enough) const
{
    // The zooms go down by this step. Between two, a picture shows at most what the smaller one's wider window
    // holds, at the larger one's scale.
    constexpr double zoomStep = 1.25;
    double most = 0;
    // No picture at a zoom covers more than all the links do at its scale.
    for (double zoom = largestZoom; zoom * zoom * m_length > most; zoom /= zoomStep) {
        if (most > enough || (std::isfinite(enough) && zoom * zoom * m_length <= enough))
            break;
        const QSizeF window = largestPicture / (zoom / zoomStep);
        most = std::max(most, zoom * zoom * mostInWindow(window));
        // Every smaller zoom shows the whole of it, smaller.
        if (window.width() >= m_extent.width() && window.height() >= m_extent.height())
            break;
    }
    return most;
}

double LinkDensity::mostInWindow(QSizeF window) const
{
    // The length of each piece is laid on a grid of cells a sixth of the window wide and high, or wider where the
    // document would take too many, in parts no wider than half a cell, each in the cell of its middle.
    constexpr double mostCells = 1 << 20;
    constexpr double mostParts = 1 << 23;
    QSizeF cell = window / 6;
    const auto cellsFor = [&](QSizeF size) {
        return (std::floor(m_extent.width() / size.width()) + 1) * (std::floor(m_extent.height() / size.height()) + 1);
    };
    const auto partsOf = [](const Piece& piece, QSizeF size) {
        const double across = std::abs(piece.to.x() - piece.from.x()) / size.width();
        const double down = std::abs(piece.to.y() - piece.from.y()) / size.height();
        return std::max(1.0, std::ceil(2 * std::max(across, down)));
    };
    while (cellsFor(cell) > mostCells)
        cell *= std::max(1.25, std::sqrt(cellsFor(cell) / mostCells));
    for (;;) {
        double parts = 0;
        for (const Piece& piece : m_pieces)
            parts += partsOf(piece, cell);
        if (parts <= mostParts)
            break;
        cell *= std::max(1.25, parts / mostParts);
    }

    const auto columns = static_cast<qsizetype>(std::floor(m_extent.width() / cell.width())) + 1;
    const auto rows = static_cast<qsizetype>(std::floor(m_extent.height() / cell.height())) + 1;
    std::vector<double> lengths(static_cast<std::size_t>(columns * rows), 0.0);
    for (const Piece& piece : m_pieces) {
        const double parts = partsOf(piece, cell);
        const QPointF step = (piece.to - piece.from) / parts;
        const double share =
            (std::abs(piece.to.x() - piece.from.x()) + std::abs(piece.to.y() - piece.from.y())) / parts;
        QPointF middle = piece.from + step / 2 - m_extent.topLeft();
        for (int part = 0; part < static_cast<int>(parts); ++part, middle += step) {
            const auto column =
                std::clamp<qsizetype>(static_cast<qsizetype>(middle.x() / cell.width()), 0, columns - 1);
            const auto row = std::clamp<qsizetype>(static_cast<qsizetype>(middle.y() / cell.height()), 0, rows - 1);
            lengths[static_cast<std::size_t>(row * columns + column)] += share;
        }
    }

    // A part that reaches into a window has its middle within a quarter of a cell of it, so the cells of any window lie
    // within a block this many cells wide and high.
    const auto blockOf = [](double extent, double size, qsizetype count) {
        return std::min(count, static_cast<qsizetype>(std::ceil((extent + size / 2) / size)) + 1);
    };
    const qsizetype blockColumns = blockOf(window.width(), cell.width(), columns);
    const qsizetype blockRows = blockOf(window.height(), cell.height(), rows);
    // Sums of the cells above and left of each corner.
    std::vector<double> sums(static_cast<std::size_t>((columns + 1) * (rows + 1)), 0.0);
    const auto sumAt = [&](qsizetype row, qsizetype column) -> double& {
        return sums[static_cast<std::size_t>(row * (columns + 1) + column)];
    };
    for (qsizetype row = 0; row < rows; ++row) {
        double across = 0;
        for (qsizetype column = 0; column < columns; ++column) {
            across += lengths[static_cast<std::size_t>(row * columns + column)];
            sumAt(row + 1, column + 1) = sumAt(row, column + 1) + across;
        }
    }
    double most = 0;
    for (qsizetype row = 0; row + blockRows <= rows; ++row) {
        for (qsizetype column = 0; column + blockColumns <= columns; ++column) {
            const double block = sumAt(row + blockRows, column + blockColumns) - sumAt(row, column + blockColumns)
                                 - sumAt(row + blockRows, column) + sumAt(row, column);
            most = std::max(most, block);
        }
    }
    return most;
}

} // namespace dravlo::diagram
