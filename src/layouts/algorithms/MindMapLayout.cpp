/*
 * Draws a spanning tree as a mind map, working on slots in which a parent comes before its
 * children. placeNodes() gives each slot a side, measures the subtrees' bands from the leaves up,
 * then walks down and derives each child's centre from its parent's. Both forms are placed with
 * levels along x, but sizes are read along the final axes, so a vertical map is simply turned at
 * the end. m_branches carries the results between steps, and bendsOf() needs it together with the
 * final centres.
 */
#include "layouts/algorithms/MindMapLayout.h"

#include "layouts/model/Graph.h"
#include "layouts/utils/LevelAxes.h"
#include "layouts/utils/SpanningTree.h"

#include <algorithm>
#include <cmath>

namespace dravlo::diagram::layouts {

namespace {

constexpr double MAX_DISTANCE = 250;
constexpr double MAX_CURVE = 100;

std::string sideHint(const Node& node)
{
    const GraphItem::Record* hints = node.extraData();
    return hints && hints->contains("orientation") ? hints->at("orientation") : std::string();
}

} // namespace

MindMapLayout::MindMapLayout(Graph& graph, Options options)
    : TreeLayout(graph, std::move(options), LayoutType::MINDMAP_LAYOUT, RootSelection::DIRECTED_ROOT_SELECTION)
{
}

void MindMapLayout::initParams()
{
    m_settings = {};
    // The root selection is not among this layout's parameters, so a reset keeps the one in force.
    storeTreeSettings(rootSelectionPolicy(), EdgeType::STRAIGHT_LINE);
}

ParameterList MindMapLayout::params() const
{
    return withPacking({
        Parameter::number("Distance between levels", layerDistance(), 0, MAX_DISTANCE),
        Parameter::number("Distance between nodes", defaultNodeDistance(), 0, MAX_DISTANCE),
        Parameter::choice("Orientation", static_cast<double>(orientation()), {"Horizontal", "Vertical"}),
        edgeDrawingParameter(edgeDrawing()),
        Parameter::number("Level's curve", curveDisplacement(), 0, MAX_CURVE),
        Parameter::boolean("Curve all levels", curveAll()),
    });
}

void MindMapLayout::readParams(const ParameterList& params)
{
    // The edge drawing is checked while the argument is built, so a refused value throws before
    // anything is stored. The indices follow the order in params().
    storeTreeSettings(rootSelectionPolicy(), checkedEdgeDrawing(params[3].toCode<EdgeType>()));
    readPacking(params);
    change(m_settings, {params[0].value, params[1].value, params[2].toCode<MindMapOrientation>(), params[4].toInt(),
                        params[5].toBool()});
}

LevelAxes MindMapLayout::axes() const
{
    const bool isHorizontal = orientation() == MindMapOrientation::ORIENTATION_HORIZONTAL;
    return LevelAxes(isHorizontal ? Orientation::ORIENTATION_LEFT_RIGHT : Orientation::ORIENTATION_TOP_DOWN);
}

void MindMapLayout::placeNodes()
{
    initializeOrientation();
    measureSubtrees();
    // The sides have their own level distances, and a parent skips children of the other side.
    // Ascending slots give a parent its centre before its children use it.
    for (const Side side : {Right, Left}) {
        const std::vector<double> widths = computeWidthArray(side);
        for (int slot = SpanningTree::ROOT; slot < tree().size(); ++slot)
            placeChildren(slot, side, widths);
    }
    if (orientation() == MindMapOrientation::ORIENTATION_VERTICAL)
        rotate();
}

void MindMapLayout::initializeOrientation()
{
    for (Node* node : graph().nodes())
        node->setOrientation(static_cast<int>(Orientation::ORIENTATION_LEFT_RIGHT));
    m_branches.assign(tree().size(), {});

    for (int slot = SpanningTree::ROOT + 1; slot < tree().size(); ++slot) {
        Node& node = tree().nodeAt(slot);
        Side& side = m_branches[slot].side;
        // Only the root's children choose a side; deeper nodes inherit the one already settled for
        // their parent. Any hint other than "right" means left. Without a hint, an even child
        // index goes right and an odd one left.
        if (tree()[slot].parent != SpanningTree::ROOT)
            side = m_branches[tree()[slot].parent].side;
        else if (const std::string hint = sideHint(node); !hint.empty())
            side = hint == "right" ? Right : Left;
        else
            side = tree().getChildIndex(&node) % 2 == 0 ? Right : Left;
        if (side == Left)
            node.setOrientation(static_cast<int>(Orientation::ORIENTATION_RIGHT_LEFT));
    }
}

void MindMapLayout::measureSubtrees()
{
    // Backwards, so that the children's bands are known before their parent adds them up. The
    // root's two stacks are measured separately.
    for (int slot = tree().size() - 1; slot > SpanningTree::ROOT; --slot) {
        Branch& branch = m_branches[slot];
        // A node 30 high with two children of 40, at a node distance of 20, takes max(30, 40 + 40
        // + 20) = 100.
        branch.subtreeHeight = std::max(axes().across(tree().nodeAt(slot).size()), stackHeight(slot, branch.side));
    }
}

double MindMapLayout::stackHeight(int parent, Side side) const
{
    double height = 0;
    int count = 0;
    for (int child = tree()[parent].firstChild; child <= tree()[parent].lastChild(); ++child) {
        if (m_branches[child].side == side) {
            height += m_branches[child].subtreeHeight;
            ++count;
        }
    }
    return height + std::max(count - 1, 0) * defaultNodeDistance();
}

std::vector<double> MindMapLayout::computeWidthArray(Side side) const
{
    std::vector<double> extents(tree().getSpanningTreeDepth() + 1);
    for (int slot = SpanningTree::ROOT; slot < tree().size(); ++slot) {
        double& extent = extents[tree()[slot].depth];
        if (slot == SpanningTree::ROOT || m_branches[slot].side == side)
            extent = std::max(extent, axes().along(tree().nodeAt(slot).size()));
    }

    std::vector<double> widths(extents.size());
    // From centre line to centre line: a root 60 wide and a level 40 wide, with a layer distance
    // of 20, give 30 + 20 + 20 = 70.
    for (std::size_t level = 1; level < extents.size(); ++level)
        widths[level] = extents[level - 1] / 2 + layerDistance() + extents[level] / 2;
    return widths;
}

void MindMapLayout::placeChildren(int parent, Side side, const std::vector<double>& widths)
{
    const bool isRoot = parent == SpanningTree::ROOT;
    const double band = isRoot ? stackHeight(parent, side) : m_branches[parent].subtreeHeight;
    // A band of 0 turns the curve off, because the push below divides by it.
    const double curve = (isRoot || curveAll()) && band != 0 ? curveDisplacement() : 0;
    const Point origin = tree().nodeAt(parent).center();
    const double outwards = side;

    int previous = NO_INDEX;
    for (int child = tree()[parent].firstChild; child <= tree()[parent].lastChild(); ++child) {
        Branch& branch = m_branches[child];
        if (branch.side != side)
            continue;
        // The distance is kept between bands, not between the nodes themselves: bands of 40 and 60
        // at a distance of 20 put the centres 70 apart.
        const double y = previous == NO_INDEX ? origin.y - band / 2 + branch.subtreeHeight / 2
                                              : tree().nodeAt(previous).y()
                                                    + (branch.subtreeHeight + m_branches[previous].subtreeHeight) / 2
                                                    + defaultNodeDistance();
        // The push falls from the full curve beside the parent to 0 at the band's edges: with
        // curve 20 and band 100, a child 25 off gets 20 - 10 = 10.
        if (curve != 0)
            branch.curveDisplacement = outwards * (curve - 2 * curve * std::abs(y - origin.y) / band);
        tree().nodeAt(child).setCenter(
            {origin.x + outwards * widths[tree()[child].depth] + branch.curveDisplacement, y});
        previous = child;
    }
}

void MindMapLayout::rotate()
{
    const Point root = tree().rootNode()->center();
    // An offset (dx, dy) from the root becomes (-dy, dx), so the right side ends up below the root
    // and the left side above it.
    for (Node* node : graph().nodes())
        node->setCenter({root.x + root.y - node->y(), node->x() - root.x + root.y});
}

Path MindMapLayout::bendsOf(const TreeEdge& edge, bool orthogonal) const
{
    const LevelAxes frame = axes();
    const Point parent = tree().nodeAt(edge.parent).center();
    const Point child = tree().nodeAt(edge.child).center();
    const Branch& branch = m_branches[edge.child];
    // Without the child's own push, so that the bends of all its siblings line up.
    const double gap = std::abs(frame.along(parent - child) + branch.curveDisplacement);
    // With 100 between the levels and a push of 20 the child lies 120 out; without the push the
    // gap is 100 and the bend sits at 50.
    const double halfway = frame.along(parent) + static_cast<double>(branch.side) * gap / 2;
    const Point controlPoint = frame.point(frame.across(child), halfway);
    if (!orthogonal)
        return {controlPoint};
    return {frame.point(frame.across(edge.parentEnd), halfway), controlPoint};
}

} // namespace dravlo::diagram::layouts
