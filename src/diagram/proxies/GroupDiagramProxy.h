#pragma once

#include "diagram/proxies/DiagramProxy.h"

namespace dravlo::diagram {

/// The graph proxy of one group. It lays the group's members out among themselves, has the links that enter or leave
/// the group follow, and afterwards fits the group's box to the result. The top-level proxy makes and fills it.
class GroupDiagramProxy final : public DiagramProxy {
public:
    GroupDiagramProxy(DiagramProxy& topLevel, layouts::Graph& metaNode, DiagramGroup& group);

    /// Reads nothing from the drawing; it only goes back to a circular layout.
    layouts::Graph* importGraph() override;
    /// A progressive layout is only put in place; it does not run inside a group.
    void exportGraph(layouts::LayoutType type) override;
    runtime::DisplayObject* source() const override;
    void setSource(runtime::DisplayObject* source) override;

private:
    void chooseLayout(layouts::LayoutType type);
    /// The edges of the graphs around the group that really start or end inside it.
    std::vector<layouts::Edge*> crossingEdges() const;
    void animFinishedHandler();
    /// Reads the group's box and its members' places back into the graphs.
    void validateGroupPosition();

    runtime::Weak<DiagramGroup> m_group;
};

} // namespace dravlo::diagram
