#pragma once

#include "components/PointerDrag.h"
#include "components/UIComponent.h"

namespace runtime {
class MouseEvent;
}

namespace components {

/// A slim bar that lies over the edge of what it scrolls. Positions are pixels of the scrolled content.
/// It dispatches `Event::CHANGE` when the user has moved it.
class ScrollBar final : public UIComponent {
public:
    static constexpr double thickness = 12;

    explicit ScrollBar(Qt::Orientation orientation) : m_orientation(orientation) {}

    /// Lays the bar along the right or bottom edge of `viewport`, whose content reaches `maxPosition` beyond it.
    /// The bar is hidden while that is nothing.
    void fitTo(const QRectF& viewport, double maxPosition);

    double scrollPosition() const { return m_position; }
    double maxScrollPosition() const { return m_maxPosition; }
    /// Kept between 0 and the maximum. Dispatches nothing.
    void setScrollPosition(double position);

    /// Lets the wheel over `surface`, and a drag on it, move the bar. The click that ends such a drag is swallowed.
    void followGestures(runtime::Sprite& surface);

protected:
    void init() override;
    void updateDisplayList(double width, double height) override;

private:
    double along(QPointF point) const { return m_orientation == Qt::Horizontal ? point.x() : point.y(); }
    double trackLength() const { return along({width(), height()}); }
    double thumbLength() const;
    double thumbStart() const;

    void scrollByUser(double position);
    void pressTrack(runtime::MouseEvent& event);
    void pressSurface(runtime::MouseEvent& event);
    void turnWheel(runtime::MouseEvent& event);

    Qt::Orientation m_orientation;
    double m_position = 0;
    double m_maxPosition = 0;
    PointerDrag m_drag;
    bool m_surfaceDragged = false;
};

} // namespace components
