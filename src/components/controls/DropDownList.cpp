/*
 * Paints its rows directly instead of creating a child for each, using the row texts, the
 * highlight and the scroll bar's position. rowRect() leads from a row to its place and rowAt()
 * from a pointer position back to the row, so both must apply the same scroll offset. setRows()
 * clears the highlight, so a caller sets the highlight after the rows.
 */
#include "components/controls/DropDownList.h"

#include "components/controls/Label.h"
#include "components/controls/Look.h"
#include "components/controls/ScrollBar.h"
#include "runtime/input/MouseEvent.h"

#include <QPainter>

#include <cmath>

namespace components {

using runtime::MouseEvent;

namespace {

constexpr double textInsetInFontSizes = 0.7;
constexpr double highlightAlpha = 0.22;

} // namespace

void DropDownList::init()
{
    setCursor(Qt::PointingHandCursor);
    setFilters(
        {runtime::DropShadowFilter{.distance = 3, .angle = 90, .alpha = 0.25, .blurX = 8, .blurY = 8, .quality = 2}});

    m_scrollBar = addChild(runtime::make<ScrollBar>(Qt::Vertical));
    m_scrollBar->followGestures(*this);
    m_scrollBar->addEventListener(runtime::Event::CHANGE, this, [this] { invalidateContent(); });

    addEventListener(MouseEvent::MOUSE_MOVE, this, [this](MouseEvent& event) {
        const int row = rowAt(event.stagePosition);
        // The highlight follows the pointer only while no button is held, so a drag leaves it
        // alone. The exchange stores the new row and limits repaints to real changes.
        if (!event.buttonDown && std::exchange(m_highlighted, row) != row)
            invalidateContent();
    });
    addEventListener(MouseEvent::MOUSE_DOWN, this, [](MouseEvent& event) {
        event.stopPropagation();
        event.preventDefault();
    });
    addEventListener(MouseEvent::CLICK, this, [this](MouseEvent& event) {
        event.stopPropagation();
        // Determined afresh, because moves with the button held did not update the highlight. A
        // click outside the rows gives -1 and reports nothing.
        m_highlighted = rowAt(event.stagePosition);
        if (m_highlighted >= 0)
            dispatchEvent(runtime::Event(runtime::Event::CHANGE));
    });
}

void DropDownList::setRows(QStringList rows, int maxVisibleRows)
{
    m_rows = std::move(rows);
    m_highlighted = -1;
    // Eight rows of 22 with at most five visible give 110. The scroll bar is fitted next and
    // relies on this height.
    setHeight(m_look.rowHeight * std::min<double>(maxVisibleRows, double(m_rows.size())));
    fitScrollBar();
    invalidateContent();
}

void DropDownList::setHighlightedRow(int row)
{
    m_highlighted = row >= 0 && row < m_rows.size() ? row : -1;
    if (m_highlighted >= 0) {
        const QRectF rect = rowRect(row);
        // Scrolls just far enough. In a list 110 high with rows of 22, unscrolled, row 6 ends at
        // 154, so the position moves by 44.
        m_scrollBar->setScrollPosition(m_scrollBar->scrollPosition() + std::min(0.0, rect.top())
                                       + std::max(0.0, rect.bottom() - height()));
    }
    invalidateContent();
}

QRectF DropDownList::rowRect(int row) const
{
    return {0, row * m_look.rowHeight - m_scrollBar->scrollPosition(), width(), m_look.rowHeight};
}

int DropDownList::rowAt(QPointF stagePosition) const
{
    // Rounding down turns a point just above the first row into -1, where a plain cast would give
    // row 0.
    const double row =
        std::floor((globalToLocal(stagePosition).y() + m_scrollBar->scrollPosition()) / m_look.rowHeight);
    return row >= 0 && row < double(m_rows.size()) ? static_cast<int>(row) : -1;
}

void DropDownList::fitScrollBar()
{
    // The second argument is the height that is out of view: 176 of rows in a list of 110 leave
    // 66.
    m_scrollBar->fitTo({QPointF(), size()}, double(m_rows.size()) * m_look.rowHeight - height());
}

void DropDownList::updateDisplayList(double /*width*/, double /*height*/)
{
    fitScrollBar();
    invalidateContent();
}

runtime::Bounds DropDownList::contentBounds() const
{
    return QRectF(QPointF(), size());
}

void DropDownList::paintContent(QPainter& painter) const
{
    const QRectF box(QPointF(), size());
    painter.setClipRect(box, Qt::IntersectClip);
    painter.fillRect(box, runtime::toColor(m_look.rowColor));

    // Starts at the row that crosses the top edge: scrolled by 50 with rows of 22, that is row 2,
    // at y = -6.
    const int first = static_cast<int>(m_scrollBar->scrollPosition() / m_look.rowHeight);
    for (int row = first; row < m_rows.size() && rowRect(row).top() < height(); ++row) {
        const QRectF rect = rowRect(row);
        // Striping goes by row number, not by place on screen, so the stripes move along with the
        // text.
        if (row % 2 == 1)
            painter.fillRect(rect, runtime::toColor(m_look.alternateRowColor));
        if (row == m_highlighted)
            painter.fillRect(rect, runtime::toColor(look::accent, highlightAlpha));
        const double textInset = textInsetInFontSizes * m_look.format.size;
        const runtime::TextLayout line = elidedLine(m_rows[row], m_look.format, width() - 2 * textInset);
        line.paint(painter, {textInset, rect.center().y() - line.height() / 2});
    }

    painter.setPen(runtime::toColor(look::border));
    painter.setBrush(Qt::NoBrush);
    // Drawn last, over the rows, and inset by half a unit so that the outline stays inside the
    // box.
    painter.drawRect(runtime::inflated(box, -0.5));
}

} // namespace components
