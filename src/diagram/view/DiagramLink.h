#pragma once

#include "diagram/view/DiagramLinkType.h"
#include "diagram/view/DiagramObject.h"
#include "diagram/view/ISVGExportable.h"
#include "diagram/view/LinkRoute.h"

namespace dravlo::diagram {

struct LinkScope;

/// A line from the outline of one object to the outline of another, ending in an arrow.
///
/// Its two ends are anchors held by those objects, so it follows them. Its scope is the smallest container that holds
/// both ends (a lane, a panel or the view) and decides its layer, its look and its proxy. The link keeps the points;
/// LinkRoute works out from them what is drawn.
class DiagramLink final : public DiagramObject, public ISVGExportable {
public:
    static inline const QString LANESCOPE = QStringLiteral("lane");
    static inline const QString PANELSCOPE = QStringLiteral("panel");
    static inline const QString VIEWSCOPE = QStringLiteral("view");

    /// A link of more points than this is long. Drawn by hand or by a layout, a link has a few points, or a few
    /// dozen.
    static constexpr int mostPointsOfOrdinaryLink = 64;
    /// What a document may hold. A line costs some microseconds a point to paint, or a few times that dashed, and
    /// long links that wander over the picture should still be painted well within a frame.
    static constexpr int mostPoints = 1'000;
    static constexpr int mostPointsOfLongLinks = 2'000;
    static constexpr int mostPointsOfAllLinks = 250'000;

    using DiagramObject::DiagramObject;

    /// Sets up a link made in code. The points are in the coordinates of the view's UI layer until a layer takes the
    /// link in; without a type it has the view's default. Throws LINKALREADYINITIALIZED the second time, and INTERNAL
    /// for a missing end or fewer than two points.
    void init(DiagramObject* source, DiagramObject* target, Path points,
              const std::optional<DiagramLinkType>& linktype = std::nullopt);

    // ---- Ends and points ----

    AnchorPoint* source() const { return master(); }
    AnchorPoint* target() const { return m_target.get(); }
    DiagramObject* sourceobject() const { return masterobject(); }
    DiagramObject* targetobject() const;
    /// The end's object, or its outermost group.
    DiagramObject* toplevelsourceobject() const;
    DiagramObject* topleveltargetobject() const;

    /// In the link's own coordinates. Whoever changes them in place calls invalidateDisplayList().
    Path& points() { return m_points; }
    const Path& points() const { return m_points; }
    /// Also moves the anchors to the new ends. Throws INTERNAL unless old and new list have two points or more.
    void setPoints(Path points);
    /// Draws the link through other points at once and leaves the anchors alone, as an animation needs.
    void immediatlyUpdatePoints(Path points);
    Path getLinkPathInParentCoordinates() const;
    /// Gives an orthogonal link of two points the corner that it needs before either end can move.
    void ensureCorner();

    // ---- Looks ----

    const DiagramLinkType& linktype() const { return m_linktype; }
    void setLinktype(const DiagramLinkType& linktype);
    const QString& styleselector() const { return m_styleselector; }
    /// Takes colour, width, opacity and dashes from that rule. Throws INTERNAL when the rule lacks one of the first
    /// three.
    void setStyleselector(const QString& selector);
    const QString& feedbackstyleselector() const { return m_feedbackstyleselector; }
    void setFeedbackstyleselector(const QString& selector);

    runtime::Rgb lineColor() const { return m_lineColor; }
    void setLineColor(runtime::Rgb color);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    double lineOpacity() const { return m_lineOpacity; }
    /// Ignores values outside 0 to 1.
    void setLineOpacity(double opacity);
    /// Lengths drawn and left out in turn; fewer than two mean a solid line.
    const std::vector<double>& dashOffsets() const { return m_dashOffsets; }
    void setDashOffsets(std::vector<double> offsets);
    /// Marks the link as a drop target, by its colour.
    void showFeedBack() { setFeedbackShown(true); }
    void hideFeedBack() { setFeedbackShown(false); }
    runtime::Rgb drawnColor() const { return m_feedbackShown ? m_feedbackColor : m_lineColor; }

    // ---- Scope ----

    /// One of the three scope names, or the null text for a link in no layer.
    QString scope() const;
    bool lanescope() const;
    bool panelscope() const;
    bool viewscope() const;
    bool allowpointinsert() const { return lanescope(); }
    bool allowpointdelete() const { return lanescope(); }
    /// Where the link's label belongs; null for a link in a group or with an end in no lane.
    DiagramLayer* getAnnotationLayer() const;

    // ---- Geometry ----

    /// What is drawn, in the link's own coordinates.
    LinkRoute route() const;
    /// As LinkRoute's, for points in the link's coordinates; the points of the answer are global.
    std::optional<LinkClipping> getSourceClipping(const runtime::DisplayObject* shape, const Path& points,
                                                  bool fallback) const;
    LinkClipping getTargetClipping(const runtime::DisplayObject* shape, const Path& points) const;
    /// The visible segment nearest to a point in the link's coordinates, or -1.
    int getClosestSegmentIndexFromPoint(QPointF point) const;
    /// The middle of the first stretch that runs through a rectangle; both are global.
    std::optional<QPointF> getIntersectionPointWithRectangle(const QRectF& rect) const;

    QString getTagName() const override { return QStringLiteral("link"); }
    void fromXML(const data::XmlElement& xml) override;
    void syncReferences() override;
    data::XmlElement toXML() const override;
    void libraryStylesChanged(const SVGAssetLibraryEvent& event) override;
    void appendToSVGDocument(svg::SVGSVGElement* root) override;

    QRectF innerbox() const override;
    bool intersectsRect(const QRectF& rect) const override;
    void masterRemoved(AnchorPoint* anchor) override;
    void masterUpdated(AnchorPoint* anchor, double scaleX = 1, double scaleY = 1) override;
    /// Moves that end onto its anchor. Throws INTERNAL for an anchor that is neither end.
    void masterAnchorPointUpdated(AnchorPoint* anchor) override;
    void unlink() override;
    std::shared_ptr<DiagramAnnotation> createAnnotation() override;

    void doDrag(runtime::MouseEvent* event) override;
    void setLayer(DiagramLayer* layer) override;
    void updateScope() override;
    void updateStyle() override;
    void updateAnnotationScope() override;
    void updateColumnScope(bool fit = true) override;
    void updateUILayer(DiagramLayer* oldLayer, DiagramLayer* newLayer) override;
    void setGrouped(bool grouped) override;
    /// Only together with both its ends.
    bool allowgrouping() const override;

protected:
    using DiagramObject::init;
    std::shared_ptr<DiagramObjectUI> createUI() override;
    void attachUI(const std::shared_ptr<DiagramObjectUI>& ui) override;
    bool drawsItself() const override { return true; }
    void updateDisplayList() override;
    void applyTransform(const QTransform& matrix, bool notify = true) override;

private:
    /// Where the link belongs by the lanes of its ends; without layers for one in a group.
    LinkScope layersForEnds() const;
    std::optional<LinkEndZone> endZone(const DiagramObject& end) const;
    bool endIsDragged() const;
    /// Takes points given in the UI layer's coordinates into the link's own.
    void takeUILayerPoints();
    /// For points in the parent's coordinates: moves the link to their top-left corner and makes them its own.
    void moveOriginToPoints();
    void reduceToOneCorner();
    void moveEndToAnchor(const AnchorPoint* anchor);
    /// Moves both anchors to where the line begins and ends.
    void anchorEnds();
    void setFeedbackShown(bool shown);

    Path m_points;
    std::shared_ptr<AnchorPoint> m_target;
    /// Set between the two passes of reading, in place as an anchor keeps its own.
    std::optional<data::XmlText> m_targetId;
    /// The layer that the view last heard of, while a drag of an end has the link in another.
    runtime::Weak<DiagramLayer> m_reportedLayer;
    DiagramLinkType m_linktype;
    QString m_styleselector = m_linktype.styleselector;
    QString m_feedbackstyleselector = m_linktype.feedbackstyleselector;
    std::vector<double> m_dashOffsets;
    double m_lineWidth = 1;
    double m_lineOpacity = 1;
    runtime::Rgb m_lineColor = 0;
    runtime::Rgb m_feedbackColor = 0;
    bool m_feedbackShown = false;
};

} // namespace dravlo::diagram
