#pragma once

#include "components/UIComponent.h"

namespace dravlo::diagram {

/// The outline of a lane or panel, which sets it off from its neighbours. It takes no input.
class DiagramLaneBorder final : public components::UIComponent {
public:
    /// A line width of 0 is a hairline.
    DiagramLaneBorder(double width, double height, double lineWidth, runtime::Rgb color);

private:
    void updateDisplayList(double width, double height) override;

    double m_lineWidth;
    runtime::Rgb m_color;
};

} // namespace dravlo::diagram
