#include "runtime/display/Stage.h"

#include "runtime/display/Effects.h"
#include "runtime/display/Renderer.h"
#include "runtime/input/KeyboardEvent.h"

#include <utility>

namespace runtime {
namespace {

/// Beyond this many separate areas, painting their common box once is cheaper than walking the tree for each.
constexpr std::size_t mostDamagedAreas = 24;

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

void Stage::noteDamage()
{
    if (!std::exchange(m_hasDamage, true) && m_damageCallback)
        m_damageCallback();
}

QRegion Stage::takeDamage(double pixelRatio)
{
    m_hasDamage = false;
    std::vector<QRectF> areas;
    collectDamage(*this, QTransform::fromScale(pixelRatio, pixelRatio), &areas);

    const QRectF whole(QPointF(), m_size * pixelRatio);
    QRegion region;
    QRect box;
    for (const QRectF& area : areas) {
        const QRect pixels = (inflated(area, Renderer::pixelSlack) & whole).toAlignedRect();
        box |= pixels;
        if (areas.size() <= mostDamagedAreas)
            region += pixels;
    }
    return areas.size() <= mostDamagedAreas ? region : box;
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
    for (const auto& child : node.m_children) {
        if (child->m_stale & (child->isPainted() ? Pixels | PixelsBeneath : Pixels))
            collectDamage(*child, toDevice, areas);
    }
}

} // namespace runtime
