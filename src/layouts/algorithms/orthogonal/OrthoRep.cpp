#include "layouts/algorithms/orthogonal/OrthoRep.h"

#include <algorithm>
#include <cstdlib>
#include <list>
#include <utility>

namespace dravlo::diagram::layouts {

namespace {

constexpr int RIGHT_ANGLE = 1;
constexpr int STRAIGHT = 2;
constexpr int REFLEX = 3;
constexpr int FULL_TURN = 4;
constexpr std::size_t RECTANGLE_CORNERS = 4;

} // namespace

bool OrthoRep::check() const
{
    return std::all_of(m_embedding.faces().begin(), m_embedding.faces().end(), [](const Face& face) {
        int turns = 0;
        for (const Adjacency* side : face.adjacencies) {
            if (side->angle < RIGHT_ANGLE)
                return false;
            turns += STRAIGHT - side->angle;
            for (const char bend : side->bends)
                turns += bend == '1' ? 1 : -1;
        }
        return std::abs(turns) == FULL_TURN;
    });
}

void OrthoRep::normalize()
{
    // Splitting appends to the list.
    for (OEdge* edge : std::vector(m_embedding.graph().edges)) {
        edge->targetAdj->bends.clear();
        for (const char bend : std::exchange(edge->sourceAdj->bends, {})) {
            Adjacency* onwards = m_embedding.split(edge)->sourceAdj;
            onwards->angle = bend == '1' ? RIGHT_ANGLE : REFLEX;
            edge->targetAdj->angle = FULL_TURN - onwards->angle;
        }
    }
}

bool OrthoRep::dissect()
{
    // A cut adds a rectangle and, to a neighbouring face, a straight corner: neither makes a pocket, so one pass does.
    const std::size_t uncutFaces = m_embedding.faces().size();
    for (std::size_t i = 0; i < uncutFaces; ++i) {
        if (!dissectFace(m_embedding.faces()[i]))
            return false;
    }
    return check() && checkDissection();
}

// A cut changes the corners only where it was made, so the search goes on from two corners before it rather than from
// the start, and the face's list is rebuilt once at the end. Each corner is thus looked at a bounded number of times.
bool OrthoRep::dissectFace(Face& face)
{
    std::list<Adjacency*> corners;
    for (Adjacency* side : face.getOrderedAdjacencies(true))
        corners.push_back(side);
    using Corner = std::list<Adjacency*>::iterator;
    const auto forward = [&](Corner corner) { return ++corner == corners.end() ? corners.begin() : corner; };
    const auto backward = [&](Corner corner) { return std::prev(corner == corners.begin() ? corners.end() : corner); };

    Adjacency* remaining = nullptr;
    Corner corner = corners.begin();
    for (std::size_t unchanged = 0; corners.size() > RECTANGLE_CORNERS && unchanged < corners.size();) {
        const Corner second = forward(corner);
        const Corner third = forward(second);
        if ((*corner)->angle < REFLEX || (*second)->angle != RIGHT_ANGLE || (*third)->angle != RIGHT_ANGLE) {
            corner = forward(corner);
            ++unchanged;
            continue;
        }
        const Corner following = forward(third);
        const auto cut = cutOff({*corner, *third});
        if (!cut)
            return false;
        corners.erase(corner);
        corners.erase(second);
        corners.erase(third);

        // Where the cut ends, a straight corner may have turned, or a corner straightened.
        Corner place = following;
        if (cut->beyond == *following) {
            if (cut->beyond->angle == STRAIGHT)
                place = corners.erase(following);
        } else if (cut->beyond->angle != STRAIGHT) {
            place = corners.insert(following, cut->beyond);
        }
        if (cut->start->angle != STRAIGHT)
            place = corners.insert(place, cut->start);
        remaining = cut->start;
        corner = backward(backward(place == corners.end() ? corners.begin() : place));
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
            text += "(" + std::to_string(side.angle) + (side.bends.empty() ? "" : "." + side.bends) + ")"
                    + std::to_string(side.node->index) + "-" + std::to_string(side.twinNode()->index);
        }
    }
    return text;
}

} // namespace dravlo::diagram::layouts
