/*
 * Turns a display name or a code into a new layout object for a graph. A name's position in the
 * list is its code, so the lookup by name needs no table of its own, and a switch over the code
 * then picks the class to build. The shorter way in by centre and environment only fills an
 * options record and goes through the same switch.
 */
#include "layouts/utils/Constants.h"

#include "layouts/algorithms/BalloonLayout.h"
#include "layouts/algorithms/HierarchicalLayout.h"
#include "layouts/algorithms/MindMapLayout.h"
#include "layouts/algorithms/RadialLayout.h"
#include "layouts/algorithms/SingleCycleCircularLayout.h"
#include "layouts/algorithms/forcedirected/AnimatedForceDirectedLayout.h"
#include "layouts/algorithms/forcedirected/StaticGEMLayout.h"
#include "layouts/algorithms/orthogonal/OrthogonalLayout.h"
#include "layouts/algorithms/sugiyama/SugiyamaLayout.h"

#include <algorithm>

namespace dravlo::diagram::layouts {

std::vector<std::string> Constants::getLayouts()
{
    // The order must follow the LayoutType numbers from 0: "Orthogonal" stands at position 7, the
    // value of ORTHOGONAL_LAYOUT. A name put in between would shift the code of each name after
    // it.
    return {"Circular",       "Hierarchical Tree", "Radial",    "Balloon", "Hierarchical-Cyclic",
            "Static Organic", "Animated Organic",  "Orthogonal"};
}

LayoutType Constants::getLayoutsMap(std::string_view name)
{
    const auto names = getLayouts();
    const auto found = std::find(names.begin(), names.end(), name);
    // "Balloon" is found at position 3 and becomes BALLOON_LAYOUT. The comparison is exact, so a
    // different case counts as unknown, and the caller cannot tell that fallback from a real
    // "Circular".
    return found == names.end() ? LayoutType::CIRCULAR_LAYOUT : static_cast<LayoutType>(found - names.begin());
}

std::shared_ptr<Layout> Constants::createLayout(LayoutType type, Graph& graph, Layout::Options options,
                                                IGraphProxy* proxy)
{
    switch (type) {
    case LayoutType::CIRCULAR_LAYOUT:
        return std::make_shared<SingleCycleCircularLayout>(graph, std::move(options));
    case LayoutType::HIERARCHICAL_LAYOUT:
        return std::make_shared<HierarchicalLayout>(graph, std::move(options));
    case LayoutType::RADIAL_LAYOUT:
        return std::make_shared<RadialLayout>(graph, std::move(options));
    case LayoutType::BALLOON_LAYOUT:
        return std::make_shared<BalloonLayout>(graph, std::move(options));
    case LayoutType::SUGIYAMA_LAYOUT:
        return std::make_shared<SugiyamaLayout>(graph, std::move(options));
    case LayoutType::STATIC_GEM_LAYOUT:
        return std::make_shared<StaticGEMLayout>(graph, std::move(options));
    case LayoutType::ANIMATED_FORCEDIRECTED_LAYOUT:
        return std::make_shared<AnimatedForceDirectedLayout>(graph, proxy, std::move(options));
    case LayoutType::ORTHOGONAL_LAYOUT:
        return std::make_shared<OrthogonalLayout>(graph, std::move(options));
    case LayoutType::MINDMAP_LAYOUT:
        return std::make_shared<MindMapLayout>(graph, std::move(options));
    default:
        // Codes 9, 97, 98 and 99 end here, as does a number cast from outside the enumeration, so
        // callers must check for null.
        return nullptr;
    }
}

std::shared_ptr<Layout> Constants::getLayoutByIndex(LayoutType type, Graph& graph, std::optional<Point> center,
                                                    IGraphProxy* proxy, Environment environment)
{
    // Options not named here keep the defaults of Layout::Options.
    return createLayout(type, graph, {.centerPosition = center, .environment = std::move(environment)}, proxy);
}

} // namespace dravlo::diagram::layouts
