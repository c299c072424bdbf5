#include "layouts/algorithms/orthogonal/OrthogonalGrid.h"

#include "layouts/algorithms/planarity/CombinatorialEmbedding.h"
#include "layouts/model/Edge.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace dravlo::diagram::layouts {

namespace {

enum Side { TOP, RIGHT, BOTTOM, LEFT };

/// A side of a ring seen as the top one: `along` runs along it, `depth` grows from the ring towards the node.
struct Frame {
    bool isUpright;
    double sign;
    /// The sides at the low and the high end of `along`.
    Side low;
    Side high;

    double along(Point point) const { return isUpright ? point.y : point.x; }
    double depth(Point point) const { return sign * (isUpright ? point.x : point.y); }
    Point point(double along, double depth) const
    {
        return isUpright ? Point{sign * depth, along} : Point{along, sign * depth};
    }
};

constexpr std::array<Frame, 4> FRAMES{{
    {false, 1, LEFT, RIGHT},
    {true, -1, TOP, BOTTOM},
    {false, -1, LEFT, RIGHT},
    {true, 1, TOP, BOTTOM},
}};

void alignSlantedEdges(const CombinatorialEmbedding& embedding)
{
    for (const Adjacency* side : embedding.adjacencies()) {
        const ONode& from = *side->node;
        ONode& to = *side->twinNode();
        if (from.x == to.x || from.y == to.y)
            continue;
        if (side->direction == Direction::DIR_WEST || side->direction == Direction::DIR_EAST)
            to.y = from.y;
        else
            to.x = from.x;
    }
}

/// The nodes of a ring draw nothing of their own on the grid lines.
bool hasBox(const ONode& node)
{
    return node.originalNode && !node.highDegreeNode;
}

void removeRepeats(Path& path)
{
    path.erase(std::unique(path.begin(), path.end()), path.end());
}

} // namespace

OrthogonalGrid::OrthogonalGrid(const CombinatorialEmbedding& embedding, double spacing, Environment::Trace trace)
    : m_graph(embedding.graph()), m_spacing(spacing), m_trace(std::move(trace))
{
    alignSlantedEdges(embedding);
    findOccupants();
    findRings();
    m_columns = placeLines(&ONode::x, &Point::x, &Ring::left, &Ring::right);
    m_rows = placeLines(&ONode::y, &Point::y, &Ring::top, &Ring::bottom);
    if (m_trace)
        m_trace(toString());
}

void OrthogonalGrid::findOccupants()
{
    // Row by row, and on one point in node order, so that the last of a point's nodes has it. The sort works on copies
    // of the coordinates, which lie together, rather than on the nodes.
    struct Place {
        int y;
        int x;
        const ONode* node;

        bool isAt(const Place& other) const { return x == other.x && y == other.y; }
    };
    std::vector<Place> places;
    places.reserve(m_graph.nodes.size());
    for (const ONode& node : m_graph.nodes)
        places.push_back({node.y, node.x, &node});
    // Made in node order, so the order of the nodes is that of their places among equals.
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return std::tie(a.y, a.x) < std::tie(b.y, b.x); });
    std::vector<std::pair<const ONode*, const ONode*>> overridden;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (i + 1 == places.size() || !places[i + 1].isAt(places[i]))
            m_occupants.push_back(places[i].node);
        else
            overridden.emplace_back(places[i].node, places[i + 1].node);
    }
    std::sort(overridden.begin(), overridden.end(),
              [](const auto& a, const auto& b) { return a.second->index < b.second->index; });
    for (const auto& [earlier, later] : overridden)
        report(std::to_string(earlier->index) + " overriden by " + std::to_string(later->index));
}

// Nodes that split a ring's edges lie on its sides too, but hold no edge of a node.
void OrthogonalGrid::findRings()
{
    std::vector<int> ringOf(m_graph.nodes.size(), -1);
    for (const ONode& node : m_graph.nodes) {
        if (!node.highDegreeNode)
            continue;
        int& ring = ringOf[node.highDegreeNode->index];
        if (ring < 0) {
            ring = static_cast<int>(m_rings.size());
            m_rings.push_back({node.highDegreeNode, node.x, node.x, node.y, node.y, {}});
        }
        Ring& found = m_rings[ring];
        found.left = std::min(found.left, node.x);
        found.right = std::max(found.right, node.x);
        found.top = std::min(found.top, node.y);
        found.bottom = std::max(found.bottom, node.y);
    }
    for (const ONode& node : m_graph.nodes) {
        if (!node.highDegreeNode || node.isRingCorner)
            continue;
        Ring& ring = m_rings[ringOf[node.highDegreeNode->index]];
        const Side side = node.y == ring.top      ? TOP
                          : node.y == ring.bottom ? BOTTOM
                          : node.x == ring.left   ? LEFT
                                                  : RIGHT;
        ring.ports[side].push_back(&node);
    }
}

OrthogonalGrid::Lines OrthogonalGrid::placeLines(int ONode::*coordinate, double Point::*extent, int Ring::*low,
                                                 int Ring::*high) const
{
    Lines lines;
    if (m_occupants.empty())
        return lines;
    const auto [least, greatest] =
        std::minmax_element(m_occupants.begin(), m_occupants.end(),
                            [&](const ONode* a, const ONode* b) { return a->*coordinate < b->*coordinate; });
    lines.first = (*least)->*coordinate;

    std::vector<double> extents((*greatest)->*coordinate - lines.first + 1);
    for (const ONode* node : m_occupants) {
        if (hasBox(*node)) {
            double& largest = extents[node->*coordinate - lines.first];
            largest = std::max(largest, node->originalNode->size().*extent);
        }
    }
    // Without spacing, boxes on neighbouring lines touch, but a line that holds no box keeps off its neighbours.
    std::vector<double> gaps(extents.size(), 0);
    for (std::size_t i = 1; i < extents.size(); ++i) {
        const bool holdsBoxes = extents[i - 1] > 0 && extents[i] > 0;
        gaps[i] = extents[i - 1] / 2 + extents[i] / 2 + std::max(m_spacing, holdsBoxes ? 0 : MIN_LINE_GAP);
    }

    // A ring must hold its node and, around it, the room where its edges turn. No gap is negative, so a sum that has
    // reached what is needed stays there: the walk over a ring's lines stops then, and a wide ring, whose sides may
    // hold whole subtrees, costs no more than a narrow one.
    for (const Ring& ring : m_rings) {
        std::size_t mostPorts = 0;
        for (const auto& ports : ring.ports)
            mostPorts = std::max(mostPorts, ports.size());
        const double needed =
            ring.node->originalNode->size().*extent + 2 * LEVEL_STEP * static_cast<double>(mostPorts + 1);
        const int from = ring.*low - lines.first;
        const int to = ring.*high - lines.first;
        double span = 0;
        for (int i = from + 1; i <= to && span < needed; ++i)
            span += gaps[i];
        if (span < needed && to > from) {
            for (int i = from + 1; i <= to; ++i)
                gaps[i] += (needed - span) / (to - from);
        }
    }

    lines.positions.reserve(extents.size());
    lines.positions.push_back(ORIGIN + extents[0] / 2);
    for (std::size_t i = 1; i < extents.size(); ++i)
        lines.positions.push_back(lines.positions.back() + gaps[i]);
    return lines;
}

void OrthogonalGrid::report(const std::string& line) const
{
    if (m_trace)
        m_trace(line);
}

Point OrthogonalGrid::pointOf(const ONode& node) const
{
    return {m_columns.at(node.x), m_rows.at(node.y)};
}

Point OrthogonalGrid::centerOf(const Ring& ring) const
{
    return {(m_columns.at(ring.left) + m_columns.at(ring.right)) / 2,
            (m_rows.at(ring.top) + m_rows.at(ring.bottom)) / 2};
}

void OrthogonalGrid::placeNodes() const
{
    for (const ONode* node : m_occupants) {
        if (hasBox(*node))
            node->originalNode->setCenter(pointOf(*node));
    }
    for (const Ring& ring : m_rings)
        ring.node->originalNode->setCenter(centerOf(ring));
}

// Seen from a side, the node's side lies deeper than the ring. A point of the ring in front of the node's side goes
// straight in. The others, beyond one end of the node's side, turn towards the middle at a depth of their own, the
// outermost deepest, and reach the node's side beside those that went straight; their depths stay short of the first
// point of the neighbouring side, whose edges keep to the gap before this side's first point in the same way. Inside
// the node each side keeps to its quarter, the triangle between the node's centre and that side.
void OrthogonalGrid::routeRing(const Ring& ring, bool pseudo, std::vector<Path>& routes) const
{
    const Point center = centerOf(ring);
    const Point size = ring.node->originalNode->size();
    const Point corner{m_columns.at(ring.left), m_rows.at(ring.top)};

    for (int side = TOP; side <= LEFT; ++side) {
        const Frame& frame = FRAMES[side];
        const auto& ports = ring.ports[side];
        if (ports.empty())
            continue;
        const double halfAlong = (frame.isUpright ? size.y : size.x) / 2;
        const double halfDepth = (frame.isUpright ? size.x : size.y) / 2;
        const double centerAlong = frame.along(center);
        const double centerDepth = frame.depth(center);
        const double lo = centerAlong - halfAlong;
        const double hi = centerAlong + halfAlong;
        const double nodeDepth = centerDepth - halfDepth;
        const double ringDepth = centerDepth - std::abs(frame.depth(corner) - centerDepth);

        std::vector<std::pair<double, const ONode*>> byAlong;
        for (const ONode* port : ports)
            byAlong.emplace_back(frame.along(pointOf(*port)), port);
        std::sort(byAlong.begin(), byAlong.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

        const auto nearestDepth = [&](Side neighbour) {
            double nearest = nodeDepth;
            for (const ONode* port : ring.ports[neighbour])
                nearest = std::min(nearest, frame.depth(pointOf(*port)));
            return nearest;
        };
        const auto straight = [&](double along) { return along > lo && along < hi; };
        std::size_t lowCount = 0;
        std::size_t highCount = 0;
        double firstStraight = centerAlong;
        double lastStraight = centerAlong;
        bool anyStraight = false;
        for (const auto& [along, port] : byAlong) {
            if (straight(along)) {
                firstStraight = anyStraight ? firstStraight : along;
                lastStraight = along;
                anyStraight = true;
            } else {
                ++(along <= lo ? lowCount : highCount);
            }
        }
        const double lowLimit = nearestDepth(frame.low);
        const double highLimit = nearestDepth(frame.high);

        // The way in, in the frame, and where each edge meets the node's side.
        std::vector<std::vector<std::pair<double, double>>> ways;
        std::vector<double> attachments;
        std::size_t lowIndex = 0;
        std::size_t highIndex = 0;
        for (const auto& [along, port] : byAlong) {
            std::vector<std::pair<double, double>> way{{along, ringDepth}};
            double attachment = along;
            if (!straight(along)) {
                const bool isLow = along <= lo;
                const double count = static_cast<double>(isLow ? lowCount : highCount);
                const double rank = static_cast<double>(isLow ? ++lowIndex : ++highIndex);
                // Outermost deepest: the first of the low ones, the last of the high ones.
                const double share = (isLow ? count - rank + 1 : rank) / (count + 1);
                const double level = ringDepth + ((isLow ? lowLimit : highLimit) - ringDepth) * share;
                attachment = isLow ? lo + (firstStraight - lo) * rank / (count + 1)
                                   : lastStraight + (hi - lastStraight) * rank / (count + 1);
                way.insert(way.end(), {{along, level}, {attachment, level}});
            }
            way.emplace_back(attachment, nodeDepth);
            ways.push_back(std::move(way));
            attachments.push_back(attachment);
        }

        // Inside the node.
        std::size_t before = 0;
        std::size_t after = 0;
        for (const double attachment : attachments) {
            before += attachment < centerAlong;
            after += attachment > centerAlong;
        }
        const double slope = hi > lo ? 2 * halfDepth / (hi - lo) : 0;
        const double beforeLimit = std::min(halfDepth, (attachments.front() - lo) * slope);
        const double afterLimit = std::min(halfDepth, (hi - attachments.back()) * slope);
        std::size_t beforeIndex = 0;
        std::size_t afterIndex = 0;
        for (std::size_t i = 0; i < ways.size(); ++i) {
            const double attachment = attachments[i];
            if (!pseudo && attachment != centerAlong) {
                const bool isBefore = attachment < centerAlong;
                const double count = static_cast<double>(isBefore ? before : after);
                const double rank = static_cast<double>(isBefore ? ++beforeIndex : ++afterIndex);
                const double share = (isBefore ? count - rank + 1 : rank) / (count + 1);
                const double level = nodeDepth + (isBefore ? beforeLimit : afterLimit) * share;
                ways[i].insert(ways[i].end(), {{attachment, level}, {centerAlong, level}});
            }
            ways[i].emplace_back(centerAlong, centerDepth);

            Path& route = routes[byAlong[i].second->index];
            for (const auto& [along, depth] : ways[i])
                route.push_back(frame.point(along, depth));
            route.back() = center;
            removeRepeats(route);
        }
    }
}

void OrthogonalGrid::drawEdges(bool pseudo) const
{
    std::vector<Path> routes(m_graph.nodes.size());
    for (const Ring& ring : m_rings)
        routeRing(ring, pseudo, routes);

    for (const auto [edge, first] : m_graph.chains) {
        Path path{edge->source()->center()};
        if (first->source->highDegreeNode) {
            const Path& route = routes[first->source->index];
            path.assign(route.rbegin(), route.rend());
        } else {
            path.push_back(pointOf(*first->source));
        }
        const OEdge* last = first;
        for (const OEdge* piece = first; piece; piece = piece->nextInChain) {
            path.push_back(pointOf(*piece->target));
            last = piece;
        }
        if (last->target->highDegreeNode) {
            const Path& route = routes[last->target->index];
            path.insert(path.end(), route.begin(), route.end());
        }
        path.push_back(edge->target()->center());
        removeRepeats(path);
        edge->setType(EdgeType::FREE_POLYLINE_EDGE);
        edge->setPath(std::move(path));
    }
}

void OrthogonalGrid::checkEdgeDrawing(const Edge* edge) const
{
    if (!edge) {
        for (const OGraph::Chain& chain : m_graph.chains)
            checkEdgeDrawing(chain.originalEdge);
        return;
    }
    const Path& path = edge->path();
    if (path.size() < 2 || path.front() != edge->source()->center() || path.back() != edge->target()->center())
        report("Error In Edge Drawing");
}

std::string OrthogonalGrid::toString() const
{
    std::string text;
    auto next = m_occupants.begin();
    for (int y = m_rows.first; y < m_rows.first + std::ssize(m_rows.positions); ++y) {
        text += "\n";
        for (int x = m_columns.first; x < m_columns.first + std::ssize(m_columns.positions); ++x) {
            const bool isTaken = next != m_occupants.end() && (*next)->x == x && (*next)->y == y;
            text += (isTaken ? std::to_string((*next++)->index) : ".") + "\t";
        }
    }
    return text;
}

} // namespace dravlo::diagram::layouts
