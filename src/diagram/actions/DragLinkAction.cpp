#include "diagram/actions/DragLinkAction.h"

#include "diagram/DiagramFactory.h"
#include "diagram/layers/DiagramLayer.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramSprite.h"
#include "diagram/view/DiagramView.h"
#include "diagram/view/ElementEditor.h"
#include "runtime/input/MouseEvent.h"

#include <array>

namespace dravlo::diagram {

using runtime::MouseEvent;

bool DragLinkAction::execute(DiagramObject* source, MouseEvent* event, const QStringList& args)
{
    if (!ComplexAction::execute(source, event))
        return false;
    const QPointF pointer = event ? event->stagePosition : view()->localToGlobal(view()->mousePosition());
    if (!createElements(args.value(0), pointer)) {
        abort();
        return false;
    }
    m_drag.follow(
        *view(), [this, pointer](MouseEvent& move) { dragStep(move, pointer); },
        [this](MouseEvent& up) { release(up); });
    return true;
}

bool DragLinkAction::createElements(const QString& spriteid, QPointF pointer)
{
    auto* const from = dynamic_cast<DiagramSprite*>(source());
    if (spriteid.isEmpty() || !from || !from->canLinkToNew(spriteid))
        return false;
    m_sprite = view()->createSprite(spriteid, pointer);
    if (m_sprite && source())
        m_link = view()->createLink(from, m_sprite.get(), view()->getPointsBetweendDobs(from, m_sprite.get()));
    return m_link != nullptr;
}

void DragLinkAction::dragStep(MouseEvent& event, QPointF createdAt)
{
    const auto pinned = pin();
    if (!view() || !m_sprite->parent())
        return;
    if (!m_carrier) {
        const auto group = DiagramFactory::getInstance().create<DiagramGroup>("group", view());
        view()->uilayer()->addChild(group);
        group->addDiagramObject(m_sprite.get());
        // Held by the point where it was made, not where this first move has got to, so the new symbol stays centred
        // under the pointer rather than trailing it by that first step.
        m_carrier.emplace(group, createdAt, std::nullopt, event);
    }
    Carrier(*m_carrier).follow(event);
}

void DragLinkAction::release(MouseEvent& event)
{
    const auto pinned = pin();
    // Taken first, as ending the action forgets it.
    const auto carrier = m_carrier;
    terminate(true);
    if (carrier)
        carrier->drop(&event);
    if (view())
        view()->invalidateDisplayList();
}

void DragLinkAction::terminate(bool success)
{
    m_drag.stop();
    m_carrier.reset();
    const auto sprite = std::exchange(m_sprite, nullptr);
    const auto link = std::exchange(m_link, nullptr);
    if (success && view() && sprite && sprite->parent()) {
        view()->notifyElementCreated(sprite.get());
        if (view() && link && link->parent()) {
            view()->notifyElementCreated(link.get());
            if (source())
                source()->linkCreated();
            sprite->linkCreated();
        }
    }
    ComplexAction::terminate(success);
}

void DragLinkAction::abort()
{
    const auto pinned = pin();
    // Both go before the carrier is dissolved, so that the sprite is not reported as moved or dropped into a zone.
    // The model has heard of neither, so it is not asked.
    for (const auto& object : std::array<std::shared_ptr<DiagramObject>, 2>{m_link, m_sprite}) {
        if (view() && object && object->parent())
            ElementEditor(*view()).discard(*object, true);
    }
    if (const auto carrier = m_carrier)
        carrier->drop(nullptr);
    ComplexAction::abort();
}

} // namespace dravlo::diagram
