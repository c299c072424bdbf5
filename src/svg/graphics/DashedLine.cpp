/*
 * Cuts strokes into dashes and gaps and sends them to the target as lines and quadratic curves.
 * The figures are made of moveTo(), lineTo() and curveTo(), and the latter two pass a Stroke to
 * draw(), which chooses between a solid piece, a transparent one, halving, and cutting in dash().
 * The pattern index, the drawing flag and the overflow together hold the phase, which dash() and
 * skip() advance. Output goes through drawPiece(), which keeps m_pen where the target's pen
 * stands.
 */
#include "svg/graphics/DashedLine.h"

#include "svg/graphics/SVGGraphicUtils.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace dravlo::svg {
namespace {

/// A stroke with more pieces than this is halved, to find the part that can be seen.
constexpr double manyPieces = 1000;
// Bounds the recursion in draw(); a part halved more often than this is drawn solid.
constexpr int mostSplits = 64;
/// Keeps a sliver of each side between two corners.
constexpr double cornerDivisor = 2.000001;

double distance(QPointF from, QPointF to)
{
    return std::hypot(to.x() - from.x(), to.y() - from.y());
}

} // namespace

/// A line, or a quadratic curve that is measured by chords.
class DashedLine::Stroke final {
public:
    QPointF start;
    std::optional<QPointF> control;
    QPointF end;

    /// The blossom: the point at t for (t, t), and the control point of the part from t0 to t1 for (t0, t1).
    QPointF blend(double t0, double t1) const
    {
        using SVGGraphicUtils::getPointOnSegment;
        // On a straight line only t0 counts, so blend(t, t) is still the point at t.
        if (!control)
            return getPointOnSegment(start, end, t0);
        return getPointOnSegment(getPointOnSegment(start, *control, t0), getPointOnSegment(*control, end, t0), t1);
    }

    // Returns the end itself for t = 1, so the last piece closes on it without rounding error.
    QPointF pointAt(double t) const { return t >= 1 ? end : blend(t, t); }

    Stroke part(double t0, double t1) const
    {
        return {pointAt(t0), control ? std::optional(blend(t0, t1)) : std::nullopt, pointAt(t1)};
    }

    double length(int accuracy) const
    {
        double sum = 0;
        for (int index = 0, count = chordCount(accuracy); index < count; ++index)
            sum += chord(index, count);
        return sum;
    }

    // Walks along the chords and interpolates within the one that holds the wanted length. With
    // two chords of 10 each, 15 leaves 5 for the second, which gives (1 + 0.5) / 2 = 0.75. A chord
    // of no length must not be divided by, and a length beyond the last chord gives 1.
    double parameterAt(double length, int accuracy) const
    {
        for (int index = 0, count = chordCount(accuracy); index < count; ++index) {
            const double step = chord(index, count);
            if (step >= length)
                return (index + (step > 0 ? length / step : 0)) / count;
            length -= step;
        }
        return 1;
    }

    // Compares the bounds of the end points and the control point. A quadratic curve stays within
    // them, so a stroke may be kept needlessly but one that touches the area is not lost.
    bool mayTouch(const QRectF& area) const
    {
        const QPointF middle = control.value_or(start);
        const auto [left, right] = std::minmax({start.x(), middle.x(), end.x()});
        const auto [top, bottom] = std::minmax({start.y(), middle.y(), end.y()});
        return left <= area.right() && right >= area.left() && top <= area.bottom() && bottom >= area.top();
    }

private:
    // One chord measures a line exactly; a curve needs at least one, whatever the accuracy asked
    // for.
    int chordCount(int accuracy) const { return control ? std::max(accuracy, 1) : 1; }
    double chord(int index, int count) const
    {
        return distance(pointAt(static_cast<double>(index) / count), pointAt((index + 1.0) / count));
    }
};

DashedLine::DashedLine(runtime::Graphics& target, const std::vector<double>& pattern, DashOptions options)
    : m_target(target), m_options(options)
{
    // Leaving here keeps m_pattern empty, which draw() takes as a solid line.
    if (std::any_of(pattern.begin(), pattern.end(), [](double entry) { return entry < 0 || std::isinf(entry); }))
        return;
    // Only entries above zero are kept, so the loops in dash() and skip() move forward with each
    // entry.
    std::copy_if(pattern.begin(), pattern.end(), std::back_inserter(m_pattern), [](double entry) { return entry > 0; });
    m_patternLength = std::accumulate(m_pattern.begin(), m_pattern.end(), 0.0);
}

void DashedLine::moveTo(QPointF point)
{
    m_pen = point;
    m_target.moveTo(point);
}

void DashedLine::lineTo(QPointF point)
{
    draw({m_pen, std::nullopt, point});
}

void DashedLine::curveTo(QPointF control, QPointF anchor)
{
    draw({m_pen, control, anchor});
}

void DashedLine::draw(const Stroke& stroke, int splits)
{
    const double length = stroke.length(m_options.curveAccuracy);
    // These strokes leave the phase as it was. The test for a line style also lets drawPiece()
    // rely on having one when it draws a gap.
    if (m_pattern.empty() || !m_lineStyle || !std::isfinite(length) || splits > mostSplits) {
        drawPiece(stroke, true);
        return;
    }

    const QRectF& area = m_options.visibleArea;
    // The pattern {6, 4} has 2 entries in 10 units, or 0.2 pieces per unit, so a stroke counts as
    // long above 5000 units.
    const double piecesPerUnit = static_cast<double>(m_pattern.size()) / m_patternLength;
    const bool isLong = length * piecesPerUnit > manyPieces;
    // An unseen stroke becomes one transparent piece that keeps the outline joined, and skip()
    // moves the phase on as if it had been dashed.
    if (isLong && !stroke.mayTouch(area)) {
        drawPiece(stroke, false);
        // The length is capped at the diagonal of the area to estimate the pieces still to come.
        // The negated comparison also sends NaN to the solid line.
        skip(length);
    } else if (!(std::min(length, distance(area.topLeft(), area.bottomRight())) * piecesPerUnit <= m_piecesLeft)) {
        drawPiece(stroke, true);
        skip(length);
    } else if (isLong) {
        // The first half must come first, because the second continues from its pen position and
        // phase.
        draw(stroke.part(0, 0.5), splits + 1);
        draw(stroke.part(0.5, 1), splits + 1);
    } else {
        dash(stroke);
    }
}

// Follows the pattern from the current phase. With {6, 4} and a fresh line of 8, the dash ends at
// 6 (t = 0.75), the gap would end at 10 and is cut at t = 1, and 2 of its 4 units stay in
// m_overflow. The next stroke then starts with the remaining 2 units of gap.
void DashedLine::dash(const Stroke& stroke)
{
    const double length = stroke.length(m_options.curveAccuracy);
    double done = 0;
    for (double t0 = 0; done < length && m_piecesLeft > 0; --m_piecesLeft) {
        const double entryEnd = done + m_pattern[m_patternIndex] - m_overflow;
        const double t1 = entryEnd >= length         ? 1
                          : m_options.stretchPattern ? entryEnd / length
                                                     : stroke.parameterAt(entryEnd, m_options.curveAccuracy);
        if (t1 > t0)
            drawPiece(stroke.part(t0, t1), m_isDrawing);
        // An entry that ends exactly with the stroke is finished, so the next stroke begins with a
        // new one.
        if (entryEnd > length)
            m_overflow += length - done;
        else
            nextEntry();
        done = entryEnd;
        t0 = t1;
    }
    // The budget ran out on the way, so the rest is closed by a solid straight line.
    if (done < length)
        drawPiece({m_pen, std::nullopt, stroke.end}, true);
}

// Advances the phase without drawing. With {6, 4}, 2 units used of the dash and a length of 25,
// the rest is 27 mod 20 = 7; the dash takes 6, and 1 unit of the gap is used. The overflow is set
// last because nextEntry() clears it.
void DashedLine::skip(double length)
{
    // After two passes even a pattern with an odd number of entries is back at a dash.
    double rest = std::fmod(m_overflow + length, 2 * m_patternLength);
    for (; rest >= m_pattern[m_patternIndex]; nextEntry())
        rest -= m_pattern[m_patternIndex];
    m_overflow = rest;
}

void DashedLine::nextEntry()
{
    m_patternIndex = (m_patternIndex + 1) % m_pattern.size();
    // Flips apart from the index, so with an odd count an entry is a dash in one pass and a gap in
    // the next: {5} gives 5 on, 5 off.
    m_isDrawing = !m_isDrawing;
    m_overflow = 0;
}

void DashedLine::drawPiece(const Stroke& piece, bool visible)
{
    // The control point is compared too, since a curve may leave the pen's place and return to it.
    if (runtime::samePoint(piece.end, m_pen) && runtime::samePoint(piece.control.value_or(m_pen), m_pen))
        return;
    if (!visible) {
        auto transparent = *m_lineStyle;
        transparent.brush = QColor(Qt::transparent);
        m_target.lineStyle(transparent);
    }
    piece.control ? m_target.curveTo(*piece.control, piece.end) : m_target.lineTo(piece.end);
    // Without this the next dash would be transparent as well.
    if (!visible)
        m_target.lineStyle(*m_lineStyle);
    m_pen = piece.end;
}

void DashedLine::drawRect(const QRectF& rect)
{
    moveTo(rect.topLeft());
    for (const QPointF corner : {rect.topRight(), rect.bottomRight(), rect.bottomLeft(), rect.topLeft()})
        lineTo(corner);
}

void DashedLine::drawRoundRect(const QRectF& rect, double ellipseWidth, double ellipseHeight)
{
    // The ellipse sizes are whole, so half of each is the corner radius: 40 gives 20. On a
    // rectangle 100 wide, 300 is held just under 50.
    const QPointF across(std::min(ellipseWidth / 2, rect.width() / cornerDivisor), 0);
    const QPointF down(0, std::min(ellipseHeight / 2, rect.height() / cornerDivisor));
    moveTo(rect.topLeft() + down);
    // Each corner is a single curve with the corner of the rectangle as its control point.
    curveTo(rect.topLeft(), rect.topLeft() + across);
    lineTo(rect.topRight() - across);
    curveTo(rect.topRight(), rect.topRight() + down);
    lineTo(rect.bottomRight() - down);
    curveTo(rect.bottomRight(), rect.bottomRight() - across);
    lineTo(rect.bottomLeft() + across);
    curveTo(rect.bottomLeft(), rect.bottomLeft() - down);
    lineTo(rect.topLeft() + down);
}

void DashedLine::drawEllipse(const QRectF& rect)
{
    using namespace SVGGraphicUtils;
    moveTo({rect.right(), rect.center().y()});
    for (const Curve& curve : getEllipseCurves(rect.center(), rect.width() / 2, rect.height() / 2, 0, 0, TWOPI))
        curveTo(curve.control, curve.end);
}

} // namespace dravlo::svg
