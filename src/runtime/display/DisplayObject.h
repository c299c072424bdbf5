#pragma once

#include "runtime/Geometry.h"
#include "runtime/display/Filters.h"
#include "runtime/display/Graphics.h"
#include "runtime/events/EventDispatcher.h"

#include <QString>

class QPainter;

namespace runtime {

class Fingerprint;
class Sprite;
class Stage;

/// A node of the display tree: a matrix, a drawing of its own, and children that lie on top of it.
///
/// Nodes are made by `make<T>()` and owned by their parent; removal only detaches. Geometry and hit tests are always
/// current, whether or not the node is shown. A plain node takes no input: to the pointer it is part of the nearest
/// `Sprite` above it.
///
/// A node draws through `graphics()`, or overrides `contentBounds` and `paintContent` and calls
/// `invalidateContent` when they would answer differently.
class DisplayObject : public EventDispatcher {
public:
    using Children = std::vector<std::shared_ptr<DisplayObject>>;

    DisplayObject();
    ~DisplayObject() override;

    const QString& name() const;
    void setName(const QString& name);

    // ---- Tree ----

    DisplayObject* parent() const { return m_parent; }
    Stage* stage() const;
    /// The nearest ancestor of class `T`.
    template <class T>
    T* ancestor() const
    {
        for (DisplayObject* node = m_parent; node; node = node->m_parent) {
            if (auto* found = dynamic_cast<T*>(node))
                return found;
        }
        return nullptr;
    }

    /// Bottom to top. Walk a copy where the loop calls out.
    const Children& children() const { return m_children; }
    int numChildren() const { return static_cast<int>(m_children.size()); }
    /// Null when out of range.
    DisplayObject* getChildAt(int index) const;
    DisplayObject* getChildByName(const QString& name) const;
    /// -1 for a node that is not a child.
    int getChildIndex(const DisplayObject* child) const;
    /// Whether `node` is this node or lies beneath it.
    bool contains(const DisplayObject* node) const;

    /// Puts `child` on top, taking it from its old parent, and hands it back:
    /// `auto label = addChild(make<TextField>());`
    template <class T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child)
    {
        addChildAt(child, numChildren());
        return child;
    }
    /// The index is clamped. Throws `std::invalid_argument` for null and for a node that contains this one.
    void addChildAt(std::shared_ptr<DisplayObject> child, int index);
    void setChildIndex(DisplayObject* child, int index);
    /// Answers the removed node, or null when it was not a child.
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index) { return removeChild(getChildAt(index)); }
    void removeAllChildren();
    std::shared_ptr<DisplayObject> removeFromParent() { return m_parent ? m_parent->removeChild(this) : nullptr; }

    // ---- Placement, in the parent's coordinates. Values that are not finite are kept, and nothing is drawn. ----

    double x() const { return m_matrix.dx(); }
    double y() const { return m_matrix.dy(); }
    QPointF position() const { return {x(), y()}; }
    virtual void setX(double x);
    virtual void setY(double y);
    /// `setX`, then `setY`.
    void setPosition(QPointF position);

    double scaleX() const;
    double scaleY() const;
    virtual void setScaleX(double scale);
    virtual void setScaleY(double scale);
    void setScale(double scale);

    /// Degrees clockwise, from -180 to 180.
    double rotation() const;
    virtual void setRotation(double degrees);

    const QTransform& matrix() const { return m_matrix; }
    /// Sets position, scale and rotation at once, without going through their setters.
    void setMatrix(const QTransform& matrix);

    /// The size of `getBounds(parent())`. Setting it scales the node; components give it another meaning.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double width);
    virtual void setHeight(double height);

    // ---- Coordinates. "Global" is the stage, or the space around the root of a tree that is on none. ----

    QTransform concatenatedMatrix() const;
    /// From this node's coordinates to those of `target`; null means global.
    QTransform matrixTo(const DisplayObject* target) const;
    QPointF localToGlobal(QPointF point) const;
    QPointF globalToLocal(QPointF point) const;
    /// Where the pointer is, in this node's coordinates.
    QPointF mousePosition() const;

    /// The box around what this node and its descendants draw, hidden ones too, in the coordinates of `target`
    /// (null means global). Filters and masks do not count. An empty node gives an empty box at its origin.
    QRectF getBounds(const DisplayObject* target) const;
    /// `getBounds` without the thickness of lines.
    QRectF getRect(const DisplayObject* target) const;
    /// The same box under any matrix; none for an empty node.
    Bounds boundsUnder(const QTransform& matrix, bool withStrokes) const;

    /// Whether a global point lies on the node's shapes (`exact`) or in its box. Paint of alpha 0 counts, and the node
    /// itself may be hidden; its hidden descendants do not count for the exact test.
    bool hitTestPoint(QPointF globalPoint, bool exact = false) const;
    /// The exact test for a point in the node's own coordinates.
    bool hitTestLocal(QPointF point) const;
    /// Whether the global boxes of the two nodes meet.
    bool hitTestObject(const DisplayObject& other) const;

    // ---- Looks ----

    Graphics& graphics() { return m_graphics; }
    const Graphics& graphics() const { return m_graphics; }

    bool visible() const { return m_visible; }
    virtual void setVisible(bool visible);
    /// Whether the node and all its ancestors are visible, on a stage that is on screen. Work that only changes what
    /// is seen, such as the next frame of an animation, can wait while it is not.
    bool isShown() const;

    /// Multiplies into each primitive beneath the node.
    double alpha() const { return m_alpha; }
    virtual void setAlpha(double alpha);

    /// A filtered node is painted through a bitmap, which nodes that look the same share.
    const Filters& filters() const;
    void setFilters(Filters filters);
    const ColorTransform& colorTransform() const;
    void setColorTransform(const ColorTransform& transform);
    /// Paints through a shared bitmap without filters too. Worth it for a small drawing that is shown many times.
    bool cacheAsBitmap() const;
    void setCacheAsBitmap(bool cache);

    /// Shows and hits the node only inside the fills of `mask`, which is then not drawn itself. The mask is placed by
    /// its own parent, or by this node's parent when it has none.
    DisplayObject* mask() const;
    void setMask(std::shared_ptr<DisplayObject> mask);
    /// Cuts painting, hits and bounds to a rectangle in the node's own coordinates. Cheaper than a mask.
    Bounds clipRect() const;
    void setClipRect(const Bounds& rect);

protected:
    /// The second half of construction: the node is now shared, and virtual calls reach the final class.
    virtual void init() {}

    /// Called after the tree has changed, before the events that tell of it.
    virtual void childAdded(DisplayObject& /*child*/) {}
    virtual void childRemoved(DisplayObject& /*child*/) {}
    virtual void childOrderChanged() {}
    virtual void parentChanged() {}
    /// Called only on nodes that asked with `hearStage`, or that listen for the events that tell of the stage.
    virtual void addedToStage() {}
    /// Called while the node is still on the stage.
    virtual void removedFromStage() {}
    /// A node that overrides `addedToStage` or `removedFromStage` calls this as it is made. The nodes of a tree that
    /// comes onto the stage or leaves it are told only where one of them has asked: most never do.
    void hearStage();
    void listenerAdded(std::string_view type) override;

    /// The box, in the node's coordinates, that `paintContent` stays inside.
    virtual Bounds contentBounds() const { return std::nullopt; }
    /// The same box without the thickness of lines, for `getRect`.
    virtual Bounds contentRect() const { return contentBounds(); }
    /// Paints between `graphics()` and the children. Matrix, opacity and clip are set, and are restored afterwards.
    /// It must not change the tree.
    virtual void paintContent(QPainter& /*painter*/) const {}
    /// Whether `paintContent` would paint anything. A node whose content is only a box to measure says not, and the
    /// painter's state is then neither set nor kept for it.
    virtual bool paintsContent() const { return true; }
    /// Whether `paintContent` sets the pen for all that it draws, needs no brush, and leaves the painter as it found
    /// it but for the pen. Such content is painted without the cost of keeping and restoring the painter's state.
    virtual bool paintsWithOwnPen() const { return false; }
    /// For a point inside `contentBounds`.
    virtual bool hitTestContent(QPointF /*point*/) const { return true; }
    /// Equal for contents that look the same, so that filtered nodes can share their bitmap.
    /// By default every state of every node is taken to be different.
    virtual std::size_t contentFingerprint() const { return m_contentRevision; }
    void invalidateContent();

    EventDispatcher* eventParent() const override { return m_parent; }

private:
    template <class T, class... Arguments>
    friend std::shared_ptr<T> make(Arguments&&... arguments);
    friend class Graphics;
    friend class Renderer;
    friend class Sprite;
    friend class Stage;

    struct Effects;
    struct Rare;

    /// Scale, rotation and skew, which the setters compose into the matrix.
    struct Placement {
        double scaleX = 1;
        double scaleY = 1;
        double rotation = 0;
        /// How far the y axis is turned beyond the x axis's rotation, in degrees.
        double skew = 0;
    };

    /// What a change has made out of date.
    enum Stale : std::uint8_t {
        BoundsWithStrokes = 1,
        BoundsWithoutStrokes = 2,
        PaintBounds = 4,
        Looks = 8,
        Pixels = 16,        ///< The node's whole area must be painted again.
        PixelsBeneath = 32, ///< Some descendant's must.
        Geometry = BoundsWithStrokes | BoundsWithoutStrokes | PaintBounds | Looks,
    };

    void invalidate(std::uint8_t stale);
    void invalidateLayer();
    /// Counts what could make the same `invalidate` do more than it did: every call of it, every stale mark brought
    /// up to date, every damage taken and every node that ends. Calls with no count between them mark nothing new.
    static std::uint64_t changes() { return s_changes; }
    /// Whether `what` was out of date; the caller brings it up to date.
    bool refresh(Stale what) const
    {
        // Asked of every node that a frame walks past, and mostly current: a write would dirty its memory every time.
        if ((m_stale & what) == 0)
            return false;
        m_stale &= ~what;
        ++s_changes;
        return true;
    }
    void place(const QTransform& matrix);
    void notify(std::string_view type)
    {
        if (hasEventListener(type))
            dispatchEvent(Event(type));
    }
    void composeMatrix();
    void detach(DisplayObject& child);
    /// Lists the child among the stale ones if this node keeps that list and the child's pixels are stale.
    void listStaleChild(DisplayObject& child);
    void announceStage(bool isAdded);
    Effects& effects();
    Rare& rare();
    /// The placement last set by its setters, else the one read from the matrix.
    Placement placement() const;
    /// The placement as the setters keep it, from then on apart from the matrix.
    Placement& ownPlacement();

    Bounds localBounds(bool withStrokes) const;
    Bounds measure(const QTransform& matrix, bool withStrokes) const;
    /// Holds every pixel of the node, in its own coordinates and without its filters.
    QRectF localPaintBounds() const;
    /// Holds every pixel of the node, in its parent's coordinates; empty for a node that is not painted.
    const QRectF& paintBounds() const;
    /// Equal for subtrees that look the same, the root's own placement, alpha and filters aside.
    std::size_t fingerprint() const;
    bool isPainted() const { return m_visible && !m_isMask; }
    bool isLayered() const;
    /// The filters of a layered node, its colour transform first.
    Filters layerFilters() const;
    /// Adds `layerFilters` to a fingerprint without making the list: a layered node is looked up by it every frame, so
    /// the filters' own fingerprint is kept until they change.
    void addLayerFilters(Fingerprint& print) const;
    /// The mask's area in this node's coordinates.
    QPainterPath maskOutline() const;
    QTransform maskMatrix() const;
    QPainterPath filledOutline() const;

    bool isInsideClip(QPointF point) const;
    bool hitsOwnPaint(QPointF point) const;
    std::optional<QPointF> fromParent(QPointF point) const;

    static inline std::uint64_t s_changes = 0;

    DisplayObject* m_parent = nullptr;
    Children m_children;
    Graphics m_graphics{this};
    std::unique_ptr<Effects> m_effects;
    /// A name, a tooltip, a placement set by its parts, and areas left by removed children: few nodes have any.
    std::unique_ptr<Rare> m_rare;

    QTransform m_matrix;
    double m_alpha = 1;

    /// What a frame asks of every child that it passes, together: whether the child is stale, and where it paints.
    mutable std::uint8_t m_stale = Geometry | Pixels;
    mutable std::uint8_t m_hasBounds = 0;
    mutable QRectF m_paintBounds;
    /// The boxes of `localBounds`, with and without strokes; empty ones are told by `m_hasBounds`.
    mutable QRectF m_localBounds[2];
    mutable std::size_t m_fingerprint = 0;
    std::size_t m_contentRevision = 0;
    /// `paintBounds` as of the last frame.
    QRectF m_shownBounds;

    /// Where the parent lists this node among its stale children, or -1.
    std::int32_t m_staleSlot = -1;
    bool m_visible : 1 = true;
    bool m_isMask : 1 = false;
    bool m_isLeaving : 1 = false;
    bool m_isStage : 1 = false;
    /// This node or one below it asked to hear of the stage. It stays set: a node that no longer listens is told in
    /// vain, which costs no more than telling every node did.
    bool m_hearsStage : 1 = false;
    /// The node keeps a list of the children whose pixels are stale, so that a frame need not ask each child.
    bool m_listsStaleChildren : 1 = false;
};

/// Makes a node: constructs it, then calls its `init()`.
template <class T, class... Arguments>
std::shared_ptr<T> make(Arguments&&... arguments)
{
    auto node = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    static_cast<DisplayObject&>(*node).init();
    return node;
}

/// A node that only draws.
using Shape = DisplayObject;

} // namespace runtime
