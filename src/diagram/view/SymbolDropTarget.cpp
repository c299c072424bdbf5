/*
 * Takes a palette drag through three events of the view: entering accepts it, moving over sets the
 * copy cursor, and dropping creates the sprite and joins it to what lay beneath. Each step asks
 * dropenabled() afresh, so switching it off during a drag also stops the drop.
 */
#include "diagram/view/SymbolDropTarget.h"

#include "components/DragEvent.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramSprite.h"
#include "diagram/view/DiagramView.h"

namespace dravlo::diagram {

using components::DragEvent;

namespace {

// An empty list counts as no items, which lets drop() read the first item without a further test.
bool carriesItems(const DragEvent& event)
{
    const data::Value items = event.dragSource["items"];
    return items.isList() && items.size() > 0;
}

} // namespace

SymbolDropTarget::SymbolDropTarget(DiagramView& view) : m_view(view)
{
    view.addEventListener(DragEvent::DRAG_ENTER, this, &SymbolDropTarget::enter);
    view.addEventListener(DragEvent::DRAG_OVER, this, &SymbolDropTarget::over);
    view.addEventListener(DragEvent::DRAG_DROP, this, &SymbolDropTarget::drop);
}

void SymbolDropTarget::enter(DragEvent& event)
{
    if (m_view.dropenabled() && carriesItems(event))
        event.accepted = true;
}

void SymbolDropTarget::over(DragEvent& event)
{
    if (m_view.dropenabled())
        event.feedback = Qt::CopyAction;
}

void SymbolDropTarget::drop(DragEvent& event)
{
    if (!m_view.dropenabled() || !carriesItems(event))
        return;
    const data::Value item = event.dragSource["items"][0];
    if (!item.has("data"))
        return;

    // Looked up first, or the new sprite would be what lies there.
    const auto beneath = runtime::share(m_view.getDiagramObjectUnderPoint(event.stagePosition));
    const auto sprite = m_view.createSprite(item["data"].toString(), event.stagePosition, false, false);
    if (!sprite)
        return;
    // With nothing beneath, both casts give null and the new sprite stands alone, as it does over
    // an element that is neither a link nor a sprite.
    if (auto* link = dynamic_cast<DiagramLink*>(beneath.get()))
        m_view.insertExistingSpriteUponLink(sprite.get(), link, event.stagePosition, false);
    else if (auto* master = dynamic_cast<DiagramSprite*>(beneath.get()))
        m_view.createComposition(master, sprite.get(), false);
    else
        sprite->updateColumnScope();
}

} // namespace dravlo::diagram
