#pragma once

#include "runtime/display/Sprite.h"

namespace dravlo::svg {
class SVGPathElement;
}

namespace dravlo::diagram {

/// A round knob of the TransformUI, centred on its origin. It stands for the first point of one command of a path.
class UIKnob final : public runtime::Sprite {
public:
    struct Look {
        double size;
        runtime::Rgb fillColor;
        double fillOpacity;
        runtime::Rgb lineColor;
        double lineWidth;
        double lineOpacity;
    };

    explicit UIKnob(const Look& look) { setStyleDefinitions(look); }

    const Look& styleDefinitions() const { return m_look; }
    void setStyleDefinitions(const Look& look);

    runtime::Weak<svg::SVGPathElement> svgPathElement;
    /// The index of the command in the path.
    int reference = 0;
    bool dragStarted = false;

private:
    Look m_look{};
};

} // namespace dravlo::diagram
