/*
 * Implements the commands that the manager runs on key release. The shared execute() secures the
 * view and then hands it to the run() of the command, which works on the view's selection or mode
 * and in several cases dispatches an event afterwards. Copy, paste, duplicate and undo change
 * nothing themselves and differ only in the event they send.
 */
#include "diagram/actions/KeyCommands.h"

#include "diagram/DiagramEvent.h"
#include "diagram/actions/ActionsManager.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"

namespace dravlo::diagram {

namespace {

// Letters are bound by key: not every platform types a control character for Control and a letter.
KeyBinding control(Qt::Key key, std::optional<bool> shift = std::nullopt)
{
    // An unset shift matches both states, so Control+P works with or without Shift. G needs false
    // and true, or Control+Shift+G would group as well as ungroup.
    return {.keycode = key, .shiftkey = shift, .controlkey = true};
}

} // namespace

bool KeyCommand::execute(DiagramObject* source, runtime::MouseEvent* event, const QStringList& args)
{
    const auto owner = runtime::share(view());
    // The shared pointer holds the view until run() is done, even if a listener lets go of it.
    // Without a view the command answers false.
    return owner && Action::execute(source, event, args) && run(*owner);
}

AbortAction::AbortAction() : KeyCommand("abort", {.keycode = Qt::Key_Escape}) {}

bool AbortAction::run(DiagramView& view)
{
    // Goes through the manager, so the running action cleans up before the view changes its mode.
    view.actionsmanager()->abort();
    view.returnToDefaultMode();
    return true;
}

GroupAction::GroupAction() : KeyCommand("group", control(Qt::Key_G, false)) {}

bool GroupAction::run(DiagramView& view)
{
    const auto group = view.groupSelectedObjects(true);
    view.dispatchEvent(DiagramEvent(DiagramEvent::DIAGRAM_GROUP_CREATED, group.get()));
    return group != nullptr;
}

UngroupAction::UngroupAction() : KeyCommand("ungroup", control(Qt::Key_G, true)) {}

bool UngroupAction::run(DiagramView& view)
{
    // Shared references, because ungrouping may release the groups, and each is still reported
    // below.
    std::vector<std::shared_ptr<DiagramGroup>> groups;
    for (DiagramGroup* group : objectsOfType<DiagramGroup>(view.getSelectedObjects())) {
        group->setUngrouped(true);
        groups.push_back(runtime::share(group));
    }
    view.ungroupSelectedObjects();
    for (const auto& group : groups)
        view.dispatchEvent(DiagramEvent(DiagramEvent::DIAGRAM_GROUP_UNGROUPED, group.get()));
    return true;
}

DeleteAction::DeleteAction() : KeyCommand("delete", {.keycode = Qt::Key_Delete}) {}

bool DeleteAction::run(DiagramView& view)
{
    view.removeSelectedObjects();
    view.dispatchEvent(DiagramEvent(DiagramEvent::SELECTION_REMOVED));
    return true;
}

SelectAllAction::SelectAllAction() : KeyCommand("selectall", control(Qt::Key_A, false)) {}

bool SelectAllAction::run(DiagramView& view)
{
    view.selectAll();
    return true;
}

DebugAction::DebugAction() : KeyCommand("debug", control(Qt::Key_D, true)) {}

bool DebugAction::run(DiagramView& view)
{
    const Objects selection = view.getSelectedObjects();
    // With none or several objects selected, or one that is no group, the selection stays as it
    // is.
    const auto* group = selection.size() == 1 ? dynamic_cast<DiagramGroup*>(selection.front()) : nullptr;
    if (!group)
        return true;

    // Collected before the selection is cleared, and held weakly, as a listener may remove a link
    // while the selection changes.
    const auto found = group->getExternalLinks(true);
    const std::vector<runtime::Weak<DiagramLink>> links(found.begin(), found.end());
    view.deselectAll();
    for (DiagramLink* link : links)
        view.selectObject(link);
    return true;
}

InsertPanelAction::InsertPanelAction() : KeyCommand("insertpanel", control(Qt::Key_P)) {}

bool InsertPanelAction::run(DiagramView& view)
{
    return view.insertPanelAt(0) != nullptr;
}

// Only a view of the event name is kept, so it must refer to a constant that outlives the command.
// Without a shift argument both states match: Control+Shift+Z also announces an undo.
AnnouncedCommand::AnnouncedCommand(QString id, Qt::Key key, std::string_view eventType, std::optional<bool> shift)
    : KeyCommand(std::move(id), control(key, shift)), m_eventType(eventType)
{
}

bool AnnouncedCommand::run(DiagramView& view)
{
    view.dispatchEvent(DiagramEvent(m_eventType));
    return true;
}

CopyAction::CopyAction() : AnnouncedCommand("copy", Qt::Key_C, DiagramEvent::SELECTION_COPIED) {}

PasteAction::PasteAction() : AnnouncedCommand("paste", Qt::Key_V, DiagramEvent::SELECTION_PASTED) {}

// Control and Shift and D select the links into a group; duplicating what that selects would be a surprise.
DuplicateAction::DuplicateAction() : AnnouncedCommand("duplicate", Qt::Key_D, DiagramEvent::SELECTION_DUPLICATED, false)
{
}

UndoAction::UndoAction() : AnnouncedCommand("undo", Qt::Key_Z, DiagramEvent::DIAGRAM_UNDO) {}

} // namespace dravlo::diagram
