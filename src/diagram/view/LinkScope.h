#pragma once

#include <QString>

namespace dravlo::diagram {

class DiagramLane;
class DiagramLayer;

/// The level at which a link lies: one lane, one panel or the whole view. Each has a layer for links and one for their
/// labels.
struct LinkScope final {
    DiagramLayer* links = nullptr;
    DiagramLayer* annotations = nullptr;

    /// That of the smallest container which holds both lanes; without layers when none does.
    static LinkScope between(const DiagramLane& a, const DiagramLane& b);
    /// One of DiagramLink's scope names, by what holds the layer; else the null text.
    static QString nameOf(const DiagramLayer* layer);
};

} // namespace dravlo::diagram
