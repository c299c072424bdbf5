#include "layouts/algorithms/forcedirected/Separation.h"

#include "layouts/model/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dravlo::diagram::layouts {

namespace {

/// A push goes this much further than the overlap, so that rounding does not leave the pair touching.
constexpr double OVERSHOOT = 1e-6;

std::int64_t cellKey(std::int64_t column, std::int64_t row)
{
    return column * 0x100000000LL + row;
}

} // namespace

void separateBoxes(const std::vector<Node*>& nodes, double gap, const std::function<bool(const Node&)>& isFixed,
                   int rounds)
{
    if (nodes.size() < 2)
        return;
    const auto fixed = [&](const Node& node) { return isFixed && isFixed(node); };
    double cell = gap;
    for (const Node* node : nodes)
        cell = std::max({cell, node->width() + gap, node->height() + gap});
    if (!(cell > 0) || !std::isfinite(cell))
        return;

    // The cells as a list sorted by cell, the nodes of each together: faster to make afresh every round than a map.
    std::vector<std::pair<std::int64_t, int>> grid(nodes.size());
    std::vector<std::pair<std::int64_t, std::int64_t>> places(nodes.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const Point center = nodes[i]->center();
            if (!std::isfinite(center.x) || !std::isfinite(center.y))
                return;
            places[i] = {static_cast<std::int64_t>(std::floor(center.x / cell)),
                         static_cast<std::int64_t>(std::floor(center.y / cell))};
            grid[i] = {cellKey(places[i].first, places[i].second), static_cast<int>(i)};
        }
        std::sort(grid.begin(), grid.end());

        bool moved = false;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            for (std::int64_t column = places[i].first - 1; column <= places[i].first + 1; ++column) {
                for (std::int64_t row = places[i].second - 1; row <= places[i].second + 1; ++row) {
                    const std::int64_t key = cellKey(column, row);
                    auto entry = std::lower_bound(grid.begin(), grid.end(), std::pair(key, 0));
                    for (; entry != grid.end() && entry->first == key; ++entry) {
                        const int j = entry->second;
                        if (j <= static_cast<int>(i))
                            continue;
                        Node& a = *nodes[i];
                        Node& b = *nodes[j];
                        const Point offset = b.center() - a.center();
                        const double overlapX = (a.width() + b.width()) / 2 + gap - std::abs(offset.x);
                        const double overlapY = (a.height() + b.height()) / 2 + gap - std::abs(offset.y);
                        if (overlapX <= 0 || overlapY <= 0 || (fixed(a) && fixed(b)))
                            continue;
                        // Along the axis of the lesser overlap; a pair on one spot parts along x, the earlier node
                        // to the left.
                        const bool alongX = overlapX <= overlapY;
                        const double along = alongX ? offset.x : offset.y;
                        const double sign = along < 0 ? -1 : 1;
                        const double push = (alongX ? overlapX : overlapY) + OVERSHOOT;
                        const double share = fixed(a) ? 0 : fixed(b) ? 1 : 0.5;
                        const Point unit = alongX ? Point{sign, 0} : Point{0, sign};
                        a.moveBy(unit * (-push * share));
                        b.moveBy(unit * (push * (1 - share)));
                        moved = true;
                    }
                }
            }
        }
        if (!moved)
            return;
    }
}

} // namespace dravlo::diagram::layouts
