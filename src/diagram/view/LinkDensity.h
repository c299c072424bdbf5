#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <limits>
#include <vector>

namespace dravlo::diagram {

/// How much the links of a document may cover of one picture, at any zoom of the viewer.
///
/// A link costs its painting by the pixels that it covers, and not by its points: a few long pieces that cross the
/// picture again and again cost as much as thousands of short ones. At a zoom, a picture shows a window of the
/// document, and draws what lies in it at that scale, with a pen widened by that scale too; the worst picture is the
/// window and the zoom where most is covered. Links crowded into a corner cost most at the largest zoom, spread ones
/// the same at every zoom that shows them all.
///
/// The answer is never less than what any picture shows. It may be a few times more where the links are spread
/// evenly, since the windows are reckoned on a grid and the zooms by steps; a document that comes near the bound that
/// way draws far more line than a picture can show legibly.
class LinkDensity final {
public:
    /// The largest picture reckoned with, in pixels, and the zooms within which it may show the document.
    static constexpr QSizeF largestPicture{2048, 1536};
    static constexpr double largestZoom = 6;

    /// A straight piece of a link, in the document's coordinates.
    void add(QPointF from, QPointF to);
    bool isEmpty() const { return m_pieces.empty(); }

    /// The most pixels that one picture may cover with the links, were their pen one unit of the document wide: the
    /// length that it draws times the zoom. Each piece counts by its length across plus its length down, which is what
    /// a line routed at right angles between its points would draw.
    ///
    /// Given `enough`, the reckoning stops once the answer is known to lie beyond it, or once no picture left to
    /// reckon could cover more: the answer then tells only which side of `enough` the most lies on.
    double mostCovered(double enough = std::numeric_limits<double>::infinity()) const;

private:
    struct Piece {
        QPointF from;
        QPointF to;
    };
    /// The most that lies in any window of `window`, in the document's units.
    double mostInWindow(QSizeF window) const;

    std::vector<Piece> m_pieces;
    QRectF m_extent;
    double m_length = 0;
};

} // namespace dravlo::diagram
