/*
 * Keeps an ordered list of the children that take part in layout, beside the display tree, and
 * draws the background and border. The list holds plain pointers, so it must drop a child whenever
 * the child leaves its display parent; childRemoved does this for every route, removeContent
 * included. An entry in m_contents and the child's m_container are set and cleared together, and
 * each change asks for new measuring and layout through contentChanged.
 */
#include "components/Container.h"

#include "components/controls/Look.h"

#include <algorithm>
#include <stdexcept>

namespace components {

namespace {

// The radius shrinks with the inset, from 8 to 5 for an inset of 3, which keeps inner and outer
// corners concentric. An inset that uses up the box gives an empty path.
QPainterPath outline(const UIComponent& component, double inset)
{
    const QRectF box = runtime::inflated(QRectF(QPointF(), component.size()), -inset);
    const double radius = std::max(0.0, component.styleNumber("cornerRadius") - inset);
    QPainterPath path;
    if (box.isValid())
        path.addRoundedRect(box, radius, radius);
    return path;
}

} // namespace

Container::~Container()
{
    // Children may be held elsewhere and live on, and must not point back to a container that is
    // gone.
    for (UIComponent* child : m_contents)
        child->m_container = nullptr;
}

void Container::addContentAt(std::shared_ptr<UIComponent> child, int index)
{
    // Also refuses an ancestor of this container, which would close a loop in the display tree.
    // Nothing has been changed yet when this throws.
    if (!child || child->contains(this))
        throw std::invalid_argument("A container cannot hold nothing, or itself.");
    child->removeFromParent();

    // Clamped after the removal, because the child may come from this very container: moving one
    // of three children to index 3 finds two left and puts it at 2, the end.
    index = std::clamp(index, 0, numContent());
    runtime::DisplayObject& holder = contentParent();
    // Directly above the preceding content, wherever raw children have shifted that in the display
    // order.
    const int displayIndex = index == 0 ? 0 : holder.getChildIndex(contentAt(index - 1)) + 1;

    // Listed first, because the child creates its own children as soon as it has a parent, and may ask for its place.
    m_contents.insert(m_contents.begin() + index, child.get());
    child->m_container = this;
    holder.addChildAt(std::move(child), displayIndex);
    contentChanged();
}

std::shared_ptr<UIComponent> Container::removeContent(UIComponent* child)
{
    if (contentIndex(child) < 0)
        return nullptr;
    return std::static_pointer_cast<UIComponent>(child->removeFromParent());
}

void Container::removeAllContent()
{
    // Works on a copy, as each removal erases from m_contents. A child that has left in the
    // meantime is simply not found.
    for (UIComponent* child : std::vector(m_contents))
        removeContent(child);
}

UIComponent* Container::contentAt(int index) const
{
    return index >= 0 && index < numContent() ? m_contents[index] : nullptr;
}

int Container::contentIndex(const runtime::DisplayObject* child) const
{
    const auto found = std::find(m_contents.begin(), m_contents.end(), child);
    return found == m_contents.end() ? -1 : static_cast<int>(found - m_contents.begin());
}

void Container::contentChanged()
{
    invalidateSize();
    invalidateDisplayList();
}

void Container::childRemoved(runtime::DisplayObject& child)
{
    const int index = contentIndex(&child);
    if (index < 0)
        return;
    m_contents[index]->m_container = nullptr;
    m_contents.erase(m_contents.begin() + index);
    contentChanged();
}

void Container::updateDisplayList(double /*width*/, double /*height*/)
{
    graphics().clear();
    drawFrame(*this, graphics());
}

double frameThickness(const UIComponent& component)
{
    if (component.styleText("borderStyle", "none") == "none")
        return 0;
    return std::max(0.0, component.styleNumber("borderThickness", 1));
}

void drawFrame(const UIComponent& component, runtime::Graphics& graphics)
{
    if (const data::Value color = component.getStyle("backgroundColor"); !color.isNullish() && color != "") {
        graphics.beginFill(component.styleColor("backgroundColor"), component.styleNumber("backgroundAlpha", 1));
        graphics.drawPath(outline(component, 0));
        graphics.endFill();
    }
    drawBorder(component, graphics);
}

void drawBorder(const UIComponent& component, runtime::Graphics& graphics)
{
    const double thickness = frameThickness(component);
    if (thickness <= 0)
        return;
    // Two outlines in one path fill only the area between them, by the odd-even rule that
    // QPainterPath starts with. Where the border is too thick for an inner outline, as with 6 in a
    // box of 10 by 10, the whole shape is filled.
    QPainterPath ring = outline(component, 0);
    ring.addPath(outline(component, thickness));
    graphics.beginFill(component.styleColor("borderColor", look::border));
    graphics.drawPath(ring);
    graphics.endFill();
}

} // namespace components
