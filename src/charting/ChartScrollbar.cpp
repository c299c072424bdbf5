/*
 * Shows a range of rows as a thumb on a track and turns drags into a new range. The owner feeds it
 * through show(); a press picks a part and starts a drag, whose moves go through dragTo() and
 * whose release hands the range to the callback. Until that release the strip's own range wins
 * over the one show() is given.
 */
#include "charting/ChartScrollbar.h"

#include "charting/layout/LineShapes.h"
#include "charting/layout/ValueScale.h"
#include "runtime/input/MouseEvent.h"

namespace charting {
namespace {

using runtime::MouseEvent;
using runtime::toColor;

constexpr runtime::Rgb GREY = 0x7B8794;
constexpr runtime::Rgb ACCENT = 0x3C8CE6;
constexpr QSizeF GRIP_SIZE(7, 16);
constexpr double GRIP_REACH = 14;
constexpr double PREVIEW_MARGIN = 3;

} // namespace

void ChartScrollbar::init()
{
    m_node = addChild(runtime::make<SceneNode>(true));
    setCursor(Qt::SizeHorCursor);
    addEventListener(MouseEvent::MOUSE_DOWN, this, &ChartScrollbar::onMouseDown);
    // Keeps clicks on the strip from bubbling to whatever holds it.
    addEventListener(MouseEvent::CLICK, this, [](MouseEvent& event) { event.stopPropagation(); });
}

void ChartScrollbar::show(const QRectF& track, const std::vector<double>& values, RowRange shown)
{
    // A drag holds row numbers from when it began, which mean other places once the count differs.
    if (int(values.size()) != m_rowCount)
        m_drag.stop();
    m_track = track;
    m_rowCount = int(values.size());
    if (!m_drag.active())
        m_range = shown;
    // Needs the new track and row count, as xOf() reads both.
    tracePreview(values);
    redraw();
}

double ChartScrollbar::xOf(int row) const
{
    // The first row lies on the left edge and the last on the right: of 5 rows on a track 100
    // wide, row 2 is at 50. The max() avoids dividing by 0 for a single row.
    return m_track.left() + m_track.width() * row / std::max(m_rowCount - 1, 1);
}

int ChartScrollbar::rowAt(double x) const
{
    // The inverse of xOf(), to the nearest row: 60 on that track gives 2.4 and so row 2. Positions
    // beyond the track give its end rows.
    return int(std::lround(limited((x - m_track.left()) / m_track.width(), 0, 1) * (m_rowCount - 1)));
}

void ChartScrollbar::tracePreview(const std::vector<double>& values)
{
    Extent extent;
    for (const double value : values)
        extent.include(value);
    QPolygonF points;
    for (int row = 0; row < m_rowCount; ++row) {
        // A gap adds no point, so the line runs straight across it.
        if (std::isnan(values[row]))
            continue;
        // Equal values would give 0 / 0 and are drawn at mid-height instead. In a range of 10 to
        // 30, 15 has a share of 0.25, which on a track 24 high is 3 + 0.25 * 18 = 7.5 above the
        // bottom.
        const double share = extent.high > extent.low ? (values[row] - extent.low) / (extent.high - extent.low) : 0.5;
        points.append({xOf(row), m_track.bottom() - PREVIEW_MARGIN - share * (m_track.height() - 2 * PREVIEW_MARGIN)});
    }
    m_preview = lineThrough(points, Graph::Kind::Line);
}

void ChartScrollbar::redraw()
{
    Scene scene;
    scene.add(Box{m_track, toColor(GREY, 0.1)});
    if (m_preview.size() > 1) {
        // Leads from the last point down and back under the first, which closes the line into an
        // area.
        const QPolygonF floor{{m_preview.back().x(), m_track.bottom()}, {m_preview.front().x(), m_track.bottom()}};
        scene.add(Figure{polygonPath(m_preview + floor), toColor(GREY, 0.4)});
    }
    if (m_rowCount > 1) {
        const QRectF thumb(QPointF(xOf(m_range.first), m_track.top()), QPointF(xOf(m_range.last), m_track.bottom()));
        scene.add(Box{thumb, toColor(ACCENT, 0.12), {toColor(ACCENT, 0.7)}});
        for (const double x : {thumb.left(), thumb.right()}) {
            // A grip centred on the track's end would stick out by half its width, so it is moved
            // inside.
            QRectF grip({}, GRIP_SIZE);
            grip.moveCenter({x, thumb.center().y()});
            scene.add(Figure{roundedPath(movedInside(grip, m_track), 2), QColor(Qt::white), {toColor(ACCENT)}});
        }
    }
    m_node->setScene(std::move(scene));
}

void ChartScrollbar::onMouseDown(MouseEvent& event)
{
    if (m_rowCount < 2)
        return;
    event.preventDefault();

    const double x = globalToLocal(event.stagePosition).x();
    // Both are signed, negative outside the thumb on their side, and add up to its width. For a
    // thumb from 40 to 64 the reach inside is 8: a press at 30 or 45 takes the first grip and one
    // at 52 the middle. A press beyond both grips' reach first centres the thumb there.
    const double pastFirst = x - xOf(m_range.first);
    const double beforeLast = xOf(m_range.last) - x;
    // Inside a narrow thumb the grips leave its middle third to it.
    const double reachInside = std::min(GRIP_REACH, (pastFirst + beforeLast) / 3);
    Part part = Part::Thumb;
    if (pastFirst >= -GRIP_REACH && pastFirst <= reachInside)
        part = Part::FirstGrip;
    else if (beforeLast >= -GRIP_REACH && beforeLast <= reachInside)
        part = Part::LastGrip;
    else if (pastFirst < 0 || beforeLast < 0)
        dragTo(Part::Thumb, m_range, rowAt(x) - (m_range.first + m_range.last) / 2);

    // Moves count from the press and the range at that time, after any jump. Steps therefore do
    // not add up rounding, and a drag past the end and back restores the thumb.
    const auto follow = [this, part, before = m_range, pressed = rowAt(x)](QPointF position) {
        dragTo(part, before, rowAt(globalToLocal(position).x()) - pressed);
    };
    m_drag.start(*this, follow, [this](QPointF) { m_onChosen(m_range); });
}

void ChartScrollbar::dragTo(Part part, RowRange before, int rowsMoved)
{
    const int lastRow = m_rowCount - 1;
    m_range = before;
    if (part == Part::FirstGrip) {
        // A grip stops one row short of the other: 2 to 6 with the first grip moved by 9 gives 5
        // to 6.
        m_range.first = std::max(0, std::min(before.first + rowsMoved, before.last - 1));
    } else if (part == Part::LastGrip) {
        m_range.last = std::min(lastRow, std::max(before.last + rowsMoved, before.first + 1));
    } else {
        // Limits the shift and not the ends, which keeps the length: of 10 rows, 2 to 6 moved by 7
        // shifts by 3 to 5 to 9. The range must lie within the rows, or the clamp's limits could
        // cross.
        const int shift = std::clamp(rowsMoved, -before.first, lastRow - before.last);
        m_range = {before.first + shift, before.last + shift};
    }
    redraw();
}

} // namespace charting
