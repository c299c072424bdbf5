#include "diagram/actions/StandardActions.h"

#include "diagram/actions/DragLinkAction.h"
#include "diagram/actions/KeyCommands.h"
#include "diagram/actions/LinkAction.h"
#include "diagram/actions/TextEditAction.h"
#include "diagram/tools/HandTool.h"
#include "diagram/tools/LinkTool.h"
#include "diagram/tools/TransformTool.h"
#include "diagram/view/DiagramView.h"

namespace dravlo::diagram {

void registerStandardActions(DiagramView& view)
{
    view.registerAction<GroupAction>();
    view.registerAction<UngroupAction>();
    view.registerAction<DeleteAction>();
    view.registerAction<SelectAllAction>();
    view.registerAction<DebugAction>();
    view.registerAction<InsertPanelAction>();
    view.registerAction<CopyAction>();
    view.registerAction<PasteAction>();
    view.registerAction<DuplicateAction>();
    view.registerAction<UndoAction>();

    view.registerAction<LinkAction>();
    view.registerAction<DragLinkAction>();
    view.registerAction<TextEditAction>();

    view.registerTool<HandTool>();
    view.registerTool<LinkTool>();
    view.registerTool<TransformTool>();
}

} // namespace dravlo::diagram
