#pragma once

#include <QString>

namespace dravlo::diagram {

/// The kind of a link: how its segments may run, how they are drawn and which style rules give its look.
/// A plain value; every link keeps its own copy.
struct DiagramLinkType final {
    // Stored documents may hold other numbers, which are kept and written back.
    enum Behaviour : int {
        ORTHOGONAL_BEHAVIOUR = 0, ///< Every segment runs horizontally or vertically.
        FREE_BEHAVIOUR = 1,
    };
    enum Geometry : int {
        POLYLINE_GEOMETRY = 0,
        QUADRICS_GEOMETRY = 1, ///< A smooth curve that the inner points steer.
    };

    Behaviour behaviour = ORTHOGONAL_BEHAVIOUR;
    Geometry geometry = POLYLINE_GEOMETRY;
    /// Gives the line's look while both ends lie in one lane.
    QString styleselector = QStringLiteral(".lanescope-link");
    /// Gives the colour that marks the link as a drop target.
    QString feedbackstyleselector = QStringLiteral(".feedback-link");

    bool orthogonal() const { return behaviour == ORTHOGONAL_BEHAVIOUR; }
    bool curved() const { return geometry != POLYLINE_GEOMETRY; }

    bool operator==(const DiagramLinkType&) const = default;
};

} // namespace dravlo::diagram
