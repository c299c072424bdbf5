#pragma once

#include "runtime/display/Graphics.h"

#include <QPointF>
#include <QRectF>

#include <optional>
#include <vector>

namespace dravlo::svg {

struct DashOptions {
    /// How many chords measure a curve.
    int curveAccuracy = 6;
    /// Spreads the dashes of a curve by its parameter instead of by its length.
    bool stretchPattern = false;
    /// What can be seen. Of a stroke with thousands of dashes, those outside are left out.
    QRectF visibleArea{-32768, -32768, 65536, 65536};
};

/// Cuts lines and curves into dashes and gaps; see ExtendedGraphics.
///
/// Gaps are drawn in a transparent line, so an outline stays one path that can be filled and hit. The place in the
/// pattern carries over from stroke to stroke and across moves. A pattern that cannot be followed (a negative entry,
/// dashes too fine to count) gives a solid line.
class DashedLine final {
public:
    DashedLine(runtime::Graphics& target, const std::vector<double>& pattern, DashOptions options = {});

    /// The style that the target has now, to which the pen returns after every gap.
    void setLineStyle(const std::optional<runtime::Graphics::LineStyle>& style) { m_lineStyle = style; }

    void moveTo(QPointF point);
    void lineTo(QPointF point);
    void curveTo(QPointF control, QPointF anchor);
    void drawRect(const QRectF& rect);
    void drawRoundRect(const QRectF& rect, double ellipseWidth, double ellipseHeight);
    void drawEllipse(const QRectF& rect);

private:
    class Stroke;

    static constexpr double pieceBudget = 30'000;

    void draw(const Stroke& stroke, int splits = 0);
    void dash(const Stroke& stroke);
    void skip(double length);
    void nextEntry();
    void drawPiece(const Stroke& piece, bool visible);

    runtime::Graphics& m_target;
    std::vector<double> m_pattern;
    double m_patternLength = 0;
    DashOptions m_options;
    std::optional<runtime::Graphics::LineStyle> m_lineStyle;
    QPointF m_pen;

    std::size_t m_patternIndex = 0;
    bool m_isDrawing = true;
    /// How much of the current entry earlier strokes have used.
    double m_overflow = 0;
    double m_piecesLeft = pieceBudget;
};

} // namespace dravlo::svg
