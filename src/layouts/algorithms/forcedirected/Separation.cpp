/*
 * Pushes overlapping boxes apart in rounds, working on copies of their centres and writing these
 * back to the nodes at the end. Each round sorts the centres into a grid, compares each box with
 * those in the nine cells around it, and moves a pair at once, so later pairs see the new places.
 * It ends after a round without a push, at the bound on rounds, or on a centre that is not finite.
 */
#include "layouts/algorithms/forcedirected/Separation.h"

#include "layouts/algorithms/forcedirected/CellTable.h"
#include "layouts/model/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dravlo::diagram::layouts {

namespace {

/// A push goes this much further than the overlap, so that rounding does not leave the pair touching.
constexpr double OVERSHOOT = 1e-6;

} // namespace

void separateBoxes(const std::vector<Node*>& nodes, double gap, const std::function<bool(const Node&)>& isFixed,
                   int rounds)
{
    if (nodes.size() < 2)
        return;
    const auto fixed = [&](const Node& node) { return isFixed && isFixed(node); };
    // The cell is at least as wide as the largest box side plus the gap, so boxes that are too
    // close lie in the same or adjoining cells. With widths 40 and 60 and gap 10 the cell is 70 or
    // more, while the pair conflicts only below 60.
    double cell = gap;
    for (const Node* node : nodes)
        cell = std::max({cell, node->width() + gap, node->height() + gap});
    if (!(cell > 0) || !std::isfinite(cell))
        return;

    // The boxes side by side in memory: a node's record lies wherever it was made.
    struct Item {
        Point center;
        Point size;
        bool fixed;
    };
    std::vector<Item> items;
    items.reserve(nodes.size());
    for (const Node* node : nodes)
        items.push_back({node->center(), {node->width(), node->height()}, fixed(*node)});
    const auto finish = [&] {
        for (std::size_t i = 0; i < nodes.size(); ++i)
            nodes[i]->setCenter(items[i].center);
    };

    CellTable cells;
    std::vector<std::int64_t> keys(nodes.size());
    std::vector<std::pair<std::int64_t, std::int64_t>> places(nodes.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const Point center = items[i].center;
            // Such a centre has no cell; the centres reached so far are written back.
            if (!std::isfinite(center.x) || !std::isfinite(center.y))
                return finish();
            places[i] = {CellTable::cellIndex(center.x, cell), CellTable::cellIndex(center.y, cell)};
            keys[i] = CellTable::key(places[i].first, places[i].second);
        }
        // The table holds the places from the start of the round. A box pushed into another cell
        // meets its new neighbours in the next round, which any push brings about while rounds
        // remain.
        cells.fill(keys);

        bool moved = false;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            for (std::int64_t column = places[i].first - 1; column <= places[i].first + 1; ++column) {
                for (std::int64_t row = places[i].second - 1; row <= places[i].second + 1; ++row) {
                    for (const int j : cells.members(CellTable::key(column, row))) {
                        // Both boxes of a pair find each other, so only the earlier one handles
                        // it.
                        if (j <= static_cast<int>(i))
                            continue;
                        Item& a = items[i];
                        Item& b = items[j];
                        const Point offset = b.center - a.center;
                        // The gap counts as part of the overlap: widths 40 and 60, gap 10 and
                        // centres 45 apart give 50 + 10 - 45 = 15.
                        const double overlapX = (a.size.x + b.size.x) / 2 + gap - std::abs(offset.x);
                        const double overlapY = (a.size.y + b.size.y) / 2 + gap - std::abs(offset.y);
                        if (overlapX <= 0 || overlapY <= 0 || (a.fixed && b.fixed))
                            continue;
                        // Along the axis of the lesser overlap; a pair on one spot parts along x, the earlier node
                        // to the left.
                        const bool alongX = overlapX <= overlapY;
                        const double along = alongX ? offset.x : offset.y;
                        const double sign = along < 0 ? -1 : 1;
                        const double push = (alongX ? overlapX : overlapY) + OVERSHOOT;
                        // The part of the push that the first box takes: half each, or all of it
                        // for the free box when the other is fixed.
                        const double share = a.fixed ? 0 : b.fixed ? 1 : 0.5;
                        const Point unit = alongX ? Point{sign, 0} : Point{0, sign};
                        a.center += unit * (-push * share);
                        b.center += unit * (push * (1 - share));
                        moved = true;
                    }
                }
            }
        }
        if (!moved)
            break;
    }
    finish();
}

} // namespace dravlo::diagram::layouts
