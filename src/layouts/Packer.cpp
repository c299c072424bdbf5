/*
 * Shifts whole connected sets so that they follow one another along one axis, with their centres
 * on one line across it. run() chooses the axis by the policy and does nothing for policies other
 * than vertical and horizontal. pack() first has the sets refreshed, sorted and measured, then
 * moves them in that order.
 */
#include "layouts/Packer.h"

#include "layouts/model/Graph.h"
#include "layouts/utils/LevelAxes.h"

#include <algorithm>
#include <cmath>

namespace dravlo::diagram::layouts {

Packer::Packer(Graph& graph, PackingPolicy policy, std::optional<Point> referenceAxis)
    : m_graph(graph), m_policy(policy), m_referenceAxis(referenceAxis)
{
}

void Packer::run()
{
    if (m_policy == PackingPolicy::VERTICAL_PACKING)
        handleVerticalPacking();
    else if (m_policy == PackingPolicy::HORIZONTAL_PACKING)
        handleHorizontalPacking();
}

void Packer::handleVerticalPacking()
{
    pack(Orientation::ORIENTATION_TOP_DOWN, m_verticalSpacing);
}

void Packer::handleHorizontalPacking()
{
    pack(Orientation::ORIENTATION_LEFT_RIGHT, m_horizontalSpacing);
}

void Packer::setPackingPolicy(PackingPolicy policy)
{
    if (policy <= PackingPolicy::GRID_PACKING)
        m_policy = policy;
}

// The key is chosen for the packing policy of this moment and does not follow later changes, so
// set the packing policy first.
void Packer::setSortPolicy(PackingSortPolicy policy)
{
    m_sortPolicy = policy;
    const bool byPosition = policy == PackingSortPolicy::PACKING_SORT_BY_POSITION;
    if (!byPosition && policy != PackingSortPolicy::PACKING_SORT_BY_DIMENSIONS)
        m_sortKey = nullptr;
    else if (m_policy == PackingPolicy::VERTICAL_PACKING)
        m_sortKey = byPosition ? &Node::y : &Node::height;
    else if (m_policy == PackingPolicy::HORIZONTAL_PACKING)
        m_sortKey = byPosition ? &Node::x : &Node::width;
}

double Packer::packingSpacing() const
{
    return m_policy == PackingPolicy::HORIZONTAL_PACKING ? m_horizontalSpacing : m_verticalSpacing;
}

void Packer::setPackingSpacing(double spacing)
{
    (m_policy == PackingPolicy::HORIZONTAL_PACKING ? m_horizontalSpacing : m_verticalSpacing) = spacing;
}

void Packer::sortSets()
{
    if (!m_sortKey)
        return;
    // Sets that were centred on one point differ by rounding only, which must not decide their order.
    constexpr double STEPS_PER_UNIT = 1e6;
    // Positions sort upwards and dimensions downwards: heights 30 and 80 give the keys -30000000
    // and -80000000, so the set of 80 comes first.
    const double sign = m_sortPolicy == PackingSortPolicy::PACKING_SORT_BY_DIMENSIONS ? -1 : 1;
    const auto key = [&](const Graph& set) { return std::round(sign * (set.*m_sortKey)() * STEPS_PER_UNIT); };
    auto& sets = m_graph.m_connectedSets;
    std::stable_sort(sets.begin(), sets.end(), [&](const auto& a, const auto& b) { return key(*a) < key(*b); });
}

Packer::Measures Packer::updateBounds()
{
    // Must come before sorting and measuring, which both read the sets' own position and size.
    for (const auto& set : m_graph.connectedSets())
        set->synchronizeProperties();
    sortSets();

    Measures measures;
    for (const auto& set : m_graph.connectedSets()) {
        measures.bounds.include(set->box());
        measures.totalSize += set->size();
    }
    return measures;
}

void Packer::pack(Orientation direction, double spacing)
{
    const LevelAxes axes(direction);
    const auto [bounds, totalSize] = updateBounds();
    const auto& sets = m_graph.connectedSets();

    const double total = axes.along(totalSize);
    const double line = axes.across(m_referenceAxis.value_or(bounds.center()));
    const double spanned = axes.along({bounds.width(), bounds.height()});
    double start = m_referenceAxis ? axes.along(*m_referenceAxis) - total / 2
                                   : axes.along({bounds.left, bounds.top}) - (total - spanned) / 2;
    // Sets 20 and 40 wide that spanned 100 to 180, with spacing 5 and no reference axis: start is
    // 100 - (60 - 80) / 2 = 110, less 2 / 2 * 5 gives 105. The sets then fill 105 to 125 and 130
    // to 170. The limit wins if it is larger.
    start = std::max(start - static_cast<double>(sets.size()) / 2 * spacing, axes.along(m_limits));

    for (const auto& set : sets) {
        const double extent = axes.along(set->size());
        // The first argument is the shift across, bringing the centre onto the line; the second is
        // the shift along, bringing the leading edge to start.
        const Point shift =
            axes.point(line - axes.across(set->center()), start - (axes.along(set->center()) - extent / 2));
        set->moveGraphItemsBy(shift.x, shift.y);
        start += extent + spacing;
    }
}

} // namespace dravlo::diagram::layouts
