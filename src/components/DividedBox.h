#pragma once

#include "components/Box.h"

namespace components {

/// A box with a divider in each gap, which the user drags to share out the room between the two neighbours.
///
/// Unless some content has a percent size, the last child grows into whatever room is left; that changes its actual
/// size only, and it is never made smaller than it asks to be.
class DividedBox : public Box {
public:
    /// Dispatched when a divider has been let go and its neighbours have their new explicit sizes.
    static constexpr std::string_view DIVIDER_RELEASE = "dividerRelease";

    using Box::Box;

    /// Whether the neighbours follow a divider while it is dragged, or only when it is let go.
    bool liveDragging() const { return m_liveDragging; }
    void setLiveDragging(bool live) { m_liveDragging = live; }

    /// Dividers are raw children. They exist, and fill their gaps, once the box has been laid out.
    int numDividers() const { return static_cast<int>(m_dividers.size()); }
    UIComponent* getDividerAt(int index) const;

protected:
    /// Whether divider `index` takes the pointer at a global point within its reach, a few pixels either side of its
    /// gap; where it does not, the pointer passes on to whatever lies beneath.
    virtual bool dividerTakesPointer(int /*index*/, QPointF /*globalPoint*/) const { return true; }

    void updateDisplayList(double width, double height) override;
    std::vector<double> distribute(double room) const override;

private:
    class Divider;

    /// Moves the border between content `index` and the next, so that the first of them is `length` long.
    void resizeNeighbours(int index, double length);
    /// `length`, limited by the minimum sizes of the two neighbours.
    double allowedLength(int index, double length) const;

    std::vector<std::shared_ptr<UIComponent>> m_dividers;
    bool m_liveDragging = false;
};

class HDividedBox : public DividedBox {
public:
    HDividedBox() : DividedBox(Qt::Horizontal) {}
};

class VDividedBox : public DividedBox {
public:
    VDividedBox() : DividedBox(Qt::Vertical) {}
};

} // namespace components
