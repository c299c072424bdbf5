/*
 * Keeps an action's id and its links to view, manager and last source. The links are weak, so
 * callers must be ready for null. The base execute() does no work of its own; subclasses build on
 * it.
 */
#include "diagram/actions/Action.h"

#include "diagram/DiagramError.h"
#include "diagram/actions/ActionsManager.h"
#include "diagram/view/DiagramObject.h"
#include "diagram/view/DiagramView.h"

namespace dravlo::diagram {

Action::Action(QString id) : m_id(std::move(id))
{
    if (m_id.isEmpty())
        throw DiagramError(DiagramError::ACTION_NULLID);
}

DiagramView* Action::view() const
{
    return m_view;
}

void Action::setView(DiagramView* view)
{
    m_view = view;
}

ActionsManager* Action::manager() const
{
    return m_manager;
}

void Action::setManager(ActionsManager* manager)
{
    m_manager = manager;
}

DiagramObject* Action::source() const
{
    return m_source;
}

void Action::setSource(DiagramObject* source)
{
    m_source = source;
}

bool Action::execute(DiagramObject* source, runtime::MouseEvent*, const QStringList&)
{
    // A null source overwrites too: an action run from a key forgets the object it was last
    // executed on.
    m_source = source;
    return true;
}

} // namespace dravlo::diagram
