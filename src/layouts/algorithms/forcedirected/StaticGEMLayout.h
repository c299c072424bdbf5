#pragma once

#include "layouts/algorithms/Layout.h"

namespace dravlo::diagram::layouts {

/// The GEM force-directed method. Nodes start at random places and are moved one at a time, each by its own
/// temperature, which rises while the node keeps its direction and falls when it swings or circles.
class StaticGEMLayout final : public Layout {
public:
    explicit StaticGEMLayout(Graph& graph, Options options = {});

    ParameterList params() const override;
    void initParams() override;

    /// The mean temperature at which the run ends.
    double minimalTemperature() const { return m_settings.minimalTemperature; }
    void setMinimalTemperature(double temperature) { m_settings.minimalTemperature = temperature; }
    /// Also the most that a node's temperature can reach.
    double initialTemperature() const { return m_settings.initialTemperature; }
    void setInitialTemperature(double temperature) { m_settings.initialTemperature = temperature; }
    /// Added to a node's diagonal to give the length that its edges strive for.
    double preferredEdgeLength() const { return m_settings.preferredEdgeLength; }
    void setPreferredEdgeLength(double length) { m_settings.preferredEdgeLength = length; }
    /// The strength of the pull towards the barycentre.
    double gravitationalConstant() const { return m_settings.gravitationalConstant; }
    void setGravitationalConstant(double constant) { m_settings.gravitationalConstant = constant; }
    /// With 0 the attraction grows with the distance, otherwise with its square.
    double attractionFactor() const { return m_settings.attractionFactor; }
    void setAttractionFactor(double factor) { m_settings.attractionFactor = factor; }

private:
    struct Settings {
        double minimalTemperature = 0.05;
        double initialTemperature = 250;
        double preferredEdgeLength = 0.1;
        double gravitationalConstant = 0;
        double attractionFactor = 1;
        /// The skew that one detected rotation adds. It follows from the size of the graph.
        double rotationSensitivity = 0;
    };
    class Simulation;

    void readParams(const ParameterList& params) override;
    void performComputation() override;

    Settings m_settings;
};

} // namespace dravlo::diagram::layouts
