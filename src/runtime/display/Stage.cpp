#include "runtime/display/Stage.h"

#include "runtime/display/Effects.h"
#include "runtime/display/Renderer.h"
#include "runtime/input/KeyboardEvent.h"

#include <algorithm>
#include <utility>

namespace runtime {
namespace {

/// Up to this many separate areas are painted each as it is, which costs a walk of the tree for each.
constexpr std::size_t mostDamagedAreas = 24;
/// Beyond them, damage is kept on a grid of tiles of this many pixels at least.
constexpr int smallestTile = 32;
/// Each rectangle of the damage is painted on its own, and a line that Qt strokes is stroked whole for each one that it
/// crosses: beyond this many, the tiles grow.
constexpr int mostTiledRects = 64;
/// Where the damaged tiles fill this share of their box, the box is painted whole: the pixels between them then cost
/// less than the walks of the tree for their bands.
constexpr double mostlyDamaged = 0.75;
/// From this many children on, a node lists those that are stale rather than asking each of them every frame.
constexpr std::size_t manyChildren = 32;

/// The tiles of `damageTile` pixels that `areas` touch within `box`, as a region: each row of tiles in runs, rows that
/// are alike in one band.
QRegion onTiles(const std::vector<QRect>& areas, const QRect& box, int damageTile)
{
    // On the picture's own grid, so that a change that comes again meets the same tiles.
    const QPoint origin(box.left() / damageTile * damageTile, box.top() / damageTile * damageTile);
    const int columns = (box.right() - origin.x()) / damageTile + 1;
    const int rows = (box.bottom() - origin.y()) / damageTile + 1;
    std::vector<char> damaged(static_cast<std::size_t>(columns) * rows);
    const auto cell = [&](int row, int column) -> char& {
        return damaged[static_cast<std::size_t>(row) * columns + column];
    };
    for (const QRect& area : areas) {
        if (area.isEmpty())
            continue;
        const QRect cells(QPoint((area.left() - origin.x()) / damageTile, (area.top() - origin.y()) / damageTile),
                          QPoint((area.right() - origin.x()) / damageTile, (area.bottom() - origin.y()) / damageTile));
        for (int row = cells.top(); row <= cells.bottom(); ++row)
            std::fill_n(&cell(row, cells.left()), cells.width(), 1);
    }
    const auto count = static_cast<double>(std::count(damaged.begin(), damaged.end(), 1));
    if (count * damageTile * damageTile >= mostlyDamaged * box.width() * box.height())
        return box;

    std::vector<QRect> rects;
    for (int row = 0; row < rows;) {
        int end = row + 1;
        while (end < rows && std::equal(&cell(row, 0), &cell(row, 0) + columns, &cell(end, 0)))
            ++end;
        const int top = std::max(origin.y() + row * damageTile, box.top());
        const int bottom = std::min(origin.y() + end * damageTile - 1, box.bottom());
        for (int column = 0; column < columns; ++column) {
            if (!cell(row, column))
                continue;
            const int first = column;
            while (column + 1 < columns && cell(row, column + 1))
                ++column;
            rects.emplace_back(QPoint(std::max(origin.x() + first * damageTile, box.left()), top),
                               QPoint(std::min(origin.x() + (column + 1) * damageTile - 1, box.right()), bottom));
        }
        row = end;
    }
    // Banded from top to bottom and left to right, neither overlapping nor touching within a band, as a region is.
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

} // namespace

Stage::Stage(QSizeF size)
    : m_size(size.isValid() ? size : QSizeF(0, 0)),
      m_cursorManager([this] { dispatchEvent(Event(POINTER_LOOK_CHANGED)); })
{
    m_isStage = true;
}

Stage::~Stage()
{
    // The children end after this class's members, and must find no stage then.
    m_isStage = false;
}

void Stage::setOnScreen(bool onScreen)
{
    if (std::exchange(m_isOnScreen, onScreen) != onScreen)
        dispatchEvent(Event(ON_SCREEN_CHANGED));
}

bool ScreenWait::waitsFor(const DisplayObject& node, std::function<void()> resume)
{
    Stage* const stage = node.stage();
    if (!stage || stage->isOnScreen())
        return false;
    stage->removeEventListeners(Stage::ON_SCREEN_CHANGED, &m_listenerOwner);
    stage->addEventListener(Stage::ON_SCREEN_CHANGED, &m_listenerOwner, [this, stage, resume = std::move(resume)] {
        if (!stage->isOnScreen())
            return;
        // Removing the listener ends what it holds.
        const std::function<void()> run = resume;
        stage->removeEventListeners(Stage::ON_SCREEN_CHANGED, &m_listenerOwner);
        run();
    });
    return true;
}

void Stage::setSize(QSizeF size)
{
    if (std::exchange(m_size, size) != size)
        dispatchEvent(Event(Event::RESIZE));
}

Sprite* Stage::pointerTargetAt(QPointF position)
{
    Sprite* const target = findPointerTarget(position);
    return target ? target : this;
}

QCursor Stage::currentCursor() const
{
    if (const auto cursor = m_cursorManager.currentCursor())
        return *cursor;
    for (const Sprite* sprite = m_pointer.hovered(); sprite; sprite = sprite->ancestor<Sprite>()) {
        if (sprite->cursor())
            return *sprite->cursor();
    }
    return Qt::ArrowCursor;
}

QString Stage::currentToolTip() const
{
    for (const Sprite* sprite = m_pointer.hovered(); sprite; sprite = sprite->ancestor<Sprite>()) {
        if (!sprite->toolTip().isEmpty())
            return sprite->toolTip();
    }
    return {};
}

Sprite* Stage::focus() const
{
    return contains(m_focus) ? m_focus.get() : nullptr;
}

void Stage::setFocus(Sprite* sprite)
{
    const auto previous = share(focus());
    if (previous.get() == sprite)
        return;
    const Weak<Sprite> next = m_focus = sprite;
    if (previous)
        previous->dispatchEvent(Event(Event::FOCUS_OUT, true));
    if (next && m_focus.get() == next.get())
        next->dispatchEvent(Event(Event::FOCUS_IN, true));
}

bool Stage::sendKey(KeyboardEvent event)
{
    return !(focus() ? focus() : this)->dispatchEvent(event);
}

void Stage::setPaintingHeld(bool held)
{
    if (std::exchange(m_isPaintingHeld, held) && !held && m_damageCallback)
        m_damageCallback();
}

void Stage::noteDamage()
{
    if (!std::exchange(m_hasDamage, true) && m_damageCallback)
        m_damageCallback();
}

QRegion Stage::takeDamage(double pixelRatio)
{
    m_hasDamage = false;
    ++s_changes;
    std::vector<QRectF> areas;
    collectDamage(*this, QTransform::fromScale(pixelRatio, pixelRatio), &areas);

    const QRectF whole(QPointF(), m_size * pixelRatio);
    std::vector<QRect> pixels;
    pixels.reserve(areas.size());
    QRect box;
    for (const QRectF& area : areas) {
        pixels.push_back((inflated(area, Renderer::pixelSlack) & whole).toAlignedRect());
        box |= pixels.back();
    }
    if (pixels.size() > mostDamagedAreas) {
        QRegion tiles = onTiles(pixels, box, smallestTile);
        for (int tile = 2 * smallestTile; tiles.rectCount() > mostTiledRects; tile *= 2)
            tiles = onTiles(pixels, box, tile);
        return tiles;
    }
    QRegion region;
    for (const QRect& area : pixels)
        region += area;
    return region;
}

void Stage::forgetDamage()
{
    m_hasDamage = false;
    ++s_changes;
    collectDamage(*this, {}, nullptr);
}

void Stage::collectDamage(DisplayObject& node, const QTransform& parentToDevice, std::vector<QRectF>* areas)
{
    const auto report = [&](const QTransform& toDevice, const QRectF& area) {
        if (!areas || area.isEmpty())
            return;
        const QRectF mapped = toDevice.mapRect(area);
        if (isFinite(mapped) && (areas->empty() || areas->back() != mapped))
            areas->push_back(mapped);
    };

    const QRectF shownBefore = std::exchange(node.m_shownBounds, node.paintBounds());
    // A filter spreads any change over the node, and its bitmap is made as a whole.
    if (node.refresh(Pixels) || node.isLayered() || !node.isPainted()) {
        report(parentToDevice, shownBefore);
        report(parentToDevice, node.m_shownBounds);
        areas = nullptr;
    }
    if (!node.isPainted())
        return;

    node.refresh(PixelsBeneath);
    const QTransform toDevice = areas ? node.m_matrix * parentToDevice : QTransform();
    if (node.m_rare)
        report(toDevice, std::exchange(node.m_rare->vacated, {}));
    const auto isStale = [](const DisplayObject& child) {
        return (child.m_stale & (child.isPainted() ? Pixels | PixelsBeneath : Pixels)) != 0;
    };
    if (node.m_listsStaleChildren) {
        // Those that stay stale, as children of a node that is not painted do, are listed again.
        const std::vector<DisplayObject*> listed = std::exchange(node.rare().staleChildren, {});
        for (DisplayObject* child : listed)
            child->m_staleSlot = -1;
        for (DisplayObject* child : listed) {
            if (isStale(*child))
                collectDamage(*child, toDevice, areas);
            node.listStaleChild(*child);
        }
        return;
    }
    for (const auto& child : node.m_children) {
        if (isStale(*child))
            collectDamage(*child, toDevice, areas);
    }
    // A layer of thousands of symbols, one of which changes, would otherwise be asked about each of them each frame.
    if (node.m_children.size() >= manyChildren) {
        node.m_listsStaleChildren = true;
        for (const auto& child : node.m_children)
            node.listStaleChild(*child);
    }
}

} // namespace runtime
