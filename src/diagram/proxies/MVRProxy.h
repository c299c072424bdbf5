#pragma once

#include "diagram/proxies/CellLayout.h"
#include "diagram/proxies/DiagramProxy.h"

namespace dravlo::diagram {

class DiagramDragEvent;
class DiagramEvent;
class GenericDialog;
class MultiLayout;

/// How `MVRProxy::layoutSelection` places its result and hands it over.
struct SelectionLayoutOptions {
    /// The result lies no further left or up than this.
    QPointF corner;
    /// Otherwise the sprites are placed at once.
    bool animate = true;
    /// When given, the tweeners are appended here, for the caller to play. Selections that are laid out into one list
    /// see each other's results.
    Tweeners* tweeners = nullptr;
    /// When given, the edges that leave the selection are added here, for the caller's `animateGroupLinks`.
    std::vector<layouts::Edge*>* crossingEdges = nullptr;
};

/// The graph proxy of a whole view. It follows the view's events for as long as it lives, lays the view out on demand,
/// and lets a running progressive layout follow what the user drags.
///
/// A document that the view reads, and elements that are created silently, reach the graph by `importGraph`.
class MVRProxy final : public DiagramProxy {
public:
    explicit MVRProxy(DiagramView* view);
    ~MVRProxy() override;

    /// Leaves every group selected.
    layouts::Graph* importGraph() override;
    /// As `importGraph`, but the graph is built when it is first asked for: by a layout, the parameter panel, a group
    /// made later, or anyone who reads the graph or the mirror. Until then the drawing's changes cost the proxy
    /// nothing. A viewer that never lays out a dashboard never pays for its graph. A drawing that the import would
    /// refuse is refused at once, with the import's error; a drawing with groups is imported at once, as the import
    /// selects them.
    void importGraphWhenAsked();
    /// Lays out each selected group by itself; else a view of one lane and column as a whole, and any other cell by
    /// cell. It ends whatever layout or animation was still going on.
    void exportGraph(layouts::LayoutType type) override;
    /// Lays out some sprites of one column among themselves, and answers the graph made for them. Null for fewer than
    /// two, for several columns, and when the layout does not suit.
    std::shared_ptr<layouts::Graph> layoutSelection(layouts::LayoutType type,
                                                    const std::vector<DiagramSprite*>& sprites,
                                                    const SelectionLayoutOptions& options = {});
    runtime::DisplayObject* source() const override;
    /// The proxy goes on listening to the view that it was made for.
    void setSource(runtime::DisplayObject* source) override;
    void endRunningLayout() override;

    /// The proxy of the first selected group as of the last click on the view, else this one.
    DiagramProxy* selectedProxy() const;
    /// The parameter panel that is kept pointed at the selected proxy; may be null.
    GenericDialog* layoutOptions() const;
    void setLayoutOptions(GenericDialog* panel);

    // These three are for the layout of a view as a whole.

    bool withAnimation() const { return m_withAnimation; }
    void setWithAnimation(bool on) { m_withAnimation = on; }
    /// The root for tree layouts; null lets them choose.
    layouts::Node* rootNode() const { return m_rootNode.lock().get(); }
    void setRootNode(layouts::Node* root);
    /// Whether a tree is afterwards moved so that its root lies at the centre point, as far as its edges let it.
    bool moveRootToCenter() const { return m_moveRootToCenter; }
    void setMoveRootToCenter(bool on);

private:
    friend class MultiLayout;

    void importAwaitedGraph() override { importGraph(); }
    /// Throws what the import would throw on the drawing, which has no groups.
    static void refuseAsTheImportWould(const DiagramView& owner);
    /// The empty graph of the view as it stands, with no layout running on it.
    void startEmptyGraph(const DiagramView& owner);

    void handleAddItem(DiagramEvent& event);
    void handleRemoveItem(DiagramEvent& event);
    void handleGroupCreated(DiagramEvent& event);
    void handleGroupUngrouped(DiagramEvent& event);
    void handlePropertyChanged(DiagramEvent& event);
    void selectProxy();
    void handleDragStarted(DiagramDragEvent& event);
    void handleDragging(DiagramDragEvent& event);
    void handleDragFinished(DiagramDragEvent& event);
    /// Null unless the graph's layout is one.
    layouts::IProgressiveLayout* progressiveLayout() const;
    void followDraggedSprites(const layouts::IProgressiveLayout& layout);

    bool isSingleCell() const;
    void layOutWholeView(layouts::LayoutType type);
    void bringRootToCenter();
    /// Straightens the links, and then sets the progressive layout going.
    void switchToStraightLineType();
    void handleStopAnimation();
    /// None when there is nothing to lay out, or after alerting that the layout does not suit.
    std::optional<CellLayout> layOutCell(layouts::LayoutType type, std::vector<DiagramSprite*> sprites, QPointF corner);
    /// Re-routes the links that leave the cell, or lists their edges for a caller who has asked to do that.
    void handOverCrossingLinks(const CellLayout& cell, Tweeners* tweeners, std::vector<layouts::Edge*>* collected);
    void alertRefusal(layouts::LayoutType type) const;

    runtime::Weak<DiagramView> m_view;
    runtime::Weak<DiagramProxy> m_selectedProxy;
    runtime::Weak<GenericDialog> m_panel;
    std::weak_ptr<layouts::Node> m_rootNode;
    std::shared_ptr<MultiLayout> m_multiLayout;
    bool m_withAnimation = true;
    bool m_moveRootToCenter = false;
    bool m_importing = false;
};

} // namespace dravlo::diagram
