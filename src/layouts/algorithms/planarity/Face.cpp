/*
 * Measures a face's boundary, lists it in order and rebuilds it, treating the cycle of next
 * pointers as the order and the stored list as the membership.
 */
#include "layouts/algorithms/planarity/Face.h"

#include "layouts/LayoutError.h"
#include "layouts/algorithms/orthogonal/data/OGraph.h"

#include <algorithm>

namespace dravlo::diagram::layouts {

int Face::getActualSize() const
{
    const auto counts = [](const Adjacency* side) {
        return !side->node->highDegreeNode || !side->twinNode()->highDegreeNode;
    };
    return static_cast<int>(std::count_if(adjacencies.begin(), adjacencies.end(), counts));
}

std::vector<Adjacency*> Face::getOrderedAdjacencies(bool skipStraightCorners) const
{
    std::vector<Adjacency*> ordered;
    ordered.reserve(adjacencies.size());
    // The list must not be empty.
    Adjacency* const first = adjacencies.front();
    Adjacency* side = first;
    int steps = 0;
    do {
        if (!skipStraightCorners || side->angle != 2)
            ordered.push_back(side);
        side = side->next;
    } while (++steps < size() && side != first);
    // Catches a mismatch either way: with four listed sides, a cycle of three returns too early
    // and one of five has not returned after four steps.
    if (side != first || steps != size())
        throw LayoutError("Error");
    return ordered;
}

void Face::traceFrom(Adjacency* start)
{
    adjacencies.clear();
    // The first pass only counts, so that the list is allocated once; it ends at start, where the
    // second begins.
    std::size_t length = 0;
    Adjacency* side = start;
    do {
        ++length;
        side = side->next;
    } while (side != start);
    adjacencies.reserve(length);
    do {
        adjacencies.push_back(side);
        side->rightFace = this;
        side = side->next;
    } while (side != start);
}

} // namespace dravlo::diagram::layouts
