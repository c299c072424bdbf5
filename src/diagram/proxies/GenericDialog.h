#pragma once

#include "components/controls/NumberValidator.h"
#include "components/controls/Panel.h"
#include "layouts/Parameter.h"

namespace dravlo::diagram {

class DiagramProxy;

/// A panel with a control for each parameter of the layout that a proxy's graph has. A change is written back into the
/// layout, and the drawing is laid out again. `MVRProxy::setLayoutOptions` keeps it pointed at the right proxy.
class GenericDialog final : public components::Panel {
public:
    DiagramProxy* diagramProxy() const;
    void setDiagramProxy(DiagramProxy* proxy);
    /// Whether a change of a control lays out at once, or waits for `exportParams`.
    bool automaticLayoutChange() const { return m_automatic; }
    void setAutomaticLayoutChange(bool on) { m_automatic = on; }

    /// Builds the controls anew from the layout's present parameters.
    void parseParams();
    /// Hands the values to the layout and lays out. While a number is invalid it only shows why.
    void exportParams();

    /// The text input, combo box or check box of a parameter; null when out of range.
    UIComponent* controlAt(std::size_t index) const;

private:
    struct Row {
        std::shared_ptr<UIComponent> control;
        std::function<double()> value;
    };

    Row addNumber(const layouts::Parameter& parameter);
    Row addChoice(const layouts::Parameter& parameter);
    Row addFlag(const layouts::Parameter& parameter);
    void parseParam(const layouts::Parameter& parameter);
    void controlChanged();

    runtime::Weak<DiagramProxy> m_proxy;
    std::shared_ptr<components::VBox> m_content;
    layouts::ParameterList m_params;
    std::vector<Row> m_rows;
    std::vector<components::NumberValidator> m_validators;
    bool m_automatic = true;
    /// True while the panel exports or rebuilds, when what its controls report is its own doing.
    bool m_busy = false;
};

} // namespace dravlo::diagram
