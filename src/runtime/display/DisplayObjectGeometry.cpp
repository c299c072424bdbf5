// The measuring half of DisplayObject: coordinates, bounds, hit tests and what the renderer needs to know.

#include "runtime/display/DisplayObject.h"

#include "runtime/display/Effects.h"
#include "runtime/display/FilterPainting.h"
#include "runtime/display/Fingerprint.h"
#include "runtime/display/Stage.h"

namespace runtime {
namespace {

/// Unlike `QTransform`'s own mapping and product, these take no short cuts for matrices that are nearly special.
QPointF mapPoint(const QTransform& m, QPointF p)
{
    return {m.m11() * p.x() + m.m21() * p.y() + m.dx(), m.m12() * p.x() + m.m22() * p.y() + m.dy()};
}

std::optional<QPointF> unmapPoint(const QTransform& m, QPointF p)
{
    const double determinant = m.m11() * m.m22() - m.m12() * m.m21();
    const QPointF moved = p - QPointF(m.dx(), m.dy());
    // Divides before the test below: a determinant of 0 yields infinities or NaN here, which are
    // then dropped. With scale 2 and an offset of 10, 30 maps back to 2 * 20 / 4 = 10.
    const QPointF result((m.m22() * moved.x() - m.m21() * moved.y()) / determinant,
                         (m.m11() * moved.y() - m.m12() * moved.x()) / determinant);
    return determinant != 0 && !std::isnan(result.x() + result.y()) ? std::optional(result) : std::nullopt;
}

Bounds mapBounds(const QTransform& matrix, const Bounds& bounds)
{
    if (!bounds)
        return std::nullopt;
    const QRectF mapped = matrix.mapRect(*bounds);
    // A box that is not finite counts as none, so that one such child does not spoil the box of
    // its parent.
    return isFinite(mapped) ? Bounds(mapped) : std::nullopt;
}

Bounds cutTo(const Bounds& bounds, const Bounds& clip)
{
    if (!bounds || !clip)
        return bounds;
    const QRectF cut(QPointF(std::max(bounds->left(), clip->left()), std::max(bounds->top(), clip->top())),
                     QPointF(std::min(bounds->right(), clip->right()), std::min(bounds->bottom(), clip->bottom())));
    // Boxes that just touch still meet: 0 to 10 and 10 to 20 leave a width of 0, while 0 to 10 and
    // 12 to 20 leave -2 and so none. `hitTestPoint` relies on this, as it cuts to a box without
    // size.
    return cut.width() >= 0 && cut.height() >= 0 ? Bounds(cut) : std::nullopt;
}

/// Added to an edge beyond this reach, the bounds of a node's siblings would be lost to rounding, and they with them.
QRectF withinReach(const QRectF& bounds)
{
    // Doubles of this size are still about 0.0001 apart, so ordinary coordinates survive being
    // joined with them.
    constexpr double reach = 1e12;
    return cutTo(bounds, QRectF(-reach, -reach, 2 * reach, 2 * reach)).value_or(QRectF());
}

} // namespace

// ---- Coordinates ----

QTransform DisplayObject::concatenatedMatrix() const
{
    return matrixTo(nullptr);
}

QTransform DisplayObject::matrixTo(const DisplayObject* target) const
{
    // Going only as far as the common ancestor keeps the result exact, and right under an ancestor of scale 0. The
    // deeper of the two first climbs to the other's depth, and then both climb together until they meet: each node on
    // the way is visited once, however deep the tree.
    const auto depthOf = [](const DisplayObject* node) {
        int depth = 0;
        for (; node; node = node->m_parent)
            ++depth;
        return depth;
    };
    const DisplayObject* node = this;
    int depth = depthOf(node);
    int targetDepth = depthOf(target);
    QTransform up;
    QTransform down;
    // Null has depth 0, so for the global space this loop climbs past the root and `down` stays
    // the identity. Nodes of two separate trees meet at null as well.
    for (; depth > targetDepth; --depth, node = node->m_parent)
        up *= node->m_matrix;
    for (; targetDepth > depth; --targetDepth, target = target->m_parent)
        down *= target->m_matrix;
    for (; node != target; node = node->m_parent, target = target->m_parent) {
        up *= node->m_matrix;
        down *= target->m_matrix;
    }
    // Skipping the inverse spares the usual case its rounding. Qt answers the identity for a
    // matrix that has no inverse, and `up` then stands as it is.
    return down.isIdentity() ? up : up * down.inverted();
}

QPointF DisplayObject::localToGlobal(QPointF point) const
{
    for (const DisplayObject* node = this; node; node = node->m_parent)
        point = mapPoint(node->m_matrix, point);
    return point;
}

QPointF DisplayObject::globalToLocal(QPointF point) const
{
    const QPointF inParent = m_parent ? m_parent->globalToLocal(point) : point;
    // A node of scale 0 cannot be mapped back. Taking off its position still gives the caller a
    // point.
    return fromParent(inParent).value_or(inParent - position());
}

std::optional<QPointF> DisplayObject::fromParent(QPointF point) const
{
    return unmapPoint(m_matrix, point);
}

QPointF DisplayObject::mousePosition() const
{
    const Stage* const root = stage();
    return root ? globalToLocal(root->pointer().position()) : QPointF();
}

// ---- Bounds ----

QRectF DisplayObject::getBounds(const DisplayObject* target) const
{
    const QTransform matrix = matrixTo(target);
    return boundsUnder(matrix, true).value_or(QRectF(matrix.dx(), matrix.dy(), 0, 0));
}

QRectF DisplayObject::getRect(const DisplayObject* target) const
{
    const QTransform matrix = matrixTo(target);
    return boundsUnder(matrix, false).value_or(QRectF(matrix.dx(), matrix.dy(), 0, 0));
}

Bounds DisplayObject::boundsUnder(const QTransform& matrix, bool withStrokes) const
{
    // Turning the box of the whole would give a looser box than turning each child's.
    const bool isTurned = matrix.m12() != 0 || matrix.m21() != 0;
    // Two 10 by 10 children in opposite corners of a 100 by 100 area, turned by 45 degrees, may
    // measure about 14 across, where the turned whole measures 141. A clip is upright in the
    // node's own coordinates, so a clipped node is cut there first and mapped as a whole.
    return isTurned && !clipRect() ? measure(matrix, withStrokes) : mapBounds(matrix, localBounds(withStrokes));
}

Bounds DisplayObject::localBounds(bool withStrokes) const
{
    const Stale which = withStrokes ? BoundsWithStrokes : BoundsWithoutStrokes;
    QRectF& kept = m_localBounds[withStrokes ? 0 : 1];
    if (refresh(which)) {
        const Bounds bounds = cutTo(measure({}, withStrokes), clipRect());
        kept = bounds.value_or(QRectF());
        // The flag tells an empty node from one whose box has no size, as both may keep the same
        // rectangle. Each of the two boxes has its own bit and goes stale by itself.
        m_hasBounds = bounds ? m_hasBounds | which : m_hasBounds & ~which;
    }
    return m_hasBounds & which ? Bounds(kept) : std::nullopt;
}

Bounds DisplayObject::measure(const QTransform& matrix, bool withStrokes) const
{
    Bounds bounds = mapBounds(matrix, m_graphics.bounds(withStrokes));
    unite(bounds, mapBounds(matrix, withStrokes ? contentBounds() : contentRect()));
    // Hidden children and masks are measured too, unlike in `localPaintBounds`.
    for (const auto& child : m_children)
        unite(bounds, child->boundsUnder(child->m_matrix * matrix, withStrokes));
    return bounds;
}

QRectF DisplayObject::localPaintBounds() const
{
    Bounds bounds = m_graphics.paintBounds();
    unite(bounds, contentBounds());
    for (const auto& child : m_children) {
        // A child that is not painted answers an empty box at the origin, which must not stretch
        // the union towards it.
        if (const QRectF& childBounds = child->paintBounds(); !childBounds.isEmpty())
            unite(bounds, childBounds);
    }
    return cutTo(bounds, clipRect()).value_or(QRectF());
}

const QRectF& DisplayObject::paintBounds() const
{
    if (refresh(PaintBounds)) {
        // A hidden node or a mask gets an empty box without a look at its subtree. `setVisible`
        // and `setMask` mark this box stale when that changes.
        const Bounds mapped = isPainted() && isFinite(m_matrix) ? mapBounds(m_matrix, localPaintBounds()) : Bounds();
        // Most nodes have no effects, and so no filters to measure.
        const double margin = m_effects ? filterMargin(m_effects->filters) : 0;
        // The margin is added after mapping, so the node's own scale does not enlarge it. An empty
        // box stays empty whatever the filters.
        m_paintBounds = mapped && !mapped->isEmpty() ? withinReach(inflated(*mapped, margin)) : QRectF();
    }
    return m_paintBounds;
}

// ---- Hit tests ----

bool DisplayObject::hitTestPoint(QPointF globalPoint, bool exact) const
{
    if (exact)
        return hitTestLocal(globalToLocal(globalPoint));
    // The point is tested as a box without size, edges included. A NaN would lose every comparison
    // in `cutTo` and leave the bounds whole, hence the test that the point is finite.
    return cutTo(boundsUnder(concatenatedMatrix(), true), QRectF(globalPoint, globalPoint)).has_value()
           && isFinite(globalPoint);
}

bool DisplayObject::hitTestLocal(QPointF point) const
{
    if (!isFinite(point) || !isInsideClip(point))
        return false;
    return hitsOwnPaint(point) || std::any_of(m_children.begin(), m_children.end(), [&](const auto& child) {
               // `paintBounds` is empty for hidden children and masks, so they drop out here, and
               // the others are mapped only when the point is in their box.
               const auto inChild = child->paintBounds().contains(point) ? child->fromParent(point) : std::nullopt;
               return inChild && child->hitTestLocal(*inChild);
           });
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const
{
    const Bounds theirs = other.boundsUnder(other.concatenatedMatrix(), true);
    // `cutTo` takes a missing clip as no cut at all, so an empty `other` has to be ruled out
    // first.
    return theirs && cutTo(boundsUnder(concatenatedMatrix(), true), theirs);
}

bool DisplayObject::isInsideClip(QPointF point) const
{
    if (!m_effects)
        return true;
    // The clip is tested first because the mask's outline is built anew for each test.
    return (!m_effects->clipRect || m_effects->clipRect->contains(point)) && (!mask() || maskOutline().contains(point));
}

bool DisplayObject::hitsOwnPaint(QPointF point) const
{
    if (m_graphics.hitTest(point))
        return true;
    const Bounds content = contentBounds();
    return content && content->contains(point) && hitTestContent(point);
}

// ---- Masks and likeness ----

QTransform DisplayObject::maskMatrix() const
{
    // Expects a mask. One without a parent is placed like a sibling: with the mask at x 30 and
    // this node at x 10, it lies at 20 in this node's coordinates.
    return mask()->m_parent ? mask()->matrixTo(this) : mask()->m_matrix * m_matrix.inverted();
}

QPainterPath DisplayObject::maskOutline() const
{
    const QTransform matrix = maskMatrix();
    // An empty path contains no point, so a mask that cannot be placed leaves nothing to hit.
    return isFinite(matrix) ? matrix.map(mask()->filledOutline()) : QPainterPath();
}

QPainterPath DisplayObject::filledOutline() const
{
    QPainterPath outline = m_graphics.filledOutline();
    // Content has no outline to offer, so its whole box counts as filled.
    if (const Bounds content = contentBounds()) {
        QPainterPath box;
        box.addRect(*content);
        outline = outline.united(box);
    }
    for (const auto& child : m_children) {
        // Asked of the children alone: a mask that is itself hidden still masks.
        if (child->m_visible && isFinite(child->m_matrix))
            outline = outline.united(child->m_matrix.map(child->filledOutline()));
    }
    return outline;
}

void DisplayObject::addLayerFilters(Fingerprint& print) const
{
    if (!m_effects || (colorTransform().isIdentity() && filters().empty()))
        return;
    // Made on demand and kept until `setFilters` or `setColorTransform` drops it.
    if (!m_effects->layerFiltersPrint) {
        Fingerprint filtersPrint;
        if (!colorTransform().isIdentity())
            addFilter(filtersPrint, colorTransform().toFilter());
        addFilters(filtersPrint, filters());
        m_effects->layerFiltersPrint = filtersPrint.value();
    }
    print << *m_effects->layerFiltersPrint;
}

std::size_t DisplayObject::fingerprint() const
{
    // A change in the subtree puts `Looks` on the nodes above it, so without that mark the kept
    // value holds.
    if (!refresh(Looks))
        return m_fingerprint;

    Fingerprint print;
    print << m_graphics.fingerprint();
    if (const Bounds content = contentBounds())
        print << *content << contentFingerprint();
    if (const Bounds clip = clipRect())
        print << *clip;
    if (mask())
        print << mask()->fingerprint() << maskMatrix();
    for (const auto& child : m_children) {
        // Children that paint nothing are left out, so a subtree with a hidden child can match one
        // without it.
        if (child->paintBounds().isEmpty())
            continue;
        // The parent adds its child's placement and alpha. The root's own stay out, so the same
        // drawing in two places has one fingerprint and can share a bitmap.
        print << child->fingerprint() << child->m_matrix << child->m_alpha;
        if (child->isLayered())
            child->addLayerFilters(print);
    }
    return m_fingerprint = print.value();
}

} // namespace runtime
