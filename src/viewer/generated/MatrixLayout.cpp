/*
 * Sorts a tab's elements by caption and lays them out from left to right, starting a new row when
 * the next one would reach the right edge.
 */
#include "viewer/generated/MatrixLayout.h"

#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramView.h"
#include "viewer/ViewerContext.h"
#include "viewer/tabs/DashboardTab.h"

#include <algorithm>

namespace yorvex {

using data::roundHalfUp;
using dravlo::diagram::DiagramObject;

namespace {

/// A row is this many gaps below the one before, which leaves room for the captions.
constexpr double gapsBetweenRows = 1.5;
constexpr double roomForLastRow = 150;

} // namespace

bool sortDiagramObjectByAnnotation(const DiagramObject* a, const DiagramObject* b)
{
    // With two uncaptioned elements neither comes first, as a sort needs, and the stable sort
    // keeps their order.
    if (!a->annotation() || !b->annotation())
        return a->annotation() != nullptr;
    return a->annotation()->text() < b->annotation()->text();
}

void matrixLayoutArrange(DashboardTab& tab, double horizontalGap, double verticalGap, bool resize)
{
    std::vector<DiagramObject*> elements = tab.getDiagramObjects();
    std::stable_sort(elements.begin(), elements.end(), sortDiagramObjectByAnnotation);

    QPointF next(horizontalGap, verticalGap);
    for (DiagramObject* element : elements) {
        const QSizeF size = element->innerbox().size();
        // The gap stands on both sides, so the element's right edge is what counts. In a view 500
        // wide, pictures of 100 with the default gaps stand at 66, 232 and 398; the fourth would
        // start at 564 and goes to the next row, 172 lower.
        if (roundHalfUp(next.x() + horizontalGap + size.width()) >= roundHalfUp(tab.view().width() + horizontalGap))
            next = {horizontalGap, next.y() + roundHalfUp(gapsBetweenRows * verticalGap + size.height())};
        element->setPlacement({next, size});
        next.rx() += roundHalfUp(horizontalGap + size.width());
    }

    if (resize) {
        tab.setDiagramSize(DashboardTab::DEFAULT_DIAGRAM_WIDTH,
                           std::max<double>(DashboardTab::DEFAULT_DIAGRAM_HEIGHT, next.y() + roomForLastRow));
    }
    tab.context().removeLoadingPopUp();
}

} // namespace yorvex
