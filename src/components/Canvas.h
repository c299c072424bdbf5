#pragma once

#include "components/Container.h"

namespace components {

class ScrollBar;

enum class ScrollPolicy { Auto, On, Off };

/// A container whose content stays where it is put, and which clips and scrolls it.
///
/// Content takes its explicit or measured size, or a percentage of the canvas. It lives in an inner pane that moves
/// with the scroll position, so its `parent()` is that pane and its `parentComponent()` the canvas. The canvas measures
/// as far as its content reaches, scale included. Scroll bars lie over the content and take no room.
class Canvas : public Container {
public:
    /// Dispatched whenever a scroll position has changed.
    static constexpr std::string_view SCROLL = "scroll";

    bool clipContent() const { return m_clipContent; }
    void setClipContent(bool clip);

    /// The policies decide about the bars only; the positions work without them.
    ScrollPolicy horizontalScrollPolicy() const { return m_horizontal.policy; }
    ScrollPolicy verticalScrollPolicy() const { return m_vertical.policy; }
    void setHorizontalScrollPolicy(ScrollPolicy policy);
    void setVerticalScrollPolicy(ScrollPolicy policy);
    /// Sets both.
    void setScrollPolicy(ScrollPolicy policy);

    /// Kept between 0 and the maximum.
    double horizontalScrollPosition() const { return m_horizontal.position; }
    double verticalScrollPosition() const { return m_vertical.position; }
    void setHorizontalScrollPosition(double position);
    void setVerticalScrollPosition(double position);
    /// How far the content, as it is now, reaches beyond the canvas.
    double maxHorizontalScrollPosition() const;
    double maxVerticalScrollPosition() const;

    /// Null while the bar is not shown.
    ScrollBar* horizontalScrollBar() const { return m_horizontal.bar.get(); }
    ScrollBar* verticalScrollBar() const { return m_vertical.bar.get(); }

protected:
    runtime::DisplayObject& contentParent() override;
    void measure() override;
    void updateDisplayList(double width, double height) override;
    const PropertyTable& propertyTable() const override;

private:
    class Pane;

    struct Scrolling {
        ScrollPolicy policy = ScrollPolicy::Auto;
        double position = 0;
        std::shared_ptr<ScrollBar> bar;
    };

    QSizeF contentExtent() const;
    void scrollTo(QPointF position);
    void updateScrollBar(Scrolling& scrolling, Qt::Orientation orientation, double maxPosition);

    std::shared_ptr<runtime::Sprite> m_pane;
    Scrolling m_horizontal;
    Scrolling m_vertical;
    bool m_clipContent = true;
};

} // namespace components
