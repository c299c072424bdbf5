/*
 * Lays out children in one line, as a row or a column. The arithmetic runs in lengths along and
 * breadths across the direction, and oriented turns a pair of them back into width and height, so
 * one path serves both directions. measure reports what the children ask for; updateDisplayList
 * takes the size actually given, lets distribute share it out, then aligns and places each child.
 * A percent size of NaN means that the child goes by its explicit or measured size.
 */
#include "components/Box.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace components {

namespace {

QSizeF wantedSize(const UIComponent& child)
{
    return {child.explicitOrMeasuredWidth(), child.explicitOrMeasuredHeight()};
}

QSizeF percentSize(const UIComponent& child)
{
    return {child.percentWidth(), child.percentHeight()};
}

QSizeF minSize(const UIComponent& child)
{
    return {child.minWidth(), child.minHeight()};
}

} // namespace

double Box::gap() const
{
    return m_direction == Qt::Horizontal ? styleNumber("horizontalGap", 8) : styleNumber("verticalGap", 6);
}

QMarginsF Box::padding() const
{
    return {styleNumber("paddingLeft"), styleNumber("paddingTop"), styleNumber("paddingRight"),
            styleNumber("paddingBottom")};
}

QSizeF Box::oriented(double along, double across) const
{
    return m_direction == Qt::Horizontal ? QSizeF(along, across) : QSizeF(across, along);
}

// The share of spare room to leave before the content: 0, 0.5 or 1. Unknown names give 0, hence
// left or top.
double Box::alignment(Qt::Orientation axis) const
{
    const QString name = styleText(axis == Qt::Horizontal ? "horizontalAlign" : "verticalAlign");
    if (name == "center" || name == "middle")
        return 0.5;
    return name == "right" || name == "bottom" ? 1 : 0;
}

void Box::measure()
{
    // Without the max, an empty box would count -1 gaps.
    double length = gap() * std::max(0, numContent() - 1);
    double breadth = 0;
    for (const UIComponent* child : contents()) {
        length += along(wantedSize(*child));
        breadth = std::max(breadth, across(wantedSize(*child)));
    }
    const QSizeF measured = oriented(length, breadth).grownBy(padding());
    setMeasuredSize(measured.width(), measured.height());
}

// With a room of 300, a fixed child of 100 and two children of 50 percent, one percent is worth
// min(3, 200 / 100) = 2, so each gets 100. With a single such child it is min(3, 200 / 50) = 3,
// which gives 150 and leaves 50 over.
std::vector<double> Box::distribute(double room) const
{
    double fixed = 0;
    double percents = 0;
    for (const UIComponent* child : contents()) {
        const double percent = along(percentSize(*child));
        if (std::isnan(percent))
            fixed += along(wantedSize(*child));
        else
            percents += percent;
    }
    // Percentages are of the whole room, and shrink together when the fixed children leave less than that.
    const double perPercent = percents > 0 ? std::min(room / 100, (room - fixed) / percents) : 0;

    std::vector<double> lengths;
    for (const UIComponent* child : contents()) {
        const double percent = along(percentSize(*child));
        // Minimum sizes are applied last, so the lengths can add up to more than the room.
        lengths.push_back(std::isnan(percent) ? along(wantedSize(*child))
                                              : std::max(along(minSize(*child)), percent * perPercent));
    }
    return lengths;
}

void Box::updateDisplayList(double width, double height)
{
    Container::updateDisplayList(width, height);

    const QRectF inner = QRectF(0, 0, width, height).marginsRemoved(padding());
    const QSizeF align(alignment(Qt::Horizontal), alignment(Qt::Vertical));
    const double room = along(inner.size()) - gap() * std::max(0, numContent() - 1);
    const std::vector<double> lengths = distribute(room);
    // Only spare room is aligned: 100 left over puts centred content at 50, while content that is
    // too long starts at 0 and overflows the far end.
    double offset = std::max(0.0, room - std::accumulate(lengths.begin(), lengths.end(), 0.0)) * along(align);

    // Listeners to the children's moves may remove content.
    for (int index = 0; index < std::min(numContent(), static_cast<int>(lengths.size())); ++index) {
        const auto child = runtime::share(contentAt(index));
        const double percent = across(percentSize(*child));
        const double breadth = std::isnan(percent)
                                   ? across(wantedSize(*child))
                                   : std::max(across(minSize(*child)), across(inner.size()) * percent / 100);
        const QSizeF size = oriented(lengths[index], breadth);
        const QSizeF place = oriented(offset, std::max(0.0, across(inner.size()) - breadth) * across(align));
        child->setActualSize(size.width(), size.height());
        child->move(inner.left() + place.width(), inner.top() + place.height());
        offset += lengths[index] + gap();
    }
}

} // namespace components
