/*
 * Keeps a line of points tied to an anchor at each end, through creation, moves, restyling and
 * reading from a document. A link begins either with init(), which has both anchors made, or with
 * fromXML() and then syncReferences(), which turns the stored target id into an anchor. After
 * that, a moving anchor reaches moveEndToAnchor() through masterUpdated(), while setPoints() works
 * the other way and moves the anchors to the points. Points are relative to the link's position,
 * so a change of origin has to rewrite them too.
 */
#include "diagram/view/DiagramLink.h"

#include "diagram/Attributes.h"
#include "diagram/DiagramError.h"
#include "diagram/DiagramFactory.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/library/SelectorLook.h"
#include "diagram/ui/DiagramLinkOrthogonalUI.h"
#include "diagram/view/AnchorPoint.h"
#include "diagram/view/CoordinateText.h"
#include "diagram/view/DiagramLinkAnnotation.h"
#include "diagram/view/DiagramView.h"

namespace dravlo::diagram {

namespace {

/// Less than this is what converting a point there and back leaves behind, not a move.
constexpr double roundingNoise = 1e-9;

DiagramLinkType readLinkType(const data::XmlElement& xml, DiagramLinkType type)
{
    // A document with ".link" gets ".lanescope-link"; a selector that is not in the table passes
    // through unchanged, as it is also the fallback of the lookup.
    static const QHash<QString, QString> formerNames{{".link", ".lanescope-link"},
                                                     {".global-link", ".panelscope-link"}};
    if (const auto selector = xml.findAttribute(QStringLiteral("styleclass")))
        type.styleselector = formerNames.value(*selector, *selector);
    type.geometry = DiagramLinkType::Geometry(attributes::wholeNumber(xml, QStringLiteral("geometry"), type.geometry));
    type.behaviour =
        DiagramLinkType::Behaviour(attributes::wholeNumber(xml, QStringLiteral("behaviour"), type.behaviour));
    return type;
}

} // namespace

void DiagramLink::init(DiagramObject* sourceObject, DiagramObject* targetObject, Path points,
                       const std::optional<DiagramLinkType>& linktype)
{
    // One end or some points are enough to count as set up, so a link filled by fromXML() is
    // refused as well.
    if (source() || m_target || !m_points.empty())
        throw DiagramError(DiagramError::LINKALREADYINITIALIZED);
    if (!sourceObject || !targetObject || points.size() < 2)
        throw DiagramError(DiagramError::INTERNAL);

    // The looks come first: when their rules are missing, the ends are left without a stray anchor.
    m_linktype = linktype ? *linktype : view() ? view()->defaultlinktype() : DiagramLinkType();
    setStyleselector(m_linktype.styleselector);
    setFeedbackstyleselector(m_linktype.feedbackstyleselector);

    // The source is the anchor that the base class holds as master; only the target needs a field
    // of its own.
    setMaster(sourceObject->createAnchor(this));
    m_target = targetObject->createAnchor(this);
    m_points = std::move(points);
    ensureCorner();
}

// ---- Ends and points ----

DiagramObject* DiagramLink::targetobject() const
{
    return m_target ? m_target->master() : nullptr;
}

void DiagramLink::setPoints(Path points)
{
    // Checked before anything changes, so a refused call leaves points and anchors as they were.
    if (m_points.size() < 2 || points.size() < 2)
        throw DiagramError(DiagramError::INTERNAL);
    m_points = std::move(points);
    // The anchors are placed from the new first and last point, so the points must be stored by
    // now.
    anchorEnds();
    updateAnchorsPlacement();
    invalidateDisplayList();
}

void DiagramLink::immediatlyUpdatePoints(Path points)
{
    m_points = std::move(points);
    // The end anchors stay where they are; only what hangs on the link, its label, goes along with the new shape.
    updateAnchorsPlacement();
    updateDisplayList();
}

// Needs at least one point, as front() and back() of an empty path are undefined. An end whose
// anchor has no object is passed over.
void DiagramLink::anchorEnds()
{
    if (sourceobject())
        source()->setGlobalPosition(localToGlobal(m_points.front()));
    if (targetobject())
        m_target->setGlobalPosition(localToGlobal(m_points.back()));
}

// Doubles the last point: (0,0) (40,30) becomes (0,0) (40,30) (40,30). The line looks the same,
// but there is now an inner point that can give way when an end moves.
void DiagramLink::ensureCorner()
{
    if (m_linktype.orthogonal() && m_points.size() == 2)
        m_points.push_back(m_points.back());
}

Path DiagramLink::getLinkPathInParentCoordinates() const
{
    Path path = m_points;
    for (QPointF& point : path)
        point = matrix().map(point);
    return path;
}

void DiagramLink::masterUpdated(AnchorPoint* anchor, double, double)
{
    // A document can hold a link of one point, or a third anchor on a link; moving a symbol must not fail for that.
    if (m_points.size() >= 2 && (anchor == source() || anchor == target()))
        masterAnchorPointUpdated(anchor);
}

void DiagramLink::masterAnchorPointUpdated(AnchorPoint* anchor)
{
    // While the link itself is dragged, doDrag() puts the ends right after each step, so news from
    // the anchors is ignored here.
    if (!dragging())
        moveEndToAnchor(anchor);
}

// Puts one end on its anchor and, in an orthogonal link, shifts the next point so that the segment
// between them keeps its direction. With (0,0) (40,0) (40,30) and the target moved to (60,50), the
// last segment is vertical, so the corner takes the new x and the result is (0,0) (60,0) (60,50).
void DiagramLink::moveEndToAnchor(const AnchorPoint* anchor)
{
    if (m_points.size() < 2 || !anchor || !anchor->master() || (anchor != source() && anchor != target()))
        throw DiagramError(DiagramError::INTERNAL);

    const bool atSource = anchor == source();
    const QPointF before = atSource ? m_points.front() : m_points.back();
    const QPointF wanted = Utils::convert(anchor->master(), this, anchor->offset());
    // Written as a negated "less than" so that a NaN distance counts as a change; the finite test
    // at the end then keeps it from going on to the link's own anchors.
    bool changed = !((wanted - before).manhattanLength() < roundingNoise);
    if (changed)
        ensureCorner();

    // Taken after ensureCorner(), which may add a point and so move the last index and invalidate
    // references into the path.
    const int last = static_cast<int>(m_points.size()) - 1;
    // The direction has to be read before the end is overwritten, since afterwards the segment may
    // be slanted.
    const bool horizontal = Utils::isHorizontal(atSource ? 0 : last - 1, m_points);
    QPointF& end = m_points[atSource ? 0 : last];
    if (changed)
        end = wanted;
    // With only two points the neighbour would be the other end, which must stay on its own
    // anchor.
    if (m_linktype.orthogonal() && last > 1) {
        QPointF& neighbour = m_points[atSource ? 1 : last - 1];
        const QPointF inLine = horizontal ? QPointF(neighbour.x(), end.y()) : QPointF(end.x(), neighbour.y());
        changed = changed || !runtime::samePoint(inLine, neighbour);
        neighbour = inLine;
    }

    // Even with the same points the line may look different: the symbol's outline or the lane's edge has moved.
    invalidateDisplayList();
    if (changed && runtime::isFinite(wanted))
        updateAnchorsPlacement();
}

void DiagramLink::doDrag(runtime::MouseEvent* event)
{
    const auto pinned = pin();
    DiagramObject::doDrag(event);
    // The base class has moved the whole link, so ends whose objects are not being dragged are
    // pulled back to their anchors. This calls moveEndToAnchor() directly because
    // masterAnchorPointUpdated() does nothing during a drag.
    for (const AnchorPoint* end : {source(), target()}) {
        if (m_points.size() >= 2 && end && end->master() && !end->master()->dragging())
            moveEndToAnchor(end);
    }
}

// The points pass through the link's own matrix first and the given one second, so the new
// transform applies in the parent's coordinates. Until moveOriginToPoints() has run, they do not
// fit the link's position.
void DiagramLink::applyTransform(const QTransform& matrix, bool)
{
    m_points = getLinkPathInParentCoordinates();
    for (QPointF& point : m_points)
        point = matrix.map(point);
    moveOriginToPoints();
    invalidateDisplayList();
}

// Points (30,20) (70,20) (70,50) give the position (30,20) and the points (0,0) (40,0) (40,30).
void DiagramLink::moveOriginToPoints()
{
    moveTo(Utils::boundingBox(m_points).topLeft());
    for (QPointF& point : m_points)
        point -= position();
}

// The lost anchor is let go before the link is removed, so that unlink() finds no target anchor
// left to tell. A link without a view or parent only loses its end.
void DiagramLink::masterRemoved(AnchorPoint* anchor)
{
    // Only the loss of an end takes the link along.
    if (anchor == source())
        setMaster(nullptr);
    else if (anchor == target())
        m_target.reset();
    else
        return;
    invalidateDisplayList();
    if (view() && parent())
        view()->removeObject(this);
}

void DiagramLink::unlink()
{
    const auto pinned = pin();
    // The base class cannot see m_target, so the anchor at that end is told separately.
    DiagramObject::unlink();
    if (m_target)
        m_target->targetRemoved();
}

std::shared_ptr<DiagramAnnotation> DiagramLink::createAnnotation()
{
    if (!allowannotation() || annotation())
        return nullptr;
    auto label = DiagramFactory::getInstance().create<DiagramLinkAnnotation>("linkannotation", view());
    if (label) {
        setAnnotation(label.get());
        // The label finds its link through this anchor, so initPlacement() would do nothing if it
        // came first.
        label->createMasterAnchor(this);
        label->initPlacement();
    }
    return label;
}

// ---- Looks ----

void DiagramLink::setLinktype(const DiagramLinkType& linktype)
{
    m_linktype = linktype;
    // The editing UI depends on the geometry, see createUI(), so one made for the former type
    // cannot be kept.
    discardUI();
    updateStyle();
}

void DiagramLink::setStyleselector(const QString& selector)
{
    if (selector.isEmpty())
        return;
    const SelectorLook& look = SelectorLook::of(selector);
    // All three values are read before any is assigned, so a rule that lacks one throws with the
    // old look still whole.
    std::tie(m_lineColor, m_lineOpacity, m_lineWidth) =
        std::tuple(look.lineColor(), look.lineOpacity(), look.lineWidth());
    m_dashOffsets = look.dashes();
    m_styleselector = selector;
    invalidateDisplayList();
}

void DiagramLink::setFeedbackstyleselector(const QString& selector)
{
    if (selector.isEmpty())
        return;
    m_feedbackColor = SelectorLook::of(selector).lineColor();
    m_feedbackstyleselector = selector;
}

void DiagramLink::setLineColor(runtime::Rgb color)
{
    m_lineColor = color;
    // Otherwise drawnColor() would go on returning the feedback colour and hide the new one.
    m_feedbackShown = false;
    invalidateDisplayList();
}

void DiagramLink::setLineWidth(double width)
{
    if (std::exchange(m_lineWidth, width) != width)
        invalidateDisplayList();
}

void DiagramLink::setLineOpacity(double opacity)
{
    // The range is tested first, so a refused value is never stored; NaN fails it too.
    if (opacity >= 0 && opacity <= 1 && std::exchange(m_lineOpacity, opacity) != opacity)
        invalidateDisplayList();
}

void DiagramLink::setDashOffsets(std::vector<double> offsets)
{
    if (offsets == m_dashOffsets)
        return;
    m_dashOffsets = std::move(offsets);
    invalidateDisplayList();
}

void DiagramLink::setFeedbackShown(bool shown)
{
    if (std::exchange(m_feedbackShown, shown) != shown)
        updateDisplayList();
}

void DiagramLink::updateStyle()
{
    if (loading())
        return;
    // The wider scopes override the selector of the link type, which applies again once the link
    // is back in a narrower one.
    const QString wanted = viewscope()    ? QStringLiteral(".viewscope-link")
                           : panelscope() ? QStringLiteral(".panelscope-link")
                                          : m_linktype.styleselector;
    // Setting the selector again would overwrite a colour, width or dashes that were set singly,
    // so it is done only for a different one.
    if (wanted != m_styleselector)
        setStyleselector(wanted);
    invalidateDisplayList();
}

void DiagramLink::libraryStylesChanged(const SVGAssetLibraryEvent& event)
{
    DiagramObject::libraryStylesChanged(event);
    // The same selector is set again to read its changed rule; values that were set singly are
    // replaced by it.
    setStyleselector(m_styleselector);
    setFeedbackstyleselector(m_feedbackstyleselector);
}

// ---- Editing UI ----

std::shared_ptr<DiagramObjectUI> DiagramLink::createUI()
{
    if (m_linktype.orthogonal())
        return runtime::make<DiagramLinkOrthogonalUI>(this);
    return runtime::make<DiagramLinkUI>(this);
}

void DiagramLink::attachUI(const std::shared_ptr<DiagramObjectUI>& ui)
{
    // The knobs at the ends must lie above the symbols, which a lane's links do not.
    if (DiagramLayer* home = lane() ? lane()->uilayer() : layer())
        home->addChild(ui);
}

void DiagramLink::updateUILayer(DiagramLayer*, DiagramLayer* newLayer)
{
    if (!ui() || !newLayer)
        return;
    // attachUI() looks up the link's present lane and layer, not newLayer, so the link must
    // already have moved when this is called.
    attachUI(runtime::share(ui()));
    fitUI();
}

// ---- Document ----

void DiagramLink::fromXML(const data::XmlElement& xml)
{
    DiagramObject::fromXML(xml);
    enum Name { Master, X, Y, Points, Target };
    // The order must match the enum above, whose values are used as indexes into the result.
    static const data::XmlAttributeNames names{QStringLiteral("master"), QStringLiteral("x"), QStringLiteral("y"),
                                               QStringLiteral("points"), QStringLiteral("target")};
    const data::XmlFoundAttributes found = xml.findAttributes(names);
    if (!found.has(Master))
        throw DiagramError(DiagramError::INVALID_FILEFORMAT);

    m_linktype = readLinkType(xml, view() ? view()->defaultlinktype() : DiagramLinkType());
    // An empty selector would be ignored and leave the link without the values of a rule, so the
    // present one stands in.
    setStyleselector(m_linktype.styleselector.isEmpty() ? m_styleselector : m_linktype.styleselector);
    moveTo({attributes::number(found.view(X)), attributes::number(found.view(Y))});
    // The size of the document was bounded by reading the points of all its links, which are read only once.
    const auto pointsText = found.view(Points);
    auto read = pointsText && view() ? view()->takeLinkPoints(*pointsText) : std::nullopt;
    m_points = read ? std::move(*read)
                    : attributes::withUtf16(pointsText.value_or(QAnyStringView()),
                                            [](QStringView text) { return coordinates::readPoints(text); });
    // Kept as text until syncReferences(), because the target anchor may not have been read yet.
    m_targetId = found.text(Target);
    if (!m_targetId)
        throw DiagramError(DiagramError::INVALID_FILEFORMAT);
    setFeedbackstyleselector(m_linktype.feedbackstyleselector);
}

void DiagramLink::syncReferences()
{
    // Empty while loading, so that the first scope a link gets counts as a change and is reported
    // below.
    const QString oldScope = loading() ? QString() : scope();
    DiagramObject::syncReferences();
    if (!source() || !m_targetId || !view())
        throw DiagramError(DiagramError::INTERNAL);
    // The id is used up here, so a second call without another fromXML() throws INTERNAL. An id of
    // some other kind of element gives null and is rejected below.
    m_target = runtime::share(
        dynamic_cast<AnchorPoint*>(view()->getReference(std::exchange(m_targetId, std::nullopt)->view())));
    // Both ends must be anchors of their own that attach this link. One that attaches another element would be lost
    // with that element, or dropped with this link, and leave the other one without its end.
    if (!m_target || m_target.get() == source() || !m_target->attaches(*this) || !source()->attaches(*this)) {
        m_target.reset();
        throw DiagramError(DiagramError::INVALID_FILEFORMAT);
    }

    // The style depends on the scope, so the scope is settled first.
    updateColumnScope();
    updateStyle();
    if (scope() != oldScope)
        view()->notifyLinkScopeChanged(this, oldScope);
}

data::XmlElement DiagramLink::toXML() const
{
    data::XmlElement xml = DiagramObject::toXML();
    xml.setAttribute("behaviour", m_linktype.behaviour);
    xml.setAttribute("geometry", m_linktype.geometry);
    // Writes the selector of the type, not the one in use: the look of a panel or view scope is
    // worked out again by updateStyle().
    xml.setAttribute("styleclass", m_linktype.styleselector);
    xml.setAttribute("x", x());
    xml.setAttribute("y", y());
    if (!m_points.empty())
        xml.setAttribute("points", coordinates::writePoints(m_points));
    if (m_target)
        xml.setAttribute("target", m_target->did());
    return xml;
}

} // namespace dravlo::diagram
