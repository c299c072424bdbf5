#pragma once

#include "runtime/Trackable.h"

#include <QString>
#include <QStringList>

namespace runtime {
class MouseEvent;
}

namespace dravlo::diagram {

class ActionsManager;
class DiagramObject;
class DiagramView;

/// Something the user can have a view do, kept under its id by the view's ActionsManager.
class Action : public runtime::Trackable {
public:
    /// Throws ACTION_NULLID for an empty id.
    explicit Action(QString id);

    const QString& id() const { return m_id; }
    /// Both are set when the manager takes the action.
    virtual DiagramView* view() const;
    void setView(DiagramView* view);
    ActionsManager* manager() const;
    void setManager(ActionsManager* manager);
    /// The object that the action was last executed on.
    DiagramObject* source() const;

    virtual bool execute(DiagramObject* source = nullptr, runtime::MouseEvent* event = nullptr,
                         const QStringList& args = {});
    virtual void abort() { terminate(false); }
    virtual void terminate(bool /*success*/) {}

protected:
    void setSource(DiagramObject* source);

private:
    QString m_id;
    runtime::Weak<DiagramView> m_view;
    runtime::Weak<ActionsManager> m_manager;
    runtime::Weak<DiagramObject> m_source;
};

} // namespace dravlo::diagram
