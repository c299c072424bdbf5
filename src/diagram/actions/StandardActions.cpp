// The actions and tools that every view has.

#include "diagram/actions/ActionsManager.h"

#include "diagram/actions/DragLinkAction.h"
#include "diagram/actions/KeyCommands.h"
#include "diagram/actions/LinkAction.h"
#include "diagram/actions/TextEditAction.h"
#include "diagram/actions/TransformAction.h"
#include "diagram/tools/HandTool.h"
#include "diagram/tools/LinkTool.h"
#include "diagram/tools/TransformTool.h"

namespace dravlo::diagram {

// Makes fresh instances on each call. An action keeps state between execute and terminate, as
// TextEditAction does with its field and the old text, so two managers must not share one.
void ActionsManager::addStandardActionsAndTools()
{
    addAction(std::make_shared<GroupAction>());
    addAction(std::make_shared<UngroupAction>());
    addAction(std::make_shared<DeleteAction>());
    addAction(std::make_shared<SelectAllAction>());
    addAction(std::make_shared<DebugAction>());
    addAction(std::make_shared<InsertPanelAction>());
    addAction(std::make_shared<CopyAction>());
    addAction(std::make_shared<PasteAction>());
    addAction(std::make_shared<DuplicateAction>());
    addAction(std::make_shared<UndoAction>());

    // Among these, TextEditAction and TransformAction go on running after execute has returned
    // true, and end only in a later terminate.
    addAction(std::make_shared<LinkAction>());
    addAction(std::make_shared<DragLinkAction>());
    addAction(std::make_shared<TextEditAction>());
    addAction(std::make_shared<TransformAction>());

    // Tools are registered apart from actions: LinkTool and TransformTool come in addition to
    // LinkAction and TransformAction and do not replace them.
    addTool(std::make_shared<HandTool>());
    addTool(std::make_shared<LinkTool>());
    addTool(std::make_shared<TransformTool>());
}

} // namespace dravlo::diagram
