#pragma once

#include "diagram/proxies/CellLayout.h"

#include <unordered_map>

namespace dravlo::diagram {

class DiagramColumn;
class DiagramLane;
class DiagramPanel;
class MVRProxy;

/// One layout run for a view with several lanes or columns. Each cell is laid out by itself; columns then widen and
/// lanes grow to hold their cells, and once they have, all cells are played back as one animation.
///
/// Destroying it meanwhile drops the playback.
class MultiLayout final : public runtime::Trackable {
public:
    explicit MultiLayout(MVRProxy& proxy) : m_proxy(proxy) {}

    void run(layouts::LayoutType type);

private:
    /// Answers by how much the column has to widen. `shift` is how far the columns before it will have pushed it.
    double layOutColumn(DiagramColumn& column, layouts::LayoutType type, double shift);
    void growPanel(DiagramPanel& panel);
    /// What a resize calls when it ends.
    std::function<void()> resizeEnded();
    void playWhenResized();

    MVRProxy& m_proxy;
    std::vector<CellLayout> m_cells;
    /// How far down the cells of each lane reach.
    std::unordered_map<const DiagramLane*, double> m_bottoms;
    int m_runningResizes = 0;
};

} // namespace dravlo::diagram
