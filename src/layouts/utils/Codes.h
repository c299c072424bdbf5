#pragma once

#include <cstdint>

// The vocabulary of the layout engine. The numbers are what parameter lists and callers exchange.
namespace dravlo::diagram::layouts {

enum class LayoutType : std::uint32_t {
    CIRCULAR_LAYOUT = 0,
    HIERARCHICAL_LAYOUT = 1,
    RADIAL_LAYOUT = 2,
    BALLOON_LAYOUT = 3,
    SUGIYAMA_LAYOUT = 4,
    STATIC_GEM_LAYOUT = 5,
    ANIMATED_FORCEDIRECTED_LAYOUT = 6,
    ORTHOGONAL_LAYOUT = 7,
    MINDMAP_LAYOUT = 8,
    // The factory makes nothing for the codes below.
    BIHIERARCHICAL_LAYOUT = 9,
    ANIMATED_FADE_LAYOUT = 97,
    FLOWER_LAYOUT = 98,
    NONE = 99,
    STATIC_FORCEDIRECTED_LAYOUT = NONE,
};

/// How an edge is drawn. Also the index of the "Link drawing type" choice.
enum class EdgeType : std::uint32_t {
    STRAIGHT_LINE = 0,
    FREE_POLYLINE_EDGE = 1,
    FREE_CURVE_EDGE = 2,
    ORTHOGONAL_POLYLINE_EDGE = 3,
    ORTHOGONAL_CURVE_EDGE = 4,
};

constexpr bool isOrthogonal(EdgeType type)
{
    return type == EdgeType::ORTHOGONAL_POLYLINE_EDGE || type == EdgeType::ORTHOGONAL_CURVE_EDGE;
}

constexpr bool isCurved(EdgeType type)
{
    return type == EdgeType::FREE_CURVE_EDGE || type == EdgeType::ORTHOGONAL_CURVE_EDGE;
}

/// The circular and grid policies are accepted and place nothing.
enum class PackingPolicy : std::uint32_t { VERTICAL_PACKING, HORIZONTAL_PACKING, CIRCULAR_PACKING, GRID_PACKING };

enum class PackingSortPolicy : std::uint32_t { PACKING_SORT_BY_POSITION, PACKING_SORT_BY_DIMENSIONS };

/// The way in which the levels of a layered drawing follow one another.
enum class Orientation : std::uint32_t {
    ORIENTATION_TOP_DOWN,
    ORIENTATION_BOTTOM_UP,
    ORIENTATION_LEFT_RIGHT,
    ORIENTATION_RIGHT_LEFT,
};

enum class MindMapOrientation : std::uint32_t { ORIENTATION_HORIZONTAL, ORIENTATION_VERTICAL };

enum class NodeKind : std::uint32_t { SIMPLE_NODES = 1, GROUP_OF_NODES = 2 };

enum class LayersCentering : std::uint32_t { LEFT_LAYERS_CENTERING, RIGHT_LAYERS_CENTERING, CENTER_LAYERS_CENTERING };

/// Whether a node counts as wide as its larger side (approximate) or as its diagonal (deterministic).
enum class OverlapMethod : std::uint32_t { APPROXIMATE_OVERLAP_AVOID, DETERMINISTIC_OVERLAP_AVOID };

/// What GraphItem::orientation() holds after an angle was set.
enum Quadrant : int { NO_QUADRANT = -1, TO_TOP_RIGHT, TO_TOP_LEFT, TO_BOTTOM_RIGHT, TO_BOTTOM_LEFT };

/// Stands for "none" wherever items are named by their position in a list.
constexpr int NO_INDEX = -1;

} // namespace dravlo::diagram::layouts
