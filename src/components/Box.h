#pragma once

#include "components/Container.h"

namespace components {

/// A container that stacks its content in a row or a column. It neither clips nor scrolls, and its content are its
/// direct children.
///
/// Styles: paddingLeft, paddingTop, paddingRight, paddingBottom (0), horizontalGap (8), verticalGap (6),
/// horizontalAlign ("left", "center", "right") and verticalAlign ("top", "middle", "bottom").
class Box : public Container {
public:
    explicit Box(Qt::Orientation direction) : m_direction(direction) {}

    Qt::Orientation direction() const { return m_direction; }
    /// The gap style of the box's direction.
    double gap() const;

protected:
    void measure() override;
    void updateDisplayList(double width, double height) override;

    /// The room that the content stays clear of at each edge.
    virtual QMarginsF padding() const;
    /// The length of each content child along the box, when `room` is left for them after padding and gaps.
    virtual std::vector<double> distribute(double room) const;

    double along(QSizeF size) const { return m_direction == Qt::Horizontal ? size.width() : size.height(); }
    double across(QSizeF size) const { return m_direction == Qt::Horizontal ? size.height() : size.width(); }
    QSizeF oriented(double along, double across) const;

private:
    double alignment(Qt::Orientation axis) const;

    Qt::Orientation m_direction;
};

class HBox : public Box {
public:
    HBox() : Box(Qt::Horizontal) {}
};

class VBox : public Box {
public:
    VBox() : Box(Qt::Vertical) {}
};

} // namespace components
