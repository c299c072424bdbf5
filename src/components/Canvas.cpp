/*
 * Shows a window onto content that keeps its own coordinates, and scrolls by moving the pane that
 * holds it to the negated scroll position. The setters, the scroll bars and the layout all change
 * the position through scrollTo, which clamps it, moves the pane, informs the bars and dispatches
 * SCROLL. Layout sizes the children, sets the clip, clamps the position again and only then
 * settles the bars, which depend on the maximum and the position.
 */
#include "components/Canvas.h"

#include "components/PropertyTable.h"
#include "components/controls/ScrollBar.h"

#include <algorithm>
#include <cmath>

namespace components {

namespace {

// Any name other than "off" and "on" means Auto.
ScrollPolicy policyFromName(const QString& name)
{
    return name == "off" ? ScrollPolicy::Off : name == "on" ? ScrollPolicy::On : ScrollPolicy::Auto;
}

const char* nameOf(ScrollPolicy policy)
{
    return policy == ScrollPolicy::Off ? "off" : policy == ScrollPolicy::On ? "on" : "auto";
}

// Wraps a getter and a setter so that the policy is read and written by name. The casts are
// unchecked, so such a property belongs only in the table of a Canvas.
Property policyProperty(const char* name, ScrollPolicy (Canvas::*get)() const, void (Canvas::*set)(ScrollPolicy))
{
    return {name, [get](const UIComponent& self) { return nameOf((static_cast<const Canvas&>(self).*get)()); },
            [set](UIComponent& self, const data::Value& value) {
                (static_cast<Canvas&>(self).*set)(policyFromName(value.toString()));
            }};
}

// Written so that NaN fails the comparison and gives 0, as a negative position does.
double within(double position, double maximum)
{
    return position > 0 ? std::min(position, maximum) : 0;
}

} // namespace

/// Holds the content, and tells the canvas when some of it leaves.
class Canvas::Pane final : public runtime::Sprite {
public:
    explicit Pane(Canvas* canvas) : m_canvas(canvas) { setMouseEnabled(false); }

protected:
    // Content has the pane as its display parent, so its removal is noticed here and must be
    // passed on; otherwise the canvas would keep listing a child that has left. The reference is
    // weak because the pane may outlast the canvas.
    void childRemoved(runtime::DisplayObject& child) override
    {
        if (m_canvas)
            m_canvas->childRemoved(child);
    }

private:
    runtime::Weak<Canvas> m_canvas;
};

runtime::DisplayObject& Canvas::contentParent()
{
    if (!m_pane)
        m_pane = runtime::make<Pane>(this);
    // Index 0 keeps the pane below the raw children, scroll bars among them, also when it has to
    // be put back.
    if (m_pane->parent() != this)
        addChildAt(m_pane, 0);
    return *m_pane;
}

void Canvas::setClipContent(bool clip)
{
    m_clipContent = clip;
    invalidateDisplayList();
}

void Canvas::setHorizontalScrollPolicy(ScrollPolicy policy)
{
    if (std::exchange(m_horizontal.policy, policy) != policy)
        invalidateDisplayList();
}

void Canvas::setVerticalScrollPolicy(ScrollPolicy policy)
{
    if (std::exchange(m_vertical.policy, policy) != policy)
        invalidateDisplayList();
}

void Canvas::setScrollPolicy(ScrollPolicy policy)
{
    setHorizontalScrollPolicy(policy);
    setVerticalScrollPolicy(policy);
}

void Canvas::setHorizontalScrollPosition(double position)
{
    scrollTo({position, m_vertical.position});
}

void Canvas::setVerticalScrollPosition(double position)
{
    scrollTo({m_horizontal.position, position});
}

double Canvas::maxHorizontalScrollPosition() const
{
    return std::max(0.0, contentExtent().width() - width());
}

double Canvas::maxVerticalScrollPosition() const
{
    return std::max(0.0, contentExtent().height() - height());
}

// The farthest right and bottom edges of the content, measured from the origin; whatever lies left
// of or above 0 adds nothing. A child at x = 50 that is 100 wide with a scale of 2 reaches 250, so
// a canvas 200 wide scrolls by at most 50. A corner that is not finite is skipped, lest it spoil
// the extent.
QSizeF Canvas::contentExtent() const
{
    QSizeF extent(0, 0);
    for (const UIComponent* child : contents()) {
        // A percent size follows the canvas, so it cannot be what the canvas follows.
        const double width = std::isnan(child->percentWidth()) ? child->explicitOrMeasuredWidth() : child->minWidth();
        const double height =
            std::isnan(child->percentHeight()) ? child->explicitOrMeasuredHeight() : child->minHeight();
        const QPointF corner = child->position() + QPointF(width * child->scaleX(), height * child->scaleY());
        if (runtime::isFinite(corner))
            extent = extent.expandedTo({corner.x(), corner.y()});
    }
    return extent;
}

void Canvas::scrollTo(QPointF position)
{
    position = {within(position.x(), maxHorizontalScrollPosition()), within(position.y(), maxVerticalScrollPosition())};
    if (runtime::samePoint(position, {m_horizontal.position, m_vertical.position}))
        return;
    // Both positions are stored before the bars are told, so a bar that reports the change back
    // meets the early return above instead of starting another round.
    m_horizontal.position = position.x();
    m_vertical.position = position.y();
    contentParent().setPosition(-position);
    for (const Scrolling* scrolling : {&m_horizontal, &m_vertical}) {
        if (scrolling->bar)
            scrolling->bar->setScrollPosition(scrolling->position);
    }
    invalidateDisplayList();
    // Comes last, so that listeners find the pane, the bars and both positions in agreement.
    dispatchEvent(runtime::Event(SCROLL));
}

void Canvas::measure()
{
    const QSizeF extent = contentExtent();
    setMeasuredSize(extent.width(), extent.height());
}

void Canvas::updateDisplayList(double width, double height)
{
    Container::updateDisplayList(width, height);

    // A percentage counts from the child's own position to the far edge: 50 percent at x = 100 in
    // a canvas 400 wide gives 150, not 200.
    const auto length = [](double percent, double room, double wanted, double minimum) {
        return std::isnan(percent) ? wanted : std::max(minimum, room * percent / 100);
    };
    for (int index = 0; index < numContent(); ++index) {
        const auto child = runtime::share(contentAt(index));
        child->setActualSize(
            length(child->percentWidth(), width - child->x(), child->explicitOrMeasuredWidth(), child->minWidth()),
            length(child->percentHeight(), height - child->y(), child->explicitOrMeasuredHeight(), child->minHeight()));
    }

    setClipRect(m_clipContent ? runtime::Bounds(QRectF(0, 0, width, height)) : std::nullopt);
    // Looks redundant, but clamps the old position again, since the content or the canvas may have
    // shrunk since it was set.
    scrollTo({m_horizontal.position, m_vertical.position});
    updateScrollBar(m_horizontal, Qt::Horizontal, maxHorizontalScrollPosition());
    updateScrollBar(m_vertical, Qt::Vertical, maxVerticalScrollPosition());
}

// On shows the bar even with nothing to scroll; Auto needs both clipping and content that reaches
// beyond the canvas.
void Canvas::updateScrollBar(Scrolling& scrolling, Qt::Orientation orientation, double maxPosition)
{
    const bool wanted = scrolling.policy == ScrollPolicy::On
                        || (scrolling.policy == ScrollPolicy::Auto && m_clipContent && maxPosition > 0);
    if (!wanted) {
        if (const auto bar = std::exchange(scrolling.bar, nullptr))
            bar->removeFromParent();
        return;
    }

    if (!scrolling.bar) {
        scrolling.bar = runtime::make<ScrollBar>(orientation);
        // The listener captures the plain pointer; a shared one, stored in the bar's own listener,
        // would keep the bar alive for good.
        scrolling.bar->addEventListener(runtime::Event::CHANGE, this, [this, orientation, bar = scrolling.bar.get()] {
            if (orientation == Qt::Horizontal)
                setHorizontalScrollPosition(bar->scrollPosition());
            else
                setVerticalScrollPosition(bar->scrollPosition());
        });
    }
    if (scrolling.bar->parent() != this)
        addChild(scrolling.bar);
    scrolling.bar->fitTo(QRectF(QPointF(), size()), maxPosition);
    scrolling.bar->setScrollPosition(scrolling.position);
}

const PropertyTable& Canvas::propertyTable() const
{
    // Built on the first call and shared by all canvases; names not found here are left to the
    // Container table it links to.
    static const PropertyTable table(
        &Container::propertyTable(),
        {
            policyProperty("horizontalScrollPolicy", &Canvas::horizontalScrollPolicy,
                           &Canvas::setHorizontalScrollPolicy),
            policyProperty("verticalScrollPolicy", &Canvas::verticalScrollPolicy, &Canvas::setVerticalScrollPolicy),
        });
    return table;
}

} // namespace components
