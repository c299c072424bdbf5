/*
 * Routes each request for an action or tool through two id maps, and keeps the running complex
 * action and the active tool from working at the same time. triggerAction() starts a complex
 * action and puts the tool to rest; the action calls back terminate() when it ends, which wakes
 * the tool. Tool changes go through switchTo(), so that the old tool is deactivated before the new
 * one is activated. Key releases reach the actions through a listener on the view.
 */
#include "diagram/actions/ActionsManager.h"

#include "diagram/DiagramError.h"
#include "diagram/actions/ComplexAction.h"
#include "diagram/actions/KeyCommands.h"
#include "diagram/tools/SelectTool.h"
#include "diagram/view/DiagramView.h"
#include "runtime/display/Stage.h"
#include "runtime/input/KeyboardEvent.h"

namespace dravlo::diagram {

namespace {

// Hands out a shared pointer, not a raw one, so that a caller can keep the entry alive while it is
// used, even if it is removed from the map meanwhile. An unknown id gives null.
template <class T>
std::shared_ptr<T> lookUp(const std::map<QString, std::shared_ptr<T>>& registry, const QString& id)
{
    const auto found = registry.find(id);
    return found == registry.end() ? nullptr : found->second;
}

} // namespace

ActionsManager::ActionsManager(DiagramView* view) : m_view(view)
{
    if (!view)
        throw DiagramError(DiagramError::INTERNAL);
    addAction(std::make_shared<AbortAction>());
}

ActionsManager::~ActionsManager() = default;

// ---- Actions ----

void ActionsManager::addAction(std::shared_ptr<Action> action)
{
    if (!action)
        return;
    action->setManager(this);
    action->setView(m_view);
    const QString id = action->id();
    m_actions[id] = std::move(action);
}

Action* ActionsManager::getAction(const QString& id) const
{
    return lookUp(m_actions, id).get();
}

std::shared_ptr<ComplexAction> ActionsManager::complexAction(const QString& id) const
{
    return std::dynamic_pointer_cast<ComplexAction>(lookUp(m_actions, id));
}

bool ActionsManager::execute(const QString& id)
{
    const auto pinned = m_view->pin();
    const auto action = lookUp(m_actions, id);
    // A complex action is refused here, because only triggerAction() records it as the running one
    // and rests the tool.
    return m_view->dropenabled() && action && !complexAction(id) && action->execute();
}

void ActionsManager::triggerAction(const QString& id, DiagramObject* source, runtime::MouseEvent* event,
                                   const QStringList& args)
{
    const auto action = complexAction(id);
    if (!m_view->dropenabled() || m_activeAction || !action)
        return;

    const auto pinned = m_view->pin();
    if (auto* stage = m_view->stage())
        stage->setFocus(m_view);
    if (!action->execute(source, event, args))
        return;
    // The tool stays in m_activeTool while it rests; terminate() finds it there and activates it
    // again.
    if (m_activeTool)
        m_activeTool->deactivate();
    // Recorded only after a successful start. An action that fails has already ended itself, and
    // keeping it here would block each later trigger.
    m_activeAction = action;
}

std::shared_ptr<ComplexAction> ActionsManager::pointerAction(const QString& id) const
{
    if (!m_view->dropenabled())
        return nullptr;
    // The running action wins over the id: while a link is being drawn, the link action judges the
    // objects the pointer enters, whatever id they pass.
    return m_activeAction ? m_activeAction : complexAction(id);
}

void ActionsManager::rollOver(const QString& id, DiagramObject* element, runtime::MouseEvent* event)
{
    if (const auto action = pointerAction(id))
        action->rollOver(element, event);
}

void ActionsManager::rollOut(const QString& id, DiagramObject* element, runtime::MouseEvent* event)
{
    if (const auto action = pointerAction(id))
        action->rollOut(element, event);
}

void ActionsManager::terminate(ComplexAction*)
{
    // This may drop the last reference to the action that is calling, which is why
    // ComplexAction::terminate() pins itself first.
    m_activeAction.reset();
    // The tool is still activated when an action fails inside its execute(), since triggerAction()
    // has not yet put it to rest.
    if (m_activeTool && !m_activeTool->activated())
        m_activeTool->activate(m_view);
}

void ActionsManager::abort()
{
    const auto pinned = m_view->pin();
    // A copy, because the action's end resets m_activeAction while its abort() is still on the
    // stack.
    const auto action = m_activeAction;
    if (!action)
        return;
    action->abort();
    if (m_activeTool)
        m_activeTool->activate(m_view);
}

// ---- Tools ----

void ActionsManager::addTool(std::shared_ptr<IDiagramTool> tool)
{
    // A tool with an empty id is ignored like a null one: activetool() answers with an empty text
    // for the default tool, so the two could not be told apart.
    if (const QString id = tool ? tool->id() : QString(); !id.isEmpty())
        m_tools[id] = std::move(tool);
}

IDiagramTool* ActionsManager::getTool(const QString& id) const
{
    return lookUp(m_tools, id).get();
}

QString ActionsManager::activetool() const
{
    return m_activeTool && m_activeTool != m_defaultTool ? m_activeTool->id() : QString();
}

void ActionsManager::setActivetool(const QString& id)
{
    const auto tool = lookUp(m_tools, id);
    // An unknown id while the default tool is active still reaches switchTo(), which deactivates
    // that tool and activates it afresh.
    if (tool != m_activeTool)
        switchTo(tool ? tool : m_defaultTool);
}

void ActionsManager::reActivateDefaultTool()
{
    // Without a default tool too: a tool whose mode has been left must not go on working.
    switchTo(m_defaultTool);
}

void ActionsManager::switchTo(std::shared_ptr<IDiagramTool> tool)
{
    // The member changes before the old tool is told, so code that runs from deactivate() already
    // sees the new tool as the active one.
    if (const auto previous = std::exchange(m_activeTool, std::move(tool)))
        previous->deactivate();
    if (m_activeTool)
        m_activeTool->activate(m_view);
}

void ActionsManager::setSelectionenabled(bool enabled)
{
    if (enabled == selectionenabled())
        return;
    const auto previous = std::exchange(m_defaultTool, enabled ? std::make_shared<SelectTool>() : nullptr);
    // Also true when both are null, so enabling selection with no tool active activates the new
    // default tool. Another tool that is active stays so.
    if (m_activeTool == previous)
        switchTo(m_defaultTool);
    // The tool is about to end, and must not take with it what it is dragging.
    if (previous)
        previous->abort();
}

void ActionsManager::updateCursor()
{
    if (m_activeTool && m_activeTool->restoreCursor())
        return;
    if (auto* stage = m_view->stage())
        stage->cursorManager().removeAllCursors();
}

// ---- Keys ----

void ActionsManager::setKeyboardenabled(bool enabled)
{
    m_keyboardEnabled = enabled;
    if (enabled)
        m_view->addEventListener(runtime::KeyboardEvent::KEY_UP, this, &ActionsManager::keyUpHandler);
    else
        m_view->removeEventListeners(runtime::KeyboardEvent::KEY_UP, this);
}

void ActionsManager::keyUpHandler(runtime::KeyboardEvent& event)
{
    // Qt can report repeated releases while a key is held down; skipping them makes a held Delete
    // run once.
    if (event.autoRepeat)
        return;
    const auto pinned = m_view->pin();
    // An action may register or withdraw others.
    for (const auto& [id, action] : std::map(m_actions)) {
        // There is no stop at the first match: two commands bound to the same keys both run, in
        // the order of their ids. The copied map shares ownership, so an action withdrawn during
        // the loop stays valid and still gets its turn.
        const auto* command = dynamic_cast<KeyboardAction*>(action.get());
        if (command && command->binding().matches(event))
            action->execute();
    }
}

} // namespace dravlo::diagram
