#pragma once

namespace dravlo::diagram {
class DiagramObject;
}

namespace yorvex {

class DashboardTab;

/// Whether `a` comes before `b`: by caption, and those without one last.
bool sortDiagramObjectByAnnotation(const dravlo::diagram::DiagramObject* a, const dravlo::diagram::DiagramObject* b);

/// Places the elements of the tab in rows, in the order of their captions, and ends the loading pop-up. With `resize`
/// the drawing takes the default size, or grows as high as the rows need.
void matrixLayoutArrange(DashboardTab& tab, double horizontalGap = 66, double verticalGap = 48, bool resize = true);

} // namespace yorvex
