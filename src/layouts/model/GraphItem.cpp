/*
 * Links items to their connected set, derives a quadrant from an angle and allocates the optional
 * records on first use.
 */
#include "layouts/model/GraphItem.h"

#include "layouts/model/Graph.h"

#include <array>
#include <cmath>

namespace dravlo::diagram::layouts {

GraphItem::GraphItem(Graph* parent, std::string uid) : m_uid(std::move(uid)), m_parent(parent) {}

GraphItem::~GraphItem() = default;

void GraphItem::setConnectedSubGraph(Graph* set)
{
    m_connectedSubGraph = set;
    // Null only clears the reference; the former set still lists the item.
    if (set) {
        // One of the two casts gives null, which the graph ignores.
        set->addNode(asNode());
        set->addEdge(asEdge());
    }
}

void GraphItem::setAngle(double degrees)
{
    constexpr std::array QUADRANTS{TO_TOP_RIGHT, TO_TOP_LEFT, TO_BOTTOM_LEFT, TO_BOTTOM_RIGHT};
    m_angle = Geometry::normaliseDegAngle(degrees);
    // NaN must be caught before the cast, which is undefined for it. An angle of 135 gives index
    // 1, TO_TOP_LEFT.
    m_orientation = std::isnan(m_angle) ? NO_QUADRANT : QUADRANTS[static_cast<int>(m_angle) / 90];
}

void GraphItem::setExtraData(Record hints)
{
    if (!m_records)
        m_records = std::make_unique<Records>();
    m_records->extra = std::move(hints);
}

void GraphItem::setStyleData(Record style)
{
    if (!m_records)
        m_records = std::make_unique<Records>();
    m_records->style = std::move(style);
}

} // namespace dravlo::diagram::layouts
