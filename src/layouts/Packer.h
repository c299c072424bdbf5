#pragma once

#include "layouts/utils/Codes.h"
#include "layouts/utils/Geometry.h"

#include <optional>

namespace dravlo::diagram::layouts {

class Graph;
class Node;

/// Places a graph's connected sets side by side, in one row or one stack, shifting each as a whole. Every graph has
/// one; Layout::run() calls it after laying out the sets.
class Packer final {
public:
    static constexpr double DEFAULT_SPACING = 5;
    static constexpr double DEFAULT_LIMIT = 5;

    Packer(Graph& graph, PackingPolicy policy, std::optional<Point> referenceAxis = {});

    void run();
    void handleVerticalPacking();
    void handleHorizontalPacking();

    Graph& graph() const { return m_graph; }

    PackingPolicy packingPolicy() const { return m_policy; }
    /// Unknown codes are ignored.
    void setPackingPolicy(PackingPolicy policy);
    PackingSortPolicy sortPolicy() const { return m_sortPolicy; }
    /// Chooses what to sort on for the packing policy in force now. An unknown code turns sorting off.
    void setSortPolicy(PackingSortPolicy policy);

    /// The gap between sets. Rows and stacks each remember their own.
    double packingSpacing() const;
    void setPackingSpacing(double spacing);
    double verticalSpacing() const { return m_verticalSpacing; }
    void setVerticalSpacing(double spacing) { m_verticalSpacing = spacing; }

    /// The least left edge at which a row starts.
    double limitXPosition() const { return m_limits.x; }
    void setLimitXPosition(double limit) { m_limits.x = limit; }
    /// The least top edge at which a stack starts.
    double limitYPosition() const { return m_limits.y; }
    void setLimitYPosition(double limit) { m_limits.y = limit; }

    /// The point on which the packed block is centred, in place of the middle of where the sets were.
    std::optional<Point> refrenceAxis() const { return m_referenceAxis; }
    void setRefrenceAxis(std::optional<Point> axis) { m_referenceAxis = axis; }

private:
    struct Measures {
        Box bounds;
        Point totalSize;
    };

    void sortSets();
    Measures updateBounds();
    void pack(Orientation direction, double spacing);

    Graph& m_graph;
    PackingPolicy m_policy;
    PackingSortPolicy m_sortPolicy = PackingSortPolicy::PACKING_SORT_BY_POSITION;
    double (Node::*m_sortKey)() const = nullptr;
    double m_horizontalSpacing = DEFAULT_SPACING;
    double m_verticalSpacing = DEFAULT_SPACING;
    Point m_limits{DEFAULT_LIMIT, DEFAULT_LIMIT};
    std::optional<Point> m_referenceAxis;
};

} // namespace dravlo::diagram::layouts
