#include "diagram/tools/LinkTool.h"

#include "diagram/tools/Cursors.h"
#include "diagram/view/DiagramView.h"
#include "runtime/input/MouseEvent.h"

namespace dravlo::diagram {

void LinkTool::setCursorByLinkType()
{
    if (view())
        showCursor(cursors::linkTool(view()->defaultlinktype()));
}

bool LinkTool::restoreCursor()
{
    setCursorByLinkType();
    return true;
}

void LinkTool::started()
{
    setCursorByLinkType();
    view()->addEventListener(runtime::MouseEvent::ROLL_OVER, this, &LinkTool::setCursorByLinkType);
    view()->addEventListener(runtime::MouseEvent::ROLL_OUT, this, [this] { removeCursors(); });
}

void LinkTool::stopped()
{
    // Switched off, the tool takes its cursor and its pointer listeners along: the tool that follows shows its own.
    removeCursors();
}

} // namespace dravlo::diagram
