#pragma once

#include "layouts/algorithms/planarity/CombinatorialEmbedding.h"

#include <optional>

namespace dravlo::diagram::layouts {

/// Brings the angles and bends that an embedding has been given into the form that the compaction needs, in three
/// steps: normalize(), dissect(), orientate().
class OrthoRep final {
public:
    explicit OrthoRep(CombinatorialEmbedding& embedding) : m_embedding(embedding) {}

    /// Whether the turns around every face add up to one full turn.
    bool check() const;
    /// Makes a node of every bend.
    void normalize();
    /// Cuts rectangles off the faces, with edges that are never drawn, so that the compaction cannot fold a face over.
    /// Answers false when a cut fails, or, when `verify` is set, when the result breaks the face rule or has a face
    /// left to cut.
    bool dissect(bool verify = true);
    /// Whether no face has anything left to cut off.
    bool checkDissection() const;
    /// Gives every half-edge its direction, the first one west.
    void orientate();

    std::string toString() const;

private:
    /// A reflex corner and, two corners on, the second of the two right angles that follow it.
    struct Pocket {
        Adjacency* reflex;
        Adjacency* last;
    };

    /// What a cut leaves in the old face: the new edge's half at the reflex corner, and the half-edge where it ends.
    struct Cut {
        Adjacency* start;
        Adjacency* beyond;
    };

    static std::optional<Pocket> findPocket(const Face& face);
    bool dissectFace(Face& face);
    std::optional<Cut> cutOff(Pocket pocket);

    CombinatorialEmbedding& m_embedding;
};

} // namespace dravlo::diagram::layouts
