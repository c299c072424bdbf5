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
        while (const auto pocket = findPocket(m_embedding.faces()[i])) {
            if (!cutOff(*pocket))
                return false;
        }
    }
    return check() && checkDissection();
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

    const auto behind = [&](std::size_t corner, std::size_t steps) {
        return corners[(corner + count - steps) % count];
    };
    for (std::size_t corner = 0; corner < count; ++corner) {
        if (corners[corner]->angle != RIGHT_ANGLE || behind(corner, 1)->angle != RIGHT_ANGLE)
            continue;
        for (std::size_t steps = 2; steps < count; ++steps) {
            if (behind(corner, steps)->angle >= REFLEX)
                return Pocket{behind(corner, steps), behind(corner, steps - 2)};
        }
    }
    return std::nullopt;
}

bool OrthoRep::cutOff(Pocket pocket)
{
    const auto [reflex, last] = pocket;
    // A right angle has no room for one more edge, so the cut ends at a new node before it.
    if (last->next->angle == RIGHT_ANGLE) {
        OEdge* edge = last->edge;
        m_embedding.split(edge)->sourceAdj->angle = STRAIGHT;
        edge->targetAdj->angle = STRAIGHT;
    }

    Adjacency* beyond = last->next;
    const OEdge* cut = m_embedding.splitFace(reflex, beyond);
    if (!cut)
        return false;
    beyond->angle -= RIGHT_ANGLE;
    cut->targetAdj->angle = RIGHT_ANGLE;
    cut->sourceAdj->angle = reflex->angle - RIGHT_ANGLE;
    reflex->angle = RIGHT_ANGLE;
    return true;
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
