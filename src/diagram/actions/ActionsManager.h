#pragma once

#include "diagram/actions/Action.h"
#include "diagram/tools/IDiagramTool.h"

#include <map>
#include <memory>

namespace runtime {
class KeyboardEvent;
}

namespace dravlo::diagram {

class ComplexAction;
class SelectTool;

/// Keeps a view's actions and tools by id. It runs keyboard actions on key-up, starts and ends the one complex action
/// that may run at a time, and switches between tools. Apart from key commands, it does nothing while the view allows
/// no drops.
class ActionsManager final : public runtime::Trackable {
public:
    static inline const QString HAND_TOOL_ID = QStringLiteral("__handTool__");
    static inline const QString LINK_TOOL_ID = QStringLiteral("__linktool__");
    static inline const QString TRANSFORM_TOOL_ID = QStringLiteral("__transformtool__");

    /// Has only the abort action. Throws INTERNAL for a null view, which must outlive the manager.
    explicit ActionsManager(DiagramView* view);
    ~ActionsManager() override;

    /// Adds every action and tool that the diagram comes with.
    void addStandardActionsAndTools();

    /// Replaces one of the same id. Null is ignored.
    void addAction(std::shared_ptr<Action> action);
    void removeAction(const QString& id) { m_actions.erase(id); }
    Action* getAction(const QString& id) const;
    void addTool(std::shared_ptr<IDiagramTool> tool);
    void removeTool(const QString& id) { m_tools.erase(id); }
    IDiagramTool* getTool(const QString& id) const;

    /// Runs an action that is not a complex one, and gives its answer.
    bool execute(const QString& id);
    /// Starts a complex action, unless one is running.
    void triggerAction(const QString& id, DiagramObject* source, runtime::MouseEvent* event,
                       const QStringList& args = {});
    /// Go to the running action, else to the complex action of that id.
    void rollOver(const QString& id, DiagramObject* element, runtime::MouseEvent* event);
    void rollOut(const QString& id, DiagramObject* element, runtime::MouseEvent* event);
    /// Called by a complex action that ends.
    void terminate(ComplexAction* action);
    void abort();
    ComplexAction* activeaction() const { return m_activeAction.get(); }

    /// The null text while the default tool, or none, is active.
    QString activetool() const;
    /// An id that names no tool picks the default tool.
    void setActivetool(const QString& id);
    void reActivateDefaultTool();

    /// Whether there is a default tool, the one that selects and drags.
    bool selectionenabled() const { return m_defaultTool != nullptr; }
    void setSelectionenabled(bool enabled);
    bool keyboardenabled() const { return m_keyboardEnabled; }
    void setKeyboardenabled(bool enabled);

    /// Shows the active tool's cursor, or takes all cursors away.
    void updateCursor();

private:
    std::shared_ptr<ComplexAction> complexAction(const QString& id) const;
    std::shared_ptr<ComplexAction> pointerAction(const QString& id) const;
    void switchTo(std::shared_ptr<IDiagramTool> tool);
    void keyUpHandler(runtime::KeyboardEvent& event);

    DiagramView* m_view;
    std::map<QString, std::shared_ptr<Action>> m_actions;
    std::map<QString, std::shared_ptr<IDiagramTool>> m_tools;
    std::shared_ptr<SelectTool> m_defaultTool;
    std::shared_ptr<IDiagramTool> m_activeTool;
    std::shared_ptr<ComplexAction> m_activeAction;
    bool m_keyboardEnabled = false;
};

} // namespace dravlo::diagram
