#pragma once

#include "components/UIComponent.h"

#include <QImage>

namespace dravlo::diagram {

class DiagramView;

/// Fills the corner above the captions of the panels and left of the columns' band. The columns container makes it, and
/// keeps it beside the band.
class DiagramColumnHeader final : public components::UIComponent {
public:
    explicit DiagramColumnHeader(DiagramView* view);

    DiagramView* view() const { return m_view.get(); }

private:
    void updateDisplayList(double width, double height) override;

    runtime::Weak<DiagramView> m_view;
    QImage m_background;
    double m_borderWidth;
    runtime::Rgb m_borderColor;
    runtime::Rgb m_printColor;
};

} // namespace dravlo::diagram
