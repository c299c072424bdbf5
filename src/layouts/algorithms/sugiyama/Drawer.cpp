#include "layouts/algorithms/sugiyama/Drawer.h"

#include "layouts/model/Edge.h"

#include <algorithm>
#include <cmath>

namespace dravlo::diagram::layouts {

namespace {

/// The part of a node's side over which differentiated edges are spread.
constexpr double EDGE_SCOPE = 0.6;
/// A segment that runs this many times as far across as along gets a midpoint.
constexpr double SHALLOW_SLOPE = 1.5;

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

Drawer::Drawer(const SGraph& graph, LevelAxes axes, Style style)
    : m_graph(graph), m_axes(axes), m_style(style),
      m_spacing(axes.isVertical() ? style.verticalSpacing : style.horizontalSpacing)
{
    const auto across = [&](int node) { return axes.across(graph.nodes[node].center); };
    for (int index = 0; index < graph.nodeCount(); ++index) {
        const SNode& node = graph.nodes[index];
        m_layers.resize(std::max<std::size_t>(m_layers.size(), node.rank + 1));
        Layer& layer = m_layers[node.rank];
        layer.band = std::max(layer.band, axes.along(node.size));
        if (layer.first == NO_INDEX || across(index) < across(layer.first))
            layer.first = index;
        if (layer.last == NO_INDEX || across(index) >= across(layer.last))
            layer.last = index;
    }
}

void Drawer::generateEdges() const
{
    const bool curved = m_style.curveEdges != 0 || isCurved(m_style.edgeDrawing);
    for (int index = 0; index < m_graph.edgeCount(); ++index) {
        const SEdge& edge = m_graph.edges[index];
        if (!edge.originalEdge)
            continue;

        Path path;
        if (edge.firstSegment == NO_INDEX) {
            path = drawTightEdge(index);
        } else {
            const std::vector<int> segments = segmentsOf(edge);
            path = drawLongEdge(segments);
            if (const auto flank = isOrthogonal(m_style.edgeDrawing) ? flankOf(segments) : std::nullopt)
                path = drawAlongFlank(edge, path.front(), path.back(), *flank);
        }
        if (edge.isReversed)
            std::reverse(path.begin(), path.end());
        edge.originalEdge->setPath(std::move(path));
        edge.originalEdge->setType(curved ? EdgeType::FREE_CURVE_EDGE : EdgeType::FREE_POLYLINE_EDGE);
    }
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

    const double middle = m_axes.along(start) + m_axes.along(end - start) / 2;
    const Point afterStart = m_axes.point(m_axes.across(start), middle);
    const Point beforeEnd = m_axes.point(m_axes.across(end), middle);
    if (isOrthogonal(m_style.edgeDrawing))
        return {start, afterStart, beforeEnd, end};
    // A single bend lies in line with the model edge's source.
    return {start, edge.isReversed ? beforeEnd : afterStart, end};
}

Path Drawer::drawLongEdge(const std::vector<int>& segments) const
{
    Path path;
    for (const int index : segments) {
        const SNode& source = m_graph.nodes[m_graph.edges[index].source];
        const Point from = source.center + offsetAt(index, true);
        const Point to = m_graph.nodes[m_graph.edges[index].target].center + offsetAt(index, false);
        path.push_back(from);
        if (isOrthogonal(m_style.edgeDrawing) && m_axes.across(from) != m_axes.across(to)) {
            // Beyond the middle of the gap, where the short edges turn.
            const double turn =
                m_axes.along(from) + m_axes.direction() * (insetOf(source) + m_spacing / 2 + m_spacing / 4);
            path.push_back(m_axes.point(m_axes.across(from), turn));
            path.push_back(m_axes.point(m_axes.across(to), turn));
        }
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
        if (std::abs(m_axes.across(run)) > SHALLOW_SLOPE * std::abs(m_axes.along(run)))
            result.push_back((path[i - 1] + path[i]) / 2);
        result.push_back(path[i]);
    }
    return result;
}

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

Path Drawer::drawAlongFlank(const SEdge& edge, Point start, Point end, const Flank& flank) const
{
    const double clearance = m_spacing / 4;
    const double firstTurn =
        m_axes.along(start) + m_axes.direction() * (insetOf(m_graph.nodes[edge.source]) + clearance);
    const double lastTurn = m_axes.along(end) - m_axes.direction() * (insetOf(m_graph.nodes[edge.target]) + clearance);
    const double from = m_axes.across(start);
    const double to = m_axes.across(end);
    const auto isFurtherOut = [&](double a, double b) { return flank.side * a > flank.side * b; };

    if (flank.needsDetour || (isFurtherOut(flank.extreme, from) && isFurtherOut(flank.extreme, to))) {
        return {start,
                m_axes.point(from, firstTurn),
                m_axes.point(flank.extreme, firstTurn),
                m_axes.point(flank.extreme, lastTurn),
                m_axes.point(to, lastTurn),
                end};
    }
    // The long run lies in line with the end that is further out, where no node is in its way.
    const double turn = isFurtherOut(to, from) ? firstTurn : lastTurn;
    return {start, m_axes.point(from, turn), m_axes.point(to, turn), end};
}

std::vector<int> Drawer::segmentsOf(const SEdge& edge) const
{
    std::vector<int> segments{edge.firstSegment};
    while (m_graph.edges[segments.back()].target != edge.target)
        segments.push_back(m_graph.nodes[m_graph.edges[segments.back()].target].outEdges.front());
    return segments;
}

double Drawer::extentOf(const SNode& node) const
{
    return node.isDummy() ? m_layers[node.rank].band : m_axes.along(node.size);
}

Point Drawer::offsetAt(int edge, bool atSource) const
{
    const SNode& node = m_graph.nodes[atSource ? m_graph.edges[edge].source : m_graph.edges[edge].target];
    const double reach =
        m_axes.direction() * extentOf(node) / 2 * (node.isDummy() ? m_style.curveEdges : m_style.edgesFromCenter);
    return m_axes.point(m_style.differentiateEdges ? anchorOffset(edge, atSource) : 0, atSource ? reach : -reach);
}

double Drawer::anchorOffset(int edge, bool atSource) const
{
    const SNode& node = m_graph.nodes[atSource ? m_graph.edges[edge].source : m_graph.edges[edge].target];
    const std::vector<int>& siblings = atSource ? node.outEdges : node.inEdges;
    if (siblings.size() < 2)
        return 0;

    // The edges stand in the order of their far ends, so that they do not cross at the node.
    const auto key = [&](int index) {
        const SEdge& sibling = m_graph.edges[index];
        return std::pair(m_axes.across(m_graph.nodes[atSource ? sibling.target : sibling.source].center), index);
    };
    const auto place =
        std::count_if(siblings.begin(), siblings.end(), [&](int sibling) { return key(sibling) < key(edge); });
    const double scope = m_axes.across(node.size) * EDGE_SCOPE;
    return -scope / 2 + static_cast<double>(place) * scope / static_cast<double>(siblings.size() - 1);
}

double Drawer::insetOf(const SNode& node) const
{
    return m_style.edgesFromCenter == 0 ? extentOf(node) / 2 : 0;
}

} // namespace dravlo::diagram::layouts
