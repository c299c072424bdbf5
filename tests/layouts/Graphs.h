#pragma once

#include "layouts/LayoutError.h"
#include "layouts/model/Graph.h"
#include "layouts/utils/Constants.h"

#include <gmock/gmock.h>

#include <map>
#include <random>

namespace dravlo::diagram::layouts {

using Links = std::vector<std::pair<int, int>>;
using Settings = std::map<std::string, double>;

/// Nodes named "0", "1", ... at the origin.
std::shared_ptr<Graph> graphOf(const std::vector<Point>& sizes, const Links& links);
std::shared_ptr<Graph> graphOf(int count, const Links& links, Point size = {20, 20});
/// Nodes of assorted sizes at assorted places.
std::shared_ptr<Graph> scatteredGraph(int count, const Links& links, std::mt19937& random);

Links chain(int count);
/// Every edge leads away from node 0.
Links randomTree(int count, std::mt19937& random);
/// A tree with further edges, which may be parallel or close cycles.
Links randomConnected(int count, int extraEdges, std::mt19937& random);

/// A layout that centres on the origin, with the parameters of the given labels changed.
std::shared_ptr<Layout> layoutOf(LayoutType type, Graph& graph, const Settings& settings = {},
                                 Environment environment = {});
void applySettings(Layout& layout, const Settings& settings);

Path centers(const Graph& graph);
/// The centres as seen from the first node.
Path offsets(const Graph& graph);
std::vector<std::string> uids(const std::vector<Node*>& nodes);
int countOverlaps(const Graph& graph);
/// Pairs of segments of different edges that cut through each other.
int countCrossings(const Graph& graph);
/// Where two edges that end at one node may run together there.
enum class AtCommonNodes {
    InsideTheirBox,
    /// Also on leaving the box, as edges do that fan out from one point of its side.
    AlsoLeavingIt,
};
/// Pairs of segments of different edges that run along one line for a stretch, leaving out what the rule allows.
int countSharedRuns(const Graph& graph, AtCommonNodes allowed = AtCommonNodes::InsideTheirBox);
/// Segments that pass through the box of a node at which their edge does not end.
int countNodesRunThrough(const Graph& graph);

testing::Matcher<Path> isPath(const Path& expected);
inline auto refusesWith(const std::string& message)
{
    return testing::ThrowsMessage<LayoutError>(testing::StrEq(message));
}

void PrintTo(Point point, std::ostream* out);

} // namespace dravlo::diagram::layouts
