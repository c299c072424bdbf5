#pragma once

#include <QString>

namespace dravlo::diagram {

/// One rule of a constraints document: where sprites of one symbol go beside a linked sprite of another.
struct LayoutConstraint {
    /// The symbol of the sprites that are placed.
    QString dependantId;
    /// The symbol of the sprites that they are placed against.
    QString rulerId;
    /// One of the position names of `ConstraintManager`.
    QString constraintType;
    /// The gaps between the two boxes.
    double hSpacing = 0;
    double vSpacing = 0;
};

} // namespace dravlo::diagram
