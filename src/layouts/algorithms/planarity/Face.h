#pragma once

#include <string>
#include <vector>

namespace dravlo::diagram::layouts {

struct Face;
struct OEdge;
struct ONode;

/// Adding one is a turn through a right-angled corner of a face.
enum class Direction { DIR_NORTH, DIR_EAST, DIR_SOUTH, DIR_WEST, DIR_UNDEFINED };

constexpr Direction turned(Direction direction, int quarterTurns)
{
    return static_cast<Direction>((static_cast<int>(direction) + quarterTurns) % 4);
}

constexpr Direction getOppositeDirection(Direction direction)
{
    return turned(direction, 2);
}

/// One side of an edge: the half-edge that leaves `node` and runs along `rightFace`. It also carries its share of the
/// orthogonal shape.
struct Adjacency {
    ONode* node = nullptr;
    OEdge* edge = nullptr;
    Adjacency* twin = nullptr;
    Adjacency* next = nullptr;
    Adjacency* prev = nullptr;
    Face* rightFace = nullptr;
    /// At `node`, inside the face, between `prev` and this half-edge, in right angles from 1 to 4.
    int angle = 0;
    /// The bends of the edge, all alike, as seen from this face: that many corners of 90 degrees when positive, of 270
    /// when negative. The twin holds the opposite number.
    int bends = 0;
    Direction direction = Direction::DIR_UNDEFINED;

    ONode* twinNode() const { return twin->node; }
    void setNext(Adjacency* following)
    {
        next = following;
        following->prev = this;
    }
};

struct Face {
    /// Its position in the graph's list.
    int index = 0;
    /// All half-edges of the boundary. Splitting an edge appends to it, so follow `next` for their order.
    std::vector<Adjacency*> adjacencies;
    /// The inside of a ring: the node that the ring replaces, drawn in this face.
    ONode* highDegreeNode = nullptr;

    int size() const { return static_cast<int>(adjacencies.size()); }
    /// The size without the half-edges between nodes that belong to rings.
    int getActualSize() const;
    /// The boundary in order, from the first half-edge of the list. Throws a LayoutError when it disagrees with the
    /// list.
    std::vector<Adjacency*> getOrderedAdjacencies(bool skipStraightCorners = false) const;
    /// Makes the cycle through a half-edge this face's boundary.
    void traceFrom(Adjacency* start);
};

} // namespace dravlo::diagram::layouts
