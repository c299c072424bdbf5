/*
 * Keeps the display tree and the state of its nodes: their order, their placement and their looks.
 * A setter that finds a change stores it and calls `invalidate`, which marks the node and its
 * ancestors stale until the measuring methods are next asked. A node's matrix places it; scale and
 * angles are read from that matrix until one of their setters keeps them apart, and are then
 * composed into it. Adding and removing send events midway, so both look at the child's parent
 * again before they go on.
 */
#include "runtime/display/DisplayObject.h"

#include "runtime/display/Effects.h"
#include "runtime/display/Stage.h"

#include <QScopeGuard>
#include <QVarLengthArray>
#include <QtMath>

#include <stdexcept>
#include <utility>

namespace runtime {
namespace {

/// Exact for right angles, so that a node turned by one stays on whole pixels.
QPointF direction(double degrees)
{
    // The first row holds the cosine and the sine. `QTransform` knows the right angles: 90 gives
    // (0, 1), where a cosine taken in radians would leave about 6e-17.
    const QTransform turn = QTransform().rotate(degrees);
    return {turn.m11(), turn.m12()};
}

std::size_t nextRevision()
{
    // One counter serves all nodes, so no two contents share a revision, which the default
    // `contentFingerprint` relies on.
    static std::size_t last = 0;
    return ++last;
}

} // namespace

DisplayObject::DisplayObject() : m_contentRevision(nextRevision()) {}

DisplayObject::~DisplayObject()
{
    // Another node may come to stand where this one stood.
    ++s_changes;
    // Children that others still hold outlive this node. The list their slots refer to goes with
    // `m_rare`, so the slots are cleared too.
    for (const auto& child : m_children) {
        child->m_parent = nullptr;
        child->m_staleSlot = -1;
    }
    // The mask may live on and points back here with a plain pointer, which `invalidate` would
    // follow.
    if (DisplayObject* const oldMask = mask()) {
        oldMask->m_isMask = false;
        oldMask->m_effects->masked = nullptr;
    }
}

// ---- Tree ----

Stage* DisplayObject::stage() const
{
    const DisplayObject* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root->m_isStage ? static_cast<Stage*>(const_cast<DisplayObject*>(root)) : nullptr;
}

const QString& DisplayObject::name() const
{
    // The caller gets a reference, so nodes without a `Rare` share one string that outlasts the
    // call.
    static const QString none;
    return m_rare ? m_rare->name : none;
}

void DisplayObject::setName(const QString& name)
{
    // A null name on a node without a `Rare` is what `name()` answers already, so nothing is
    // allocated for it.
    if (m_rare || !name.isNull())
        rare().name = name;
}

DisplayObject* DisplayObject::getChildAt(int index) const
{
    return index >= 0 && index < numChildren() ? m_children[index].get() : nullptr;
}

DisplayObject* DisplayObject::getChildByName(const QString& name) const
{
    // The lowest child wins where names repeat. Qt holds a null string equal to an empty one, so
    // an empty `name` finds the first unnamed child.
    for (const auto& child : m_children) {
        if (child->name() == name)
            return child.get();
    }
    return nullptr;
}

int DisplayObject::getChildIndex(const DisplayObject* child) const
{
    // The loop below has no end of its own and relies on this check: a node whose parent is this
    // one is in the list. Of five children, the one at index 3 is found in the second round.
    if (!child || child->m_parent != this)
        return -1;
    // The children in demand are mostly the newest or the oldest, so search from both ends.
    for (int low = 0, high = numChildren() - 1;; ++low, --high) {
        if (m_children[high].get() == child)
            return high;
        if (m_children[low].get() == child)
            return low;
    }
}

bool DisplayObject::contains(const DisplayObject* node) const
{
    // Climbs from `node`, so the cost is its depth and not the size of this tree. Null gives
    // false.
    while (node && node != this)
        node = node->m_parent;
    return node != nullptr;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a reference might be to the old parent's own pointer.
void DisplayObject::addChildAt(std::shared_ptr<DisplayObject> child, int index)
{
    // Tested before anything moves, so a throw leaves both trees as they were. `contains` is true
    // of the node itself too.
    if (!child || child->contains(this))
        throw std::invalid_argument("A node cannot hold nothing, itself or one of its ancestors");
    // Within one parent this is a change of order, without `ADDED` or `REMOVED`. With three
    // children, `addChild` passes 3, which is clamped to 2, the top.
    if (child->m_parent == this) {
        setChildIndex(child.get(), index);
        return;
    }
    const auto pinned = pin();
    child->removeFromParent();
    // This goes straight to `detach`, which sends no events, so listeners cannot keep the child
    // moving from parent to parent.
    if (child->m_parent) // A listener has given it a new one.
        child->m_parent->detach(*child);

    // Most parents hold one child or two: room for two at once spares the second of them a move of the list.
    if (m_children.capacity() == 0)
        m_children.reserve(2);
    // Clamped only now, since listeners may have changed the number of children. With two left, 5
    // becomes 2 and -1 becomes 0.
    m_children.insert(m_children.begin() + std::clamp(index, 0, numChildren()), child);
    child->m_parent = this;
    // `announceStage` stops at a node without this flag, so the new ancestors need it as soon as
    // something in the child's subtree has it.
    if (child->m_hearsStage)
        hearStage();
    // The child's own boxes do not depend on its parent, so its pixels are enough; the climb marks
    // the geometry of the new ancestors.
    child->invalidate(Pixels);

    child->parentChanged();
    childAdded(*child);
    child->notify(Event::ADDED);
    // A listener for `ADDED` may have taken the child away again, and it is then not this call's
    // to announce.
    if (child->m_parent == this && stage())
        child->announceStage(true);
}

void DisplayObject::setChildIndex(DisplayObject* child, int index)
{
    const int from = getChildIndex(child);
    if (from < 0)
        return;
    const int to = std::clamp(index, 0, numChildren() - 1);
    if (from == to)
        return;
    // Rotating the span between the two places shifts the siblings by one and keeps their order.
    // In A B C D, moving 1 to 3 gives A C D B, and 3 to 1 gives A D B C.
    const auto first = m_children.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    // The siblings keep their order among themselves, so what is seen can change only where this
    // child lies.
    child->invalidate(Pixels);
    childOrderChanged();
}

std::shared_ptr<DisplayObject> DisplayObject::removeChild(DisplayObject* child)
{
    if (!child || child->m_parent != this)
        return nullptr;
    const auto pinned = pin();
    // Taken before `detach` erases the list's pointer, which may be the last: the child is still
    // needed by the hooks there and is handed back.
    auto removed = share(child);
    // A listener may remove the same child again. That inner call finds the flag set, skips the
    // events and detaches at once; the check of the parent further down then leaves the outer call
    // nothing to do.
    if (!child->m_isLeaving) {
        child->m_isLeaving = true;
        // A guard clears the flag, so that it does not stay set when a listener throws.
        const auto done = qScopeGuard([&] { child->m_isLeaving = false; });
        child->notify(Event::REMOVED);
        if (child->m_parent == this && stage())
            child->announceStage(false);
    }
    if (child->m_parent == this)
        detach(*child);
    return removed;
}

void DisplayObject::removeAllChildren()
{
    // Listeners may change the list, so a copy is walked. A child that has gone meanwhile is
    // turned down by `removeChild`, and one added meanwhile stays.
    const Children leaving = m_children;
    for (auto child = leaving.rbegin(); child != leaving.rend(); ++child)
        removeChild(child->get());
}

void DisplayObject::detach(DisplayObject& child)
{
    // Must come before the parent is cleared, as `getChildIndex` answers -1 for a node of another
    // parent.
    m_children.erase(m_children.begin() + getChildIndex(&child));
    child.m_parent = nullptr;
    // The last entry fills the gap, so no others move: taking A out of A B C leaves C B, with C's
    // slot now 0. The child's slot is cleared last because the child may itself be the last entry.
    if (child.m_staleSlot >= 0) {
        std::vector<DisplayObject*>& listed = m_rare->staleChildren;
        listed[child.m_staleSlot] = listed.back();
        listed.back()->m_staleSlot = child.m_staleSlot;
        listed.pop_back();
        child.m_staleSlot = -1;
    }
    // The place where the last frame showed the child must be painted again. Exchanging it for an
    // empty box keeps the child from taking this area along to its next parent.
    if (const QRectF shown = std::exchange(child.m_shownBounds, {}); !shown.isNull() || m_rare)
        rare().vacated |= shown;
    invalidate(Geometry | PixelsBeneath);
    child.parentChanged();
    childRemoved(child);
}

void DisplayObject::hearStage()
{
    // Stopping at the first node that has the flag is enough, since whatever set it there went on
    // to the root and `addChildAt` carries it to new ancestors.
    for (DisplayObject* node = this; node && !node->m_hearsStage; node = node->m_parent)
        node->m_hearsStage = true;
}

void DisplayObject::listenerAdded(std::string_view type)
{
    if (type == Event::ADDED_TO_STAGE || type == Event::REMOVED_FROM_STAGE)
        hearStage();
}

void DisplayObject::announceStage(bool isAdded)
{
    // The flag spreads upwards, so a node without it has nobody beneath who asked, and the whole
    // subtree is passed over.
    if (!m_hearsStage)
        return;
    // Taken first: a child that a hook or listener adds is told by that addition. Most nodes have a child or two, so
    // the copy stays off the heap.
    const QVarLengthArray<std::shared_ptr<DisplayObject>, 4> toTell(m_children.begin(), m_children.end());
    if (isAdded)
        addedToStage();
    else
        removedFromStage();
    notify(isAdded ? Event::ADDED_TO_STAGE : Event::REMOVED_FROM_STAGE);
    for (const auto& child : toTell) {
        if (child->m_parent == this)
            child->announceStage(isAdded);
    }
}

// ---- Placement ----

void DisplayObject::setX(double x)
{
    // The kept placement holds scale and angles but no position, so a move leaves it valid.
    if (x != this->x())
        place({m_matrix.m11(), m_matrix.m12(), m_matrix.m21(), m_matrix.m22(), x, y()});
}

void DisplayObject::setY(double y)
{
    if (y != this->y())
        place({m_matrix.m11(), m_matrix.m12(), m_matrix.m21(), m_matrix.m22(), x(), y});
}

void DisplayObject::setPosition(QPointF position)
{
    setX(position.x());
    setY(position.y());
}

namespace {

/// Whether a setter would store the same number: also tells 0 from -0.
bool isSame(double kept, double given)
{
    return kept == given && std::signbit(kept) == std::signbit(given);
}

/// A matrix that flips the picture has its y axis turned the other way.
double mirrorOf(const QTransform& matrix)
{
    // Compares the two products of the determinant. A matrix with a determinant of 0 counts as not
    // flipped.
    return matrix.m11() * matrix.m22() < matrix.m12() * matrix.m21() ? -1 : 1;
}

double scaleXOf(const QTransform& matrix)
{
    return std::hypot(matrix.m11(), matrix.m12());
}

double scaleYOf(const QTransform& matrix)
{
    return mirrorOf(matrix) * std::hypot(matrix.m21(), matrix.m22());
}

} // namespace

// The scales are asked for far more often than the angles, which cost two arc tangents.
double DisplayObject::scaleX() const
{
    // A kept scale comes back as it was set. Read from the matrix, a `scaleX` of -1 would come
    // back as 1, with the flip put into `scaleY` and the rotation.
    return m_rare && m_rare->placement ? m_rare->placement->scaleX : scaleXOf(m_matrix);
}

double DisplayObject::scaleY() const
{
    return m_rare && m_rare->placement ? m_rare->placement->scaleY : scaleYOf(m_matrix);
}

DisplayObject::Placement DisplayObject::placement() const
{
    if (m_rare && m_rare->placement)
        return *m_rare->placement;
    const QTransform& matrix = m_matrix;
    // A flip is put down to the y axis: the matrix -1, 0, 0, 1 reads as `scaleX` 1, `scaleY` -1,
    // rotation 180 and skew 0, which compose to the same matrix.
    const double mirror = mirrorOf(matrix);
    Placement read;
    read.scaleX = scaleXOf(matrix);
    read.scaleY = scaleYOf(matrix);
    read.rotation = qRadiansToDegrees(std::atan2(matrix.m12(), matrix.m11()));
    read.skew = qRadiansToDegrees(std::atan2(-mirror * matrix.m21(), mirror * matrix.m22())) - read.rotation;
    // The skew has the rotation taken from it, so a NaN in either angle shows here.
    if (!std::isfinite(read.skew))
        read.rotation = read.skew = 0;
    return read;
}

DisplayObject::Placement& DisplayObject::ownPlacement()
{
    if (!m_rare || !m_rare->placement) {
        // All parts are read before one is changed, so turning a node placed by `setMatrix` keeps
        // its scales and skew.
        const Placement read = placement();
        rare().placement = read;
    }
    return *m_rare->placement;
}

void DisplayObject::setScaleX(double scale)
{
    // The first test decides whether the number is stored, the second whether the matrix changes.
    // Going from 0 to -0 stores the sign but composes nothing, as the two compare equal.
    if (!isSame(scaleX(), scale) && std::exchange(ownPlacement().scaleX, scale) != scale)
        composeMatrix();
}

void DisplayObject::setScaleY(double scale)
{
    if (!isSame(scaleY(), scale) && std::exchange(ownPlacement().scaleY, scale) != scale)
        composeMatrix();
}

void DisplayObject::setScale(double scale)
{
    setScaleX(scale);
    setScaleY(scale);
}

// The short cut leaves out a sine of -0, for which the arc tangent gives -0 and not 0.
double DisplayObject::rotation() const
{
    // Most nodes are not turned, and their angle needs no arc tangent: it is the one that the matrix reads as.
    if (!(m_rare && m_rare->placement) && m_matrix.m12() == 0 && !std::signbit(m_matrix.m12()) && m_matrix.m11() > 0)
        return 0;
    return placement().rotation;
}

// `std::remainder` brings larger angles into range, ties going to the even multiple: 270 is kept
// as -90, 180 as 180 and 540 as -180. An angle that is not finite becomes 0.
void DisplayObject::setRotation(double degrees)
{
    // The remainder of an angle already in range is the angle itself.
    const double rotation = !std::isfinite(degrees)   ? 0
                            : std::abs(degrees) < 180 ? degrees
                                                      : std::remainder(degrees, 360);
    if (!isSame(this->rotation(), rotation) && std::exchange(ownPlacement().rotation, rotation) != rotation)
        composeMatrix();
}

void DisplayObject::setMatrix(const QTransform& matrix)
{
    if (matrix == m_matrix)
        return;
    // The placement is read from the matrix from now on.
    if (m_rare)
        m_rare->placement.reset();
    place(matrix);
}

void DisplayObject::composeMatrix()
{
    // Needs a kept placement; the setters that call this have made one through `ownPlacement`.
    const Placement& placement = *m_rare->placement;
    const QPointF xAxis = direction(placement.rotation) * placement.scaleX;
    // This is the y axis before its quarter turn, which the swap and the minus sign below add.
    // Rotation 90 with scales 2 and 3 gives 0, 2, -3, 0.
    const QPointF yAxis = direction(placement.rotation + placement.skew) * placement.scaleY;
    place({xAxis.x(), xAxis.y(), -yAxis.y(), yAxis.x(), x(), y()});
}

void DisplayObject::place(const QTransform& matrix)
{
    m_matrix = matrix;
    // The boxes of `localBounds` are in the node's own coordinates, so they outlast a new matrix.
    invalidate(PaintBounds | Pixels);
}

double DisplayObject::width() const
{
    return boundsUnder(m_matrix, true).value_or(QRectF()).width();
}

double DisplayObject::height() const
{
    return boundsUnder(m_matrix, true).value_or(QRectF()).height();
}

void DisplayObject::setWidth(double width)
{
    // The scale is worked out from the unscaled box: content 50 wide given a width of 100 gets
    // `scaleX` 2, whatever it had before. Without a width there is nothing to scale, and the
    // division would be by zero.
    if (const Bounds natural = localBounds(true); natural && natural->width() > 0)
        setScaleX(width / natural->width());
}

void DisplayObject::setHeight(double height)
{
    if (const Bounds natural = localBounds(true); natural && natural->height() > 0)
        setScaleY(height / natural->height());
}

// ---- Looks ----

void DisplayObject::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    // Changes to a hidden node go unnoticed, so the node is visible while this one is noted.
    m_visible = true;
    invalidate(PaintBounds | Pixels);
    m_visible = visible;
}

bool DisplayObject::isShown() const
{
    // The climb ends at a hidden node or at the root. The stage flag is tested before the cast,
    // which is valid for a `Stage` alone.
    const DisplayObject* node = this;
    while (node->m_visible && node->m_parent)
        node = node->m_parent;
    return node->m_visible && node->m_isStage && static_cast<const Stage*>(node)->isOnScreen();
}

void DisplayObject::setAlpha(double alpha)
{
    if (std::exchange(m_alpha, alpha) != alpha)
        invalidate(Pixels);
}

const Filters& DisplayObject::filters() const
{
    static const Filters none;
    return m_effects ? m_effects->filters : none;
}

void DisplayObject::setFilters(Filters filters)
{
    if (filters == this->filters())
        return;
    effects().filters = std::move(filters);
    // The kept print covers filters and colour transform together, so a change to either drops it.
    m_effects->layerFiltersPrint.reset();
    invalidateLayer();
}

const ColorTransform& DisplayObject::colorTransform() const
{
    static const ColorTransform identity;
    return m_effects ? m_effects->colorTransform : identity;
}

void DisplayObject::setColorTransform(const ColorTransform& transform)
{
    if (transform == colorTransform())
        return;
    effects().colorTransform = transform;
    m_effects->layerFiltersPrint.reset();
    invalidateLayer();
}

bool DisplayObject::cacheAsBitmap() const
{
    return m_effects && m_effects->cacheAsBitmap;
}

void DisplayObject::setCacheAsBitmap(bool cache)
{
    if (cache == cacheAsBitmap())
        return;
    effects().cacheAsBitmap = cache;
    invalidateLayer();
}

DisplayObject* DisplayObject::mask() const
{
    return m_effects ? m_effects->mask.get() : nullptr;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask)
{
    if (mask.get() == this->mask())
        return;
    if (mask && mask->contains(this))
        throw std::invalid_argument("A node cannot be masked by itself or by one of its ancestors");
    // A mask serves one node at a time. The parameter keeps it alive while its former node lets go
    // of it.
    if (mask && mask->m_isMask)
        mask->m_effects->masked->setMask(nullptr);

    const auto assign = [](const std::shared_ptr<DisplayObject>& node, DisplayObject* masked) {
        if (!node)
            return;
        // Flag and back pointer are both set before `invalidate`, which follows the pointer
        // wherever the flag is set.
        node->m_isMask = masked != nullptr;
        node->effects().masked = masked;
        node->invalidate(PaintBounds | Pixels);
    };
    // The exchanged pointer lives until the statement ends, so the old mask can be updated even if
    // this node was its last owner.
    assign(std::exchange(effects().mask, std::move(mask)), nullptr);
    assign(m_effects->mask, this);
    // Needed when a mask is taken away: the old one no longer points here, so its own `invalidate`
    // does not reach this node.
    invalidate(Looks | Pixels);
}

Bounds DisplayObject::clipRect() const
{
    return m_effects ? m_effects->clipRect : std::nullopt;
}

void DisplayObject::setClipRect(const Bounds& rect)
{
    if (rect == clipRect())
        return;
    effects().clipRect = rect;
    invalidate(Geometry | Pixels);
}

DisplayObject::Rare& DisplayObject::rare()
{
    if (!m_rare)
        m_rare = std::make_unique<Rare>();
    return *m_rare;
}

DisplayObject::Effects& DisplayObject::effects()
{
    if (!m_effects)
        m_effects = std::make_unique<Effects>();
    return *m_effects;
}

bool DisplayObject::isLayered() const
{
    // `m_effects` also holds masks and clips, which call for no bitmap by themselves.
    return m_effects
           && (!m_effects->filters.empty() || m_effects->cacheAsBitmap || !m_effects->colorTransform.isIdentity());
}

Filters DisplayObject::layerFilters() const
{
    Filters all = filters();
    // Put first, so that the filters work on the transformed colours. `addLayerFilters` keeps the
    // same order.
    if (!colorTransform().isIdentity())
        all.insert(all.begin(), colorTransform().toFilter());
    return all;
}

// ---- Invalidation ----

void DisplayObject::invalidateContent()
{
    m_contentRevision = nextRevision();
    invalidate(Geometry | Pixels);
}

void DisplayObject::invalidateLayer()
{
    // Callers have gone through `effects()`, so `m_effects` exists. A node that no longer needs a
    // bitmap gives it up.
    if (!isLayered())
        m_effects->layer.reset();
    invalidate(PaintBounds | Pixels);
}

void DisplayObject::listStaleChild(DisplayObject& child)
{
    if (!m_listsStaleChildren || child.m_staleSlot >= 0 || (child.m_stale & (Pixels | PixelsBeneath)) == 0)
        return;
    std::vector<DisplayObject*>& listed = rare().staleChildren;
    child.m_staleSlot = std::int32_t(listed.size());
    listed.push_back(&child);
}

// The node gets the marks it was called with, its ancestors get `Geometry`, and `PixelsBeneath` as
// long as no node below them on the path is hidden. Moving a shape in a hidden sprite marks the
// sprite's parent with `Geometry` alone, and the stage notes no damage.
void DisplayObject::invalidate(std::uint8_t stale)
{
    ++s_changes;
    bool isNoticeable = true;
    for (DisplayObject* node = this; node; node = node->m_parent) {
        node->m_stale |= stale;
        if (node->m_parent && node->m_parent->m_listsStaleChildren)
            node->m_parent->listStaleChild(*node);
        if (node->m_isMask) {
            // A mask is not painted itself, so a change in it shows in the node it masks, which
            // must be painted again whole.
            DisplayObject& masked = *node->m_effects->masked;
            masked.m_stale |= Looks | Pixels;
            if (masked.m_parent && masked.m_parent->m_listsStaleChildren)
                masked.m_parent->listStaleChild(masked);
            // Where the mask lies beneath the node it masks, this loop reaches that node's
            // ancestors anyway. Elsewhere they need a climb of their own.
            if (!masked.contains(node) && masked.m_parent)
                masked.m_parent->invalidate(Looks | PixelsBeneath);
        }
        isNoticeable = isNoticeable && node->m_visible;
        if (node->m_isStage && isNoticeable)
            static_cast<Stage*>(node)->noteDamage();
        // Hidden nodes still count in `getBounds`, so the boxes above go stale even when nothing
        // seen has changed.
        stale = isNoticeable ? Geometry | PixelsBeneath : Geometry;
    }
}

} // namespace runtime
