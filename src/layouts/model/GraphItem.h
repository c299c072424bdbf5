#pragma once

#include "layouts/model/WeakRef.h"
#include "layouts/utils/Codes.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace dravlo::diagram::layouts {

class Edge;
class Graph;
class Node;

/// What nodes, edges and graphs share.
///
/// Items are known by identity; uids need not be unique. Every graph that lists an item keeps it alive, and so does
/// whoever holds the pointer that create() or shared() gave. Lists hand out plain pointers, good while the item is
/// listed. References upwards (parent, connected set) are weak. Items carry no scratch data: a layout keeps that in
/// arrays of its own for the length of a run.
class GraphItem : public std::enable_shared_from_this<GraphItem> {
public:
    using Record = std::map<std::string, std::string>;

    GraphItem(const GraphItem&) = delete;
    GraphItem& operator=(const GraphItem&) = delete;
    virtual ~GraphItem();

    virtual Node* asNode() { return nullptr; }
    virtual Edge* asEdge() { return nullptr; }
    virtual Graph* asGraph() { return nullptr; }

    const std::string& uid() const { return m_uid; }
    /// The graph in which the item was made. It stays when the item is removed from that graph.
    Graph* parent() const { return m_parent.get(); }

    /// The connected set that holds the item, until the parent graph changes.
    Graph* connectedSubGraph() const { return m_connectedSubGraph.get(); }
    /// Also adds the item to that graph.
    void setConnectedSubGraph(Graph* set);

    /// The direction that a layout gave the item, in degrees within [0, 360).
    double angle() const { return m_angle; }
    /// Also sets the orientation to the angle's Quadrant.
    void setAngle(double degrees);
    /// A Quadrant, or the side on which the mind map put the node, as the number of an Orientation.
    int orientation() const { return m_orientation; }
    void setOrientation(int code) { m_orientation = code; }

    /// For the owner's use: layouts place invisible items like all others.
    bool isVisible() const { return m_isVisible; }
    void setVisible(bool visible) { m_isVisible = visible; }

    /// Hints for a layout, or null. The mind map reads "orientation" of the root's children.
    const Record* extraData() const { return m_records && m_records->extra ? &*m_records->extra : nullptr; }
    void setExtraData(Record hints);
    /// Free for the owner's use, or null.
    const Record* styleData() const { return m_records && m_records->style ? &*m_records->style : nullptr; }
    void setStyleData(Record style);

protected:
    /// Keeps construction to the create() functions while leaving the constructors open to make_shared.
    struct Key {
        explicit Key() = default;
    };

    GraphItem(Graph* parent, std::string uid);

private:
    friend class Graph;
    template <typename>
    friend class ItemList;

    /// Where the lists hold this item. The parent's and the connected set's notes need no allocation; those of
    /// further lists are chained behind them.
    struct Places {
        std::array<const void*, 2> lists{};
        std::array<int, 2> indexes{};
        std::unique_ptr<Places> more;

        bool isEmpty() const { return !lists[0] && !lists[1] && (!more || more->isEmpty()); }
    };

    /// Few items have records, so the two share one allocation, made for the first.
    struct Records {
        std::optional<Record> extra;
        std::optional<Record> style;
    };

    // The members that a layout seldom reads come first, so that the ones that every walk through a graph reads (the
    // parent, the places, and the geometry and edge lists of a node or the ends of an edge) share as few cache lines
    // as they can. In a large graph each of these lines is a wait for memory.
    std::string m_uid;
    std::unique_ptr<Records> m_records;
    /// The one hold that all lists share: set while any of them has the item.
    std::shared_ptr<GraphItem> m_hold;
    WeakRef<Graph> m_connectedSubGraph;
    double m_angle = 0;
    int m_orientation = TO_BOTTOM_LEFT;
    bool m_isVisible = true;
    WeakRef<Graph> m_parent;
    mutable Places m_places;
};

/// An owning pointer to an item, which keeps it alive after its graph has let go of it.
template <typename Item>
std::shared_ptr<Item> shared(Item& item)
{
    return std::static_pointer_cast<Item>(item.shared_from_this());
}

} // namespace dravlo::diagram::layouts
