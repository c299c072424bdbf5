#pragma once

namespace dravlo::diagram {

class DiagramView;

/// Gives a new view the actions and tools that every view has.
void registerStandardActions(DiagramView& view);

} // namespace dravlo::diagram
