#pragma once

#include <QPointF>

#include <optional>

namespace dravlo::svg {

enum SVGPathCommandType { TYPE_MOVE, TYPE_LINE, TYPE_ARC, TYPE_BEZIER, TYPE_QUADRATIC, TYPE_CLOSE };

/// What the commands of one path pass on to each other while it is drawn.
struct SVGPathContext {
    /// The current point.
    QPointF curpos;
    /// Where the current sub-path began.
    std::optional<QPointF> initial;
    /// What a smooth curve reflects; only a curve of the same type leaves one.
    std::optional<QPointF> lastcontrol;
    std::optional<SVGPathCommandType> currenttype;

    void setCurrentType(SVGPathCommandType type)
    {
        if (currenttype != type)
            lastcontrol.reset();
        currenttype = type;
    }
};

} // namespace dravlo::svg
