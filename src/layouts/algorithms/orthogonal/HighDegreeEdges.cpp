#include "layouts/algorithms/orthogonal/HighDegreeEdges.h"

#include "layouts/algorithms/orthogonal/data/OGraph.h"
#include "layouts/model/Graph.h"

#include <algorithm>
#include <array>

namespace dravlo::diagram::layouts {

namespace {

/// An edge as seen from one of its nodes.
struct EdgeEnd {
    Edge* edge;
    bool isIncoming;

    /// From this node outwards.
    Path path() const { return flipped(edge->path()); }
    void setPath(Path path) const { edge->setPath(flipped(std::move(path))); }

    Path flipped(Path path) const
    {
        if (isIncoming)
            std::reverse(path.begin(), path.end());
        return path;
    }
};

/// The incoming edges, then the outgoing ones; none unless the node was replaced by a ring.
std::vector<EdgeEnd> endsAtRing(const Graph& graph, const Node& node)
{
    std::vector<EdgeEnd> ends;
    for (const bool isIncoming : {true, false}) {
        for (Edge* edge : isIncoming ? node.inEdges() : node.outEdges()) {
            if (graph.contains(edge) && !edge->isLoop() && (edge->target() == &node) == isIncoming)
                ends.push_back({edge, isIncoming});
        }
    }
    if (ends.size() <= MAX_ORTHOGONAL_DEGREE)
        return {};
    std::erase_if(ends, [](const EdgeEnd& end) { return end.edge->path().size() <= 2; });
    return ends;
}

/// Where the second segment runs along an axis, slides the point between the two back along it into line with the
/// node, or else adds a corner.
void squareOff(const EdgeEnd& end)
{
    Path path = end.path();
    const Point start = path[0];
    const Point after = path[2];
    Point& bend = path[1];
    Path corners;
    for (const auto& [along, across] : {std::pair(&Point::x, &Point::y), std::pair(&Point::y, &Point::x)}) {
        if (bend.*across != after.*across || bend.*along == start.*along)
            continue;
        if ((start.*along - bend.*along) * (bend.*along - after.*along) > 0) {
            bend.*along = start.*along;
        } else {
            corners.push_back(bend);
            corners.back().*across = start.*across;
        }
    }
    // Along the edge's own direction, the later corner comes first.
    if (!end.isIncoming)
        std::reverse(corners.begin(), corners.end());
    path.insert(path.begin() + 1, corners.begin(), corners.end());
    end.setPath(std::move(path));
}

/// The edges that leave one side of a node and then turn the same way.
struct Bundle {
    double Point::*along;
    double Point::*across;
    double outwards;
    double turn;

    bool holds(const Path& path) const
    {
        const bool isHorizontal = path[0].y == path[1].y;
        return isHorizontal == (along == &Point::x) && (path[1].*along < path[0].*along) == (outwards < 0)
               && turn * (path[2].*across - path[1].*across) > 0;
    }
};

constexpr std::array<Bundle, 8> BUNDLES{{
    {&Point::x, &Point::y, -1, -1},
    {&Point::x, &Point::y, -1, 1},
    {&Point::x, &Point::y, 1, -1},
    {&Point::x, &Point::y, 1, 1},
    {&Point::y, &Point::x, -1, -1},
    {&Point::y, &Point::x, -1, 1},
    {&Point::y, &Point::x, 1, -1},
    {&Point::y, &Point::x, 1, 1},
}};

// The edge that turns furthest out stays nearest to the middle of the side, so that the bundle nests.
void spread(const Node& node, const Bundle& bundle, const std::vector<EdgeEnd>& ends)
{
    std::vector<std::pair<double, EdgeEnd>> byReach;
    byReach.reserve(ends.size());
    for (const EdgeEnd& end : ends)
        byReach.emplace_back(bundle.outwards * (end.path()[1].*bundle.along), end);

    const double step = node.size().*bundle.across / 2 / static_cast<double>(ends.size() + 1);
    for (std::size_t i = 0; i < byReach.size(); ++i) {
        for (std::size_t j = i + 1; j < byReach.size(); ++j) {
            if (byReach[j].first > byReach[i].first)
                std::swap(byReach[i], byReach[j]);
        }
        Path path = byReach[i].second.path();
        const double shift = bundle.turn * step * static_cast<double>(i + 1);
        path[0].*bundle.across += shift;
        path[1].*bundle.across += shift;
        path.insert(path.begin(), node.center());
        byReach[i].second.setPath(std::move(path));
    }
}

void spreadEdges(const Node& node, const std::vector<EdgeEnd>& ends)
{
    std::array<std::vector<EdgeEnd>, BUNDLES.size()> members;
    for (const EdgeEnd& end : ends) {
        const Path path = end.path();
        for (std::size_t i = 0; i < BUNDLES.size(); ++i) {
            if (BUNDLES[i].holds(path))
                members[i].push_back(end);
        }
    }
    for (std::size_t i = 0; i < BUNDLES.size(); ++i)
        spread(node, BUNDLES[i], members[i]);
}

} // namespace

void correctHighDegreeEdges(const Graph& graph)
{
    for (const Node* node : graph.nodes()) {
        for (const EdgeEnd& end : endsAtRing(graph, *node))
            squareOff(end);
    }
    for (const Node* node : graph.nodes())
        spreadEdges(*node, endsAtRing(graph, *node));
}

} // namespace dravlo::diagram::layouts
