/*
 * Turns a positioned layered graph into point paths and hands them to the model edges. The
 * constructor gathers the thickness and the outermost nodes of each layer, so the nodes need their
 * final places before a Drawer is made. Orthogonal styles route all edges first, because the runs
 * within a gap share out its tracks; other styles draw edge by edge, either directly or along a
 * chain of segments. Paths are built from the layered source to the layered target, and those of
 * reversed edges are turned round at the end.
 */
#include "layouts/algorithms/sugiyama/Drawer.h"

#include "layouts/algorithms/sugiyama/GapTracks.h"
#include "layouts/model/Edge.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace dravlo::diagram::layouts {

namespace {

/// The part of a node's side over which differentiated edges are spread.
constexpr double EDGE_SCOPE = 0.6;
/// A segment that runs this many times as far across as along gets a midpoint.
constexpr double SHALLOW_SLOPE = 1.5;

// Drops the middle one of three points that share an x or a y, then repeated points. (0,0), (0,5),
// (0,9), (4,9) becomes (0,0), (0,9), (4,9); points in line on a slant stay.
Path withoutExtraPoints(const Path& path)
{
    Path kept;
    for (const Point point : path) {
        if (kept.size() >= 2) {
            const Point before = kept[kept.size() - 2];
            const Point last = kept.back();
            if ((before.x == last.x && last.x == point.x) || (before.y == last.y && last.y == point.y))
                kept.pop_back();
        }
        kept.push_back(point);
    }
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    return kept;
}

} // namespace

Drawer::Drawer(const SGraph& graph, LevelAxes axes, Style style) : m_graph(graph), m_axes(axes), m_style(style)
{
    const auto across = [&](int node) { return axes.across(graph.nodes[node].center); };
    for (int index = 0; index < graph.nodeCount(); ++index) {
        const SNode& node = graph.nodes[index];
        m_layers.resize(std::max<std::size_t>(m_layers.size(), node.rank + 1));
        Layer& layer = m_layers[node.rank];
        layer.band = std::max(layer.band, axes.along(node.size));
        // Where nodes of a layer share a coordinate, first keeps the lowest index and last takes
        // the highest. A node alone in its layer is both, which flankOf has to allow for.
        if (layer.first == NO_INDEX || across(index) < across(layer.first))
            layer.first = index;
        if (layer.last == NO_INDEX || across(index) >= across(layer.last))
            layer.last = index;
    }
}

void Drawer::generateEdges() const
{
    if (isOrthogonal(m_style.edgeDrawing)) {
        drawOrthogonally();
        return;
    }
    const bool curved = m_style.curveEdges != 0 || isCurved(m_style.edgeDrawing);
    for (int index = 0; index < m_graph.edgeCount(); ++index) {
        const SEdge& edge = m_graph.edges[index];
        // Edges without a model edge get no path of their own; the segments of a long edge are
        // reached through its firstSegment.
        if (!edge.originalEdge)
            continue;
        Path path = edge.firstSegment == NO_INDEX ? drawTightEdge(index) : drawLongEdge(segmentsOf(edge));
        if (edge.isReversed)
            std::reverse(path.begin(), path.end());
        path.erase(std::unique(path.begin(), path.end()), path.end());
        edge.originalEdge->setPath(std::move(path));
        edge.originalEdge->setType(curved ? EdgeType::FREE_CURVE_EDGE : EdgeType::FREE_POLYLINE_EDGE);
    }
}

// Every edge comes down through the layers at the coordinates of its route, and turns across in the gaps between
// them, each run on a track of its own within its gap.
void Drawer::drawOrthogonally() const
{
    std::vector<Route> routes;
    for (int index = 0; index < m_graph.edgeCount(); ++index) {
        if (m_graph.edges[index].originalEdge)
            routes.push_back(routeOf(index));
    }
    // Has to come before the turns are gathered, since it moves coordinates and their equality
    // decides whether an edge turns in a gap or passes straight through.
    spreadFlanks(routes);

    struct Turn {
        std::size_t route;
        std::size_t step;
    };
    std::vector<std::vector<Turn>> turnsByGap(m_layers.size());
    std::vector<std::vector<double>> passingByGap(m_layers.size());
    for (std::size_t route = 0; route < routes.size(); ++route) {
        const std::vector<double>& across = routes[route].across;
        for (std::size_t step = 0; step + 1 < across.size(); ++step) {
            // across holds one coordinate a layer, so step n lies in the gap below layer firstRank
            // + n.
            const std::size_t gap = routes[route].firstRank + step;
            if (across[step] != across[step + 1])
                turnsByGap[gap].push_back({route, step});
            else
                passingByGap[gap].push_back(across[step]);
        }
    }

    // By route and step: where the run turns, and for a run with a jog where it goes down and turns again.
    struct Turning {
        double along = 0;
        double jogAt = 0;
        std::optional<double> secondAlong;
    };
    std::vector<std::vector<Turning>> turnings(routes.size());
    for (std::size_t route = 0; route < routes.size(); ++route)
        turnings[route].resize(routes[route].across.size());
    for (std::size_t rank = 0; rank < turnsByGap.size(); ++rank) {
        const std::vector<Turn>& turns = turnsByGap[rank];
        // This also keeps gapBelow from being asked about the last layer, which has no layer after
        // it.
        if (turns.empty())
            continue;
        std::vector<GapTracks::Run> runs;
        for (const Turn& turn : turns)
            runs.push_back({routes[turn.route].across[turn.step], routes[turn.route].across[turn.step + 1]});
        const GapTracks tracks = GapTracks::assign(runs, passingByGap[rank]);
        const std::pair<double, double> gap = gapBelow(static_cast<int>(rank));
        const auto alongOf = [&](int track) {
            // Spaces the tracks evenly and keeps them off both borders: 3 tracks in a gap from 10
            // to 50 lie at 20, 30 and 40.
            return gap.first + (gap.second - gap.first) * (track + 1) / (tracks.count + 1);
        };
        for (std::size_t i = 0; i < turns.size(); ++i) {
            const GapTracks::Placement& placement = tracks.placements[i];
            Turning& turning = turnings[turns[i].route][turns[i].step];
            turning.along = alongOf(placement.track);
            if (placement.secondTrack >= 0) {
                turning.jogAt = placement.jogAt;
                turning.secondAlong = alongOf(placement.secondTrack);
            }
        }
    }

    const bool curved = m_style.curveEdges != 0 || isCurved(m_style.edgeDrawing);
    for (std::size_t index = 0; index < routes.size(); ++index) {
        const Route& route = routes[index];
        Path path{route.start};
        for (std::size_t step = 0; step + 1 < route.across.size(); ++step) {
            // The same exact comparison as when the turns were gathered; a step that passes
            // straight has no turning worked out for it.
            if (route.across[step] == route.across[step + 1])
                continue;
            const Turning& turning = turnings[index][step];
            path.push_back(m_axes.point(route.across[step], turning.along));
            if (turning.secondAlong) {
                // A run from 0 to 100 on track 20 with a jog at 40 to track 30 goes through
                // (0,20), (40,20), (40,30) and (100,30), given as across and along.
                path.push_back(m_axes.point(turning.jogAt, turning.along));
                path.push_back(m_axes.point(turning.jogAt, *turning.secondAlong));
            }
            path.push_back(m_axes.point(route.across[step + 1], turning.secondAlong.value_or(turning.along)));
        }
        path.push_back(route.end);
        path.erase(std::unique(path.begin(), path.end()), path.end());
        const SEdge& edge = m_graph.edges[route.edge];
        if (edge.isReversed)
            std::reverse(path.begin(), path.end());
        edge.originalEdge->setPath(std::move(path));
        edge.originalEdge->setType(curved ? EdgeType::FREE_CURVE_EDGE : EdgeType::FREE_POLYLINE_EDGE);
    }
}

Drawer::Route Drawer::routeOf(int index) const
{
    const SEdge& edge = m_graph.edges[index];
    Route route{.edge = index, .firstRank = static_cast<int>(m_graph.nodes[edge.source].rank)};
    if (edge.firstSegment == NO_INDEX) {
        // Only the two ends of this path are used; the turn between them gets its place from the
        // tracks.
        const Path tight = drawTightEdge(index);
        route.start = tight.front();
        route.end = tight.back();
        route.across = {m_axes.across(route.start), m_axes.across(route.end)};
        return route;
    }

    const std::vector<int> segments = segmentsOf(edge);
    route.firstRank = static_cast<int>(m_graph.nodes[m_graph.edges[segments.front()].source].rank);
    route.start = m_graph.nodes[m_graph.edges[segments.front()].source].center + offsetAt(segments.front(), true);
    route.end = m_graph.nodes[m_graph.edges[segments.back()].target].center + offsetAt(segments.back(), false);
    const double from = m_axes.across(route.start);
    const double to = m_axes.across(route.end);
    route.across.push_back(from);
    const auto flank = flankOf(segments);
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        const double passage = m_axes.across(m_graph.nodes[m_graph.edges[segments[i]].target].center);
        if (!flank) {
            route.across.push_back(passage);
            continue;
        }
        // Along a flank the edge keeps outside every node, at its outermost dummy, or in line with the end that is
        // further out when that one is.
        const auto isFurtherOut = [&](double a, double b) { return flank->side * a > flank->side * b; };
        // On side 1 with the extreme at 50, ends at 10 and 30 make the edge detour at 50, while
        // ends at 10 and 80 let it run at 80, unless flankOf asked for a detour. The choice does
        // not depend on the passage, so all passages of the edge get one coordinate.
        const bool detours =
            flank->needsDetour || (isFurtherOut(flank->extreme, from) && isFurtherOut(flank->extreme, to));
        route.across.push_back(detours ? flank->extreme : isFurtherOut(to, from) ? to : from);
        route.flankSide = detours ? flank->side : 0;
    }
    route.across.push_back(to);
    return route;
}

void Drawer::spreadFlanks(std::vector<Route>& routes) const
{
    // By side and coordinate, in the order of the edges.
    std::map<std::pair<double, double>, int> taken;
    // With a horizontal spacing of 40 the step is 10, so on side 1 three edges at an extreme of
    // 200 run at 200, 210 and 220.
    const double step = std::max(2.0, m_style.horizontalSpacing / 4);
    for (Route& route : routes) {
        if (route.flankSide == 0)
            continue;
        // flankSide is set only along with a passage, so there is an entry between the two ends,
        // and it holds the extreme.
        const double extreme = route.across[1];
        const int earlier = taken[{route.flankSide, extreme}]++;
        for (std::size_t i = 1; i + 1 < route.across.size(); ++i)
            route.across[i] = extreme + route.flankSide * step * earlier;
    }
}

// Takes the centre of a layer's first node as the line of the whole layer, so its nodes have to
// share that coordinate and both layers have to hold a node. In direction 1, lines at 0 and 100
// with bands of 20 and 40 give a gap from 10 to 80.
std::pair<double, double> Drawer::gapBelow(int rank) const
{
    const auto lineOf = [this](int layer) { return m_axes.along(m_graph.nodes[m_layers[layer].first].center); };
    const double begin = lineOf(rank) + m_axes.direction() * m_layers[rank].band / 2;
    const double end = lineOf(rank + 1) - m_axes.direction() * m_layers[rank + 1].band / 2;
    // Layers that touch or overlap leave no gap; the edges turn where they meet.
    if (m_axes.direction() * (end - begin) < 0)
        return {(begin + end) / 2, (begin + end) / 2};
    return {begin, end};
}

Path Drawer::drawTightEdge(int index) const
{
    const SEdge& edge = m_graph.edges[index];
    const auto wholeCenter = [this](int node) {
        const Point center = m_graph.nodes[node].center;
        return Point{std::trunc(center.x), std::trunc(center.y)};
    };
    const Point start = wholeCenter(edge.source) + offsetAt(index, true);
    const Point end = wholeCenter(edge.target) + offsetAt(index, false);
    if (m_style.edgeDrawing == EdgeType::STRAIGHT_LINE)
        return {start, end};

    // Halfway between the two ends along the layer axis, not between the layers' borders: ends at
    // 10 and 50 bend at 30.
    const double middle = m_axes.along(start) + m_axes.along(end - start) / 2;
    const Point afterStart = m_axes.point(m_axes.across(start), middle);
    const Point beforeEnd = m_axes.point(m_axes.across(end), middle);
    if (isOrthogonal(m_style.edgeDrawing))
        return {start, afterStart, beforeEnd, end};
    // A single bend lies in line with the model edge's source.
    return {start, edge.isReversed ? beforeEnd : afterStart, end};
}

// Each segment adds both its ends. With curveEdges at 0 the two points at a dummy fall together
// and one is dropped; at 1 they lie on either border of the layer, and the path crosses it
// straight.
Path Drawer::drawLongEdge(const std::vector<int>& segments) const
{
    Path path;
    for (const int index : segments) {
        const SNode& source = m_graph.nodes[m_graph.edges[index].source];
        const Point from = source.center + offsetAt(index, true);
        const Point to = m_graph.nodes[m_graph.edges[index].target].center + offsetAt(index, false);
        path.push_back(from);
        path.push_back(to);
    }
    path = withoutExtraPoints(path);
    return m_style.curveEdges == 0 ? withMidpoints(path) : path;
}

Path Drawer::withMidpoints(const Path& path) const
{
    Path result{path.front()};
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Point run = path[i] - path[i - 1];
        // A run of 100 across and 40 along gets a midpoint, as 100 exceeds 60; one of 50 across
        // does not.
        if (std::abs(m_axes.across(run)) > SHALLOW_SLOPE * std::abs(m_axes.along(run)))
            result.push_back((path[i - 1] + path[i]) / 2);
        result.push_back(path[i]);
    }
    return result;
}

// An edge keeps to a flank when its dummies are all the last, or all the first, of their layers; a
// dummy alone in its layer fits either side but opens the greater one. A final target that is not
// outermost on that side asks for a detour. The segments have to pass at least one dummy, which
// sets the flank before the target is looked at.
std::optional<Drawer::Flank> Drawer::flankOf(const std::vector<int>& segments) const
{
    std::optional<Flank> flank;
    for (const int segment : segments) {
        const int index = m_graph.edges[segment].target;
        const SNode& node = m_graph.nodes[index];
        const double across = m_axes.across(node.center);
        if (index == m_layers[node.rank].last && (!flank || flank->side > 0))
            flank = Flank{1, flank ? std::max(flank->extreme, across) : across, false};
        else if (index == m_layers[node.rank].first && (!flank || flank->side < 0))
            flank = Flank{-1, flank ? std::min(flank->extreme, across) : across, false};
        else if (node.isDummy())
            return std::nullopt;
        else
            flank->needsDetour = true;
    }
    return flank;
}

std::vector<int> Drawer::segmentsOf(const SEdge& edge) const
{
    std::vector<int> segments{edge.firstSegment};
    // Relies on each dummy's first out-edge leading on along the chain until it reaches the edge's
    // own target.
    while (m_graph.edges[segments.back()].target != edge.target)
        segments.push_back(m_graph.nodes[m_graph.edges[segments.back()].target].outEdges.front());
    return segments;
}

double Drawer::extentOf(const SNode& node) const
{
    // A dummy counts as thick as its whole layer, so that a curved edge stays straight until it is
    // past the layer's largest node.
    return node.isDummy() ? m_layers[node.rank].band : m_axes.along(node.size);
}

Point Drawer::offsetAt(int edge, bool atSource) const
{
    const SNode& node = m_graph.nodes[atSource ? m_graph.edges[edge].source : m_graph.edges[edge].target];
    // The style values act as factors, 0 for the centre and 1 for the side. A node of extent 40
    // then gives a reach of 20 in direction 1, added at the source and taken off at the target, so
    // both ends face the gap between them.
    const double reach =
        m_axes.direction() * extentOf(node) / 2 * (node.isDummy() ? m_style.curveEdges : m_style.edgesFromCenter);
    return m_axes.point(m_style.differentiateEdges ? anchorOffset(edge, atSource) : 0, atSource ? reach : -reach);
}

double Drawer::anchorOffset(int edge, bool atSource) const
{
    const SNode& node = m_graph.nodes[atSource ? m_graph.edges[edge].source : m_graph.edges[edge].target];
    const std::vector<int>& siblings = atSource ? node.outEdges : node.inEdges;
    // A lone edge stays in the middle, and the division by the count less one below never meets a
    // zero.
    if (siblings.size() < 2)
        return 0;

    // The edges stand in the order of their far ends, so that they do not cross at the node.
    const auto key = [&](int index) {
        const SEdge& sibling = m_graph.edges[index];
        // The index breaks ties between far ends at the same coordinate, so that no two edges
        // share a place.
        return std::pair(m_axes.across(m_graph.nodes[atSource ? sibling.target : sibling.source].center), index);
    };
    const auto place =
        std::count_if(siblings.begin(), siblings.end(), [&](int sibling) { return key(sibling) < key(edge); });
    // Three edges on a side of 100 spread over 60, at -30, 0 and 30 from the centre.
    const double scope = m_axes.across(node.size) * EDGE_SCOPE;
    return -scope / 2 + static_cast<double>(place) * scope / static_cast<double>(siblings.size() - 1);
}

} // namespace dravlo::diagram::layouts
