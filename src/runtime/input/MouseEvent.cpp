/*
 * Maps the stage position into the target's coordinates, or returns it unchanged when the target
 * is not a DisplayObject.
 */
#include "runtime/input/MouseEvent.h"

#include "runtime/display/DisplayObject.h"

namespace runtime {

QPointF MouseEvent::localPosition() const
{
    const auto* node = targetAs<DisplayObject>();
    return node ? node->globalToLocal(stagePosition) : stagePosition;
}

} // namespace runtime
