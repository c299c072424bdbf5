#pragma once

#include "layouts/algorithms/Layout.h"

#include <memory>

namespace dravlo::diagram::layouts {

class CombinatorialEmbedding;
class OGraph;

/// Draws a planar graph with horizontal and vertical edges between the points of a grid: finds an embedding, then the
/// shape with the fewest bends, then the shortest lengths. A graph that is not planar is refused. A node of more than
/// four edges becomes a box in the shape, with its edges on distinct points of its four sides.
class OrthogonalLayout final : public Layout {
public:
    explicit OrthogonalLayout(Graph& graph, Options options = {});
    ~OrthogonalLayout() override;

    bool testGraph() override;
    ParameterList params() const override;
    void initParams() override { m_settings = {}; }

    /// The gap between the grid's columns and between its rows. The setter ignores negative values.
    double nodesSpacing() const { return m_settings.nodesSpacing; }
    void setNodesSpacing(double spacing);
    /// Whether edges at a node of more than four may take a slanted segment inside the node, from its side to its
    /// centre.
    bool usePseudoOrthogonalEdges() const { return m_settings.usePseudoOrthogonalEdges; }
    void setUsePseudoOrthogonalEdges(bool use) { change(m_settings.usePseudoOrthogonalEdges, use); }

private:
    struct Settings {
        double nodesSpacing = 20;
        bool usePseudoOrthogonalEdges = true;
    };

    void readParams(const ParameterList& params) override;
    void performComputation() override;

    /// The shape that the test found, kept for the drawing that follows it in the same run. It stands on the graph's
    /// nodes and edges and their order only, which nothing changes between the two.
    struct Shape {
        const Graph* of = nullptr;
        int nodeCount = 0;
        int edgeCount = 0;
        std::unique_ptr<OGraph> graph;
        std::unique_ptr<CombinatorialEmbedding> embedding;
    };

    /// Everything before the compaction. Answers false when the graph cannot be drawn. The consistency checks along the
    /// way run when `verify` is set; a drawing without the test's shape at hand repeats the test's work on the same
    /// graph and skips them.
    bool computeShape(CombinatorialEmbedding& embedding, bool verify) const;
    /// The test's shape when it was found for the graph being drawn, else none; either way the layout lets it go.
    Shape takeTestedShape();
    void placePair();
    void drawOnGrid(const CombinatorialEmbedding& embedding);

    Settings m_settings;
    Shape m_tested;
};

} // namespace dravlo::diagram::layouts
