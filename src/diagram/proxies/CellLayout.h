#pragma once

#include "diagram/anim/Tweener.h"
#include "diagram/proxies/GraphMirror.h"
#include "layouts/utils/Codes.h"

namespace dravlo::diagram {

class DiagramProxy;
class DiagramSprite;

/// One layout run for some sprites of a view, such as those in one lane and column, on a graph of its own.
///
/// A ruler, which is a sprite with affiliated sprites, is laid out together with them as one box; they then keep their
/// places around it. The links to sprites outside the cell are left to the caller, who may have moved their far ends.
class CellLayout final {
public:
    /// `proxy` is the view's top-level proxy; its nodes must be current.
    CellLayout(DiagramProxy& proxy, const std::vector<DiagramSprite*>& sprites);

    /// Lays the cell out no further left or up than `corner`, and notes the new places in the top-level nodes.
    /// False, with nothing changed, when the layout does not suit. A progressive layout runs to rest at once.
    bool run(layouts::LayoutType type, QPointF corner);
    /// Appends the tweeners for the cell's sprites and inner links, or places them at once when the list is null.
    void play(Tweeners* tweeners);

    const std::shared_ptr<layouts::Graph>& graph() const { return m_graph; }
    /// The sprites that `play` places.
    std::vector<DiagramObject*> sprites() const;
    /// The links with exactly one end in the cell.
    const std::vector<runtime::Weak<DiagramLink>>& crossingLinks() const { return m_crossingLinks; }
    /// How far the result reaches to the right and down, captions included.
    QPointF reach() const;

private:
    /// The box of the sprite's top-level node, or its own when it has none.
    QRectF knownBox(const DiagramSprite& sprite) const;
    /// That box, united with those of the sprite's affiliates.
    QRectF rulerBox(const DiagramSprite& sprite) const;
    bool runLayout(layouts::LayoutType type);
    void writeBack();

    DiagramProxy& m_proxy;
    std::shared_ptr<layouts::Graph> m_graph;
    GraphMirror m_mirror;
    std::vector<runtime::Weak<DiagramSprite>> m_affiliates;
    /// The inner links that touch an affiliate, and so have no edge in the cell's graph.
    std::vector<runtime::Weak<DiagramLink>> m_affiliateLinks;
    std::vector<runtime::Weak<DiagramLink>> m_crossingLinks;
};

} // namespace dravlo::diagram
