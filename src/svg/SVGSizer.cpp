/*
 * Computes the matrix that takes an element from its last layout to the next when its container is
 * resized. computeSize() keeps the first rectangle and container size, layOut() maps that start to
 * the new size on each axis, and stepBetween() takes out the mapping already applied. The caller
 * has to apply each returned step, because the next one builds on it.
 */
#include "svg/SVGSizer.h"

#include "svg/SVGSVGElement.h"

#include <cmath>

namespace dravlo::svg {
namespace {

/// Geometry scaled by zero could never be scaled back. This is too small to see and large enough to undo.
constexpr double smallestScale = 1.0 / (1 << 18);

/// One axis of an element and its container, as they were at the first sizing.
struct Axis {
    double start;
    double extent;
    double container;
    bool lockedToStart;
    bool lockedToEnd;
    bool centred;
};

double ratio(double dividend, double divisor)
{
    return divisor == 0 ? 1 : dividend / divisor;
}

double undoable(double scale)
{
    return std::abs(scale) < smallestScale ? smallestScale : scale;
}

SVGSizer::AxisMap layOut(const Axis& axis, double size, bool hasLocks)
{
    const double growth = ratio(size, axis.container);
    const double endMargin = axis.container - axis.start - axis.extent;
    if (!hasLocks)
        return {undoable(growth), 0};
    if (axis.lockedToStart && axis.lockedToEnd) {
        // Start 10, extent 80 and container 100 leave an end margin of 10. At size 200 the stretch
        // is 180 / 80 = 2.25 and the offset -12.5, so the edges land on 10 and 190.
        const double stretch = ratio(size - axis.start - endMargin, axis.extent);
        // The container is now smaller than both margins together; a negative stretch would mirror
        // the part, so it scales with the container instead.
        if (stretch < 0)
            return {undoable(growth), 0};
        return {undoable(stretch), axis.start * (1 - undoable(stretch))};
    }
    if (axis.lockedToStart)
        return {};
    if (axis.lockedToEnd)
        return {1, size - axis.container};
    if (axis.centred)
        return {1, (size - axis.extent) / 2 - axis.start};
    // Only the other axis has a lock: the size stays and the start moves in proportion, from 10 to
    // 20 when the container doubles.
    return {1, axis.start * (growth - 1)};
}

/// Undoes `last`, then does `next`.
SVGSizer::AxisMap stepBetween(SVGSizer::AxisMap last, SVGSizer::AxisMap next)
{
    const double scale = next.scale / last.scale;
    return {scale, next.offset - last.offset * scale};
}

} // namespace

std::optional<QTransform> SVGSizer::computeSize(const SVGElement& element, double width, double height)
{
    const SVGSVGElement* container = element.svgcontainer();
    if (!container)
        return std::nullopt;
    // The container must still have its old size at the first call, which is why
    // SVGSVGElement::setSize() calls sizing() before resizeView().
    if (!m_originalRect) {
        m_originalRect = element.getRect(container);
        m_originalContainerSize = {container->width(), container->height()};
    }

    const auto& lock = element.style().get<XSVGLock>(StyleProperty::Lock);
    const QRectF& rect = *m_originalRect;
    const Axis horizontal{rect.x(),      rect.width(),   m_originalContainerSize.width(),
                          lock.isLeft(), lock.isRight(), lock.isHCenter()};
    const Axis vertical{rect.y(),     rect.height(),   m_originalContainerSize.height(),
                        lock.isTop(), lock.isBottom(), lock.isVCenter()};
    const AxisMap nextX = layOut(horizontal, width, !lock.isNone());
    const AxisMap nextY = layOut(vertical, height, !lock.isNone());

    const AxisMap stepX = stepBetween(m_lastX, nextX);
    const AxisMap stepY = stepBetween(m_lastY, nextY);
    const QTransform step(stepX.scale, 0, 0, stepY.scale, stepX.offset, stepY.offset);
    if (!runtime::isFinite(step))
        return std::nullopt;
    // Stored only for a step that is handed out, so a rejected one leaves the base unchanged.
    m_lastX = nextX;
    m_lastY = nextY;
    return step;
}

} // namespace dravlo::svg
