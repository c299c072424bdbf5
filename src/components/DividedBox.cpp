/*
 * Puts a draggable divider into each gap of a box and turns the drag into explicit sizes for the
 * two neighbours. Layout first lets Box place the content, then matches the number of dividers to
 * the gaps and fits them in. A divider records the length and pointer position at the press and
 * computes every later length from these, limited by allowedLength. While dragging it either
 * resizes at once or only shifts its ghost; letting go always applies the final length before
 * DIVIDER_RELEASE is dispatched.
 */
#include "components/DividedBox.h"

#include "components/PointerDrag.h"
#include "runtime/input/MouseEvent.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace components {

using runtime::MouseEvent;

/// Fills one gap. It is invisible but for the ghost that follows a drag which is not live.
class DividedBox::Divider final : public UIComponent {
public:
    // The index stays right for the divider's whole life, because the box adds and drops dividers
    // only at the end of its list.
    Divider(DividedBox* box, int index) : m_box(box), m_index(index) {}

protected:
    void init() override
    {
        setCursor(m_box->direction() == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
        addEventListener(MouseEvent::MOUSE_DOWN, this, &Divider::startDrag);
    }

    void updateDisplayList(double width, double height) override
    {
        constexpr double grip = 2;
        constexpr runtime::Rgb ghostColor = 0x6F7777;
        if (!m_box)
            return;
        const QSizeF margin = m_box->oriented(grip, 0);
        // Widens the reach along the box only: a gap of 6 can be grabbed from -2 to 8, ten units
        // in all.
        const runtime::Bounds reach =
            QRectF(-margin.width(), -margin.height(), width + 2 * margin.width(), height + 2 * margin.height());
        if (std::exchange(m_reach, reach) != reach)
            invalidateContent();
        graphics().clear();
        if (m_ghostOffset) {
            // The divider itself stays in its gap during such a drag; just the painted ghost is
            // displaced.
            const QSizeF offset = m_box->oriented(*m_ghostOffset, 0);
            graphics().beginFill(ghostColor, 0.75);
            graphics().drawRect(offset.width(), offset.height(), width, height);
            graphics().endFill();
        }
    }

    // The grip is a content of its own rather than paint, so that the box can let the pointer through in places.
    runtime::Bounds contentBounds() const override { return m_reach; }
    bool hitTestContent(QPointF point) const override
    {
        return m_box && m_box->dividerTakesPointer(m_index, localToGlobal(point));
    }

private:
    double alongBox(QPointF stagePosition) const
    {
        const QPointF point = m_box->globalToLocal(stagePosition);
        return m_box->along({point.x(), point.y()});
    }

    // Content can be removed during a drag, while the divider remains until the next layout, so
    // each step of the drag asks again. If the second neighbour exists, so does the first.
    bool hasNeighbours() const { return m_box && m_box->contentAt(m_index + 1); }

    void startDrag(MouseEvent& event)
    {
        if (!hasNeighbours())
            return;
        event.stopPropagation();
        m_startLength = m_box->along(m_box->contentAt(m_index)->size());
        // Measured in the box's coordinates, because the divider's own shift under the pointer in
        // a live drag.
        m_startPointer = alongBox(event.stagePosition);
        m_drag.start(
            *this, [this](QPointF position) { follow(position); }, [this](QPointF position) { release(position); });
    }

    // Works from the start of the drag, so limits reached on the way leave no lasting offset: a
    // length of 120 grabbed at 125 becomes 140 with the pointer at 145, wherever it has been in
    // between.
    double lengthAt(QPointF stagePosition) const
    {
        return m_box->allowedLength(m_index, m_startLength + alongBox(stagePosition) - m_startPointer);
    }

    void follow(QPointF stagePosition)
    {
        if (!hasNeighbours())
            return;
        if (m_box->liveDragging()) {
            m_box->resizeNeighbours(m_index, lengthAt(stagePosition));
        } else {
            m_ghostOffset = lengthAt(stagePosition) - m_startLength;
            invalidateDisplayList();
        }
    }

    void release(QPointF stagePosition)
    {
        // Cleared before the check for neighbours, so that no ghost is left behind when they have
        // gone.
        m_ghostOffset.reset();
        invalidateDisplayList();
        if (!hasNeighbours())
            return;
        m_box->resizeNeighbours(m_index, lengthAt(stagePosition));
        m_box->dispatchEvent(runtime::Event(DIVIDER_RELEASE));
    }

    runtime::Weak<DividedBox> m_box;
    int m_index;
    PointerDrag m_drag;
    double m_startLength = 0;
    double m_startPointer = 0;
    std::optional<double> m_ghostOffset;
    runtime::Bounds m_reach;
};

UIComponent* DividedBox::getDividerAt(int index) const
{
    return index >= 0 && index < numDividers() ? m_dividers[index].get() : nullptr;
}

// With a room of 500 and fixed children of 100 and 150, the last one gets 400. The max leaves it
// alone when the children already exceed the room.
std::vector<double> DividedBox::distribute(double room) const
{
    std::vector<double> lengths = Box::distribute(room);
    const bool allFixed = std::all_of(contents().begin(), contents().end(), [this](const UIComponent* child) {
        return std::isnan(along({child->percentWidth(), child->percentHeight()}));
    });
    if (allFixed && !lengths.empty())
        lengths.back() += std::max(0.0, room - std::accumulate(lengths.begin(), lengths.end(), 0.0));
    return lengths;
}

void DividedBox::updateDisplayList(double width, double height)
{
    // Must run first, since the dividers are placed by the neighbours' new positions and sizes.
    Box::updateDisplayList(width, height);

    const int count = std::max(0, numContent() - 1);
    while (numDividers() > count) {
        m_dividers.back()->removeFromParent();
        m_dividers.pop_back();
    }
    while (numDividers() < count)
        m_dividers.push_back(runtime::make<Divider>(this, numDividers()));

    const QRectF inner = QRectF(0, 0, width, height).marginsRemoved(padding());
    const QSizeF size = oriented(gap(), across(inner.size()));
    for (int index = 0; index < count; ++index) {
        const auto& divider = m_dividers[index];
        // Goes directly above the topmost content, so that the part of its reach that overlaps the
        // neighbours is not covered by them. The loop runs only with two or more children, so
        // there is a last one.
        if (divider->parent() != this)
            addChildAt(divider, getChildIndex(contents().back()) + 1);
        const UIComponent* before = contentAt(index);
        divider->setActualSize(size.width(), size.height());
        if (direction() == Qt::Horizontal)
            divider->move(before->x() + before->width(), inner.top());
        else
            divider->move(inner.left(), before->y() + before->height());
    }
}

// Both neighbours must exist. With lengths of 100 and 200 and a second minimum of 50, a request
// for 280 is cut to 250. The first minimum is applied last and wins when the two cannot both be
// met.
double DividedBox::allowedLength(int index, double length) const
{
    const UIComponent* first = contentAt(index);
    const UIComponent* second = contentAt(index + 1);
    const double shared = along(first->size()) + along(second->size());
    const double longest = shared - along({second->minWidth(), second->minHeight()});
    return std::max(along({first->minWidth(), first->minHeight()}), std::min(length, longest));
}

void DividedBox::resizeNeighbours(int index, double length)
{
    UIComponent* first = contentAt(index);
    UIComponent* second = contentAt(index + 1);
    // Taken before either size is set, so that the sum stays the same: 100 and 200 with a new
    // length of 130 leave 170.
    const double rest = std::max(0.0, along(first->size()) + along(second->size()) - length);
    if (direction() == Qt::Horizontal) {
        first->setWidth(length);
        second->setWidth(rest);
    } else {
        first->setHeight(length);
        second->setHeight(rest);
    }
}

} // namespace components
