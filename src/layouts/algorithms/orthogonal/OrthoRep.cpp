#include "layouts/algorithms/orthogonal/OrthoRep.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace dravlo::diagram::layouts {

namespace {

constexpr int RIGHT_ANGLE = 1;
constexpr int STRAIGHT = 2;
constexpr int REFLEX = 3;
constexpr int FULL_TURN = 4;
constexpr std::size_t RECTANGLE_CORNERS = 4;

/// The corners of a face in their cyclic order, as a list that takes and gives up corners anywhere in constant time.
class CornerRing {
public:
    explicit CornerRing(std::vector<Adjacency*> corners) : m_items(std::move(corners)), m_size(m_items.size())
    {
        const int count = static_cast<int>(m_items.size());
        for (int i = 0; i < count; ++i) {
            m_next.push_back((i + 1) % count);
            m_previous.push_back((i + count - 1) % count);
        }
    }

    std::size_t size() const { return m_size; }
    Adjacency* operator[](int place) const { return m_items[place]; }
    int forward(int place) const { return m_next[place]; }
    int backward(int place) const { return m_previous[place]; }

    /// Answers the place after it.
    int erase(int place)
    {
        m_next[m_previous[place]] = m_next[place];
        m_previous[m_next[place]] = m_previous[place];
        --m_size;
        return m_next[place];
    }
    /// Answers the new place.
    int insertBefore(int place, Adjacency* corner)
    {
        const int added = static_cast<int>(m_items.size());
        m_items.push_back(corner);
        m_next.push_back(place);
        m_previous.push_back(m_previous[place]);
        m_next[m_previous[place]] = added;
        m_previous[place] = added;
        ++m_size;
        return added;
    }

private:
    std::vector<Adjacency*> m_items;
    std::vector<int> m_next;
    std::vector<int> m_previous;
    std::size_t m_size;
};

} // namespace

bool OrthoRep::check() const
{
    return std::all_of(m_embedding.faces().begin(), m_embedding.faces().end(), [](const Face& face) {
        int turns = 0;
        for (const Adjacency* side : face.adjacencies) {
            if (side->angle < RIGHT_ANGLE)
                return false;
            turns += STRAIGHT - side->angle + side->bends;
        }
        return std::abs(turns) == FULL_TURN;
    });
}

void OrthoRep::normalize()
{
    // Splitting appends to the list.
    for (OEdge* edge : std::vector(m_embedding.graph().edges)) {
        edge->targetAdj->bends = 0;
        const int bends = std::exchange(edge->sourceAdj->bends, 0);
        for (int bend = 0; bend < std::abs(bends); ++bend) {
            Adjacency* onwards = m_embedding.split(edge)->sourceAdj;
            onwards->angle = bends > 0 ? RIGHT_ANGLE : REFLEX;
            edge->targetAdj->angle = FULL_TURN - onwards->angle;
        }
    }
}

bool OrthoRep::dissect(bool verify)
{
    // A cut adds a rectangle and, to a neighbouring face, a straight corner: neither makes a pocket, so one pass does.
    const std::size_t uncutFaces = m_embedding.faces().size();
    for (std::size_t i = 0; i < uncutFaces; ++i) {
        if (!dissectFace(m_embedding.faces()[i]))
            return false;
    }
    return !verify || (check() && checkDissection());
}

// A cut changes the corners only where it was made, so the search goes on from two corners before it rather than from
// the start, and the face's list is rebuilt once at the end. Each corner is thus looked at a bounded number of times.
bool OrthoRep::dissectFace(Face& face)
{
    CornerRing corners(face.getOrderedAdjacencies(true));
    Adjacency* remaining = nullptr;
    int corner = 0;
    for (std::size_t unchanged = 0; corners.size() > RECTANGLE_CORNERS && unchanged < corners.size();) {
        const int second = corners.forward(corner);
        const int third = corners.forward(second);
        if (corners[corner]->angle < REFLEX || corners[second]->angle != RIGHT_ANGLE
            || corners[third]->angle != RIGHT_ANGLE) {
            corner = corners.forward(corner);
            ++unchanged;
            continue;
        }
        const int following = corners.forward(third);
        const auto cut = cutOff({corners[corner], corners[third]});
        if (!cut)
            return false;
        for (const int gone : {corner, second, third})
            corners.erase(gone);

        // Where the cut ends, a straight corner may have turned, or a corner straightened.
        int place = following;
        if (cut->beyond == corners[following]) {
            if (cut->beyond->angle == STRAIGHT)
                place = corners.erase(following);
        } else if (cut->beyond->angle != STRAIGHT) {
            place = corners.insertBefore(following, cut->beyond);
        }
        if (cut->start->angle != STRAIGHT)
            place = corners.insertBefore(place, cut->start);
        remaining = cut->start;
        corner = corners.backward(corners.backward(place));
        unchanged = 0;
    }
    if (remaining)
        face.traceFrom(remaining);
    return true;
}

bool OrthoRep::checkDissection() const
{
    return std::none_of(m_embedding.faces().begin(), m_embedding.faces().end(),
                        [](const Face& face) { return findPocket(face).has_value(); });
}

std::optional<OrthoRep::Pocket> OrthoRep::findPocket(const Face& face)
{
    const std::vector<Adjacency*> corners = face.getOrderedAdjacencies(true);
    const std::size_t count = corners.size();
    if (count <= RECTANGLE_CORNERS)
        return std::nullopt;
    for (std::size_t corner = 0; corner < count; ++corner) {
        if (corners[corner]->angle >= REFLEX && corners[(corner + 1) % count]->angle == RIGHT_ANGLE
            && corners[(corner + 2) % count]->angle == RIGHT_ANGLE)
            return Pocket{corners[corner], corners[(corner + 2) % count]};
    }
    return std::nullopt;
}

std::optional<OrthoRep::Cut> OrthoRep::cutOff(Pocket pocket)
{
    const auto [reflex, last] = pocket;
    // A right angle has no room for one more edge, so the cut ends at a new node before it.
    if (last->next->angle == RIGHT_ANGLE) {
        OEdge* edge = last->edge;
        m_embedding.split(edge)->sourceAdj->angle = STRAIGHT;
        edge->targetAdj->angle = STRAIGHT;
    }

    Adjacency* beyond = last->next;
    const OEdge* cut = m_embedding.splitFace(reflex, beyond, false);
    if (!cut)
        return std::nullopt;
    beyond->angle -= RIGHT_ANGLE;
    cut->targetAdj->angle = RIGHT_ANGLE;
    cut->sourceAdj->angle = reflex->angle - RIGHT_ANGLE;
    reflex->angle = RIGHT_ANGLE;
    return Cut{cut->sourceAdj, beyond};
}

void OrthoRep::orientate()
{
    std::vector<std::pair<Adjacency*, Direction>> pending{{m_embedding.adjacencies().front(), Direction::DIR_WEST}};
    while (!pending.empty()) {
        const auto [side, direction] = pending.back();
        pending.pop_back();
        if (side->direction != Direction::DIR_UNDEFINED)
            continue;
        side->direction = direction;
        // After a full turn the next half-edge is the twin, which is taken first.
        pending.emplace_back(side->next,
                             side->next->angle == STRAIGHT ? direction : turned(direction, side->next->angle));
        pending.emplace_back(side->twin, getOppositeDirection(direction));
    }
}

std::string OrthoRep::toString() const
{
    std::string text;
    for (const Face& face : m_embedding.faces()) {
        text += "\n";
        for (const Adjacency* before : face.getOrderedAdjacencies()) {
            const Adjacency& side = *before->next;
            text += "(" + std::to_string(side.angle)
                    + (side.bends == 0 ? "" : "." + std::string(std::abs(side.bends), side.bends > 0 ? '1' : '0')) + ")"
                    + std::to_string(side.node->index) + "-" + std::to_string(side.twinNode()->index);
        }
    }
    return text;
}

} // namespace dravlo::diagram::layouts
