/*
 * Holds a lane's objects in three stacked layers, links below sprites below annotations, with the
 * UI layer, caption and border above them. That order is fixed: new lanes are built in it, and
 * loading checks and picks the layers by position. Collapsing, expanding and closing resize the
 * lane and its panel together. During a drag the lane leaves the panel's row of lanes but stays
 * its child until it is dropped.
 */
#include "diagram/layers/DiagramLane.h"

#include "diagram/DiagramError.h"
#include "diagram/layers/CaptionDrag.h"
#include "diagram/layers/DiagramColumnContainer.h"
#include "diagram/layers/DiagramLaneBorder.h"
#include "diagram/layers/DiagramLaneCaption.h"
#include "diagram/layers/DiagramPanel.h"
#include "diagram/layers/DiagramPanelsContainer.h"
#include "diagram/layers/SVGExport.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"

namespace dravlo::diagram {

namespace {

/// Where the search for the rightmost and lowest corner starts.
constexpr double farTopLeft = -1'000'000;

} // namespace

DiagramLane::DiagramLane(DiagramView* view) : DiagramLayer(view), m_defaultHeight(viewStyle("laneDefaultHeight")) {}

DiagramLane::~DiagramLane() = default;

void DiagramLane::init()
{
    // These three are made here but attached later by addChrome(), so the title and the caption's
    // state can be used before the lane has any children.
    m_ui = runtime::make<UILayer>(view());
    m_caption = runtime::make<DiagramLaneCaption>(view());
    m_caption->setTitle(view()->styleText("laneDefaultTitle"));
    m_border = runtime::make<DiagramLaneBorder>(0, m_defaultHeight, viewStyle("laneBorderWidth"),
                                                view()->styleColor("laneBorderColor"));
    setVisiblecaption(multipanel());
    // The lane can't be made smaller than its collapsed caption.
    setMinHeight(m_caption->collapsedsize());

    const auto forEachPassenger = [this](const ObjectAction& action) {
        applyToObjects(action, [](DiagramObject* object) {
            const auto* link = dynamic_cast<DiagramLink*>(object);
            // Of the links, only those with lanescope travel with a dragged lane; objects that
            // aren't links all do.
            return !link || link->lanescope();
        });
    };
    m_drag = std::make_unique<CaptionDrag>(*this, *m_caption,
                                           CaptionDrag::Steps{
                                               .mayLift = [this] { return panel() && panel()->numLanes() > 1; },
                                               .lift = [this] { lift(); },
                                               .drop = [this] { drop(); },
                                               .forEachPassenger = forEachPassenger,
                                           });

    addEventListener(components::MoveEvent::MOVE, this, &DiagramLane::updateGlobalLinksPlacement);
    addEventListener(runtime::Event::RESIZE, this, [this] {
        if (panel())
            panel()->scheduleGlobalLinksPlacement();
    });
}

void DiagramLane::createChildren()
{
    setSize(panel() ? panel()->lanewidth() : view()->docwidth(), m_defaultHeight);
    // The order of these three gives their stacking and their place in the saved document, which
    // accepts() and fromXML() expect again.
    m_links = addChild(runtime::make<LinksLayer>(view()));
    m_sprites = addChild(runtime::make<SpritesLayer>(view()));
    m_annotations = addChild(runtime::make<AnnotationsLayer>(view()));
    addChrome();
}

void DiagramLane::addChrome()
{
    // This has to follow the three layers, so that the chrome lies on top and the layers keep
    // indexes 0 to 2. The lane holds these parts itself, so they survive removeAllChildren() in
    // fromXML() and can be added again.
    addChild(m_ui);
    addChild(m_caption);
    addChild(m_border);
}

void DiagramLane::addElement(std::shared_ptr<DisplayObject> element)
{
    // The layers must exist before one can be chosen. The general DiagramObject test comes last,
    // or a link or annotation that is also a DiagramObject would land among the sprites.
    initialize();
    ObjectClass kind = ObjectClass::Other;
    if (dynamic_cast<DiagramLink*>(element.get()))
        kind = ObjectClass::Link;
    else if (dynamic_cast<DiagramAnnotation*>(element.get()))
        kind = ObjectClass::Annotation;
    else if (dynamic_cast<DiagramObject*>(element.get()))
        kind = ObjectClass::Sprite;
    layerOf(kind)->addChild(std::move(element));
}

DiagramPanel* DiagramLane::panel() const
{
    // The answer holds during a drag as well, because lift() adds the lane back to the same panel
    // as a direct child. drop() depends on this.
    return dynamic_cast<DiagramPanel*>(parent());
}

DiagramLayer* DiagramLane::layerOf(ObjectClass objectClass) const
{
    switch (objectClass) {
    case ObjectClass::Link:
        return linkslayer();
    case ObjectClass::Sprite:
    case ObjectClass::Group:
        return spriteslayer();
    case ObjectClass::Annotation:
        return annotationslayer();
    case ObjectClass::Other:
        break;
    }
    return uilayer();
}

QString DiagramLane::title() const
{
    return m_caption->title();
}

void DiagramLane::setTitle(const QString& title)
{
    m_caption->setTitle(title);
}

bool DiagramLane::visiblecaption() const
{
    return m_caption->visible();
}

void DiagramLane::setVisiblecaption(bool visible)
{
    m_caption->setVisible(visible);
    m_border->setVisible(visible);
}

// ---- Sizes ----

void DiagramLane::setDefaultheight(double height)
{
    m_defaultHeight = height;
    invalidateSize();
}

double DiagramLane::expandedheight() const
{
    // NaN means that no height was remembered, and the height that the content needs is used
    // instead.
    return std::isnan(m_expandedHeight) ? verticalextent() : m_expandedHeight;
}

QPointF DiagramLane::extents() const
{
    QPointF reach(farTopLeft, farTopLeft);
    for (const DiagramObject* object : retrieveObjects()) {
        // Objects can sit in different parents, so each corner is brought into the lane's
        // coordinates before comparing. A corner that isn't finite is skipped, as it would spoil
        // the maximum.
        const QPointF corner = Utils::convert(object->parent(), this, object->innerbox().bottomRight());
        if (runtime::isFinite(corner))
            reach = {std::max(reach.x(), corner.x()), std::max(reach.y(), corner.y())};
    }
    // If the lowest corner is at 300 and the margin is 20, y becomes 320. With no objects y is
    // still at its far negative start and becomes the default height, while x keeps that start
    // value.
    reach.setY(reach.y() > 0 ? reach.y() + viewStyle("laneExpandedMargin") : m_defaultHeight);
    return reach;
}

QSizeF DiagramLane::exportSize() const
{
    // The last lane is stretched on screen to fill the room, so an export takes the height its
    // content needs. An export width of 0 or less means that the present width counts.
    return {m_exportWidth > 0 ? m_exportWidth : width(), lastlane() && !collapsed() ? verticalextent() : height()};
}

bool DiagramLane::lastlane() const
{
    return panel() && panel()->lastpanel() && panel()->getLaneAt(panel()->numLanes() - 1) == this;
}

void DiagramLane::measure()
{
    setMeasuredSize(panel() ? panel()->lanewidth() : width(), m_defaultHeight);
}

void DiagramLane::updateDisplayList(double width, double height)
{
    if (!view())
        return;
    // Filled even when it cannot be seen, so that a press on empty ground has the lane as its target.
    graphics().clear();
    graphics().beginFill(view()->styleColor("laneBackgroundColor"), viewStyle("laneBackgroundAlpha"));
    graphics().drawRect(0, 0, width, std::max(0.0, height - 1));
    graphics().endFill();
    setClipRect(QRectF(0, 0, width, height));

    m_border->setSize(width, height);
    m_caption->setX(view()->captionOffset());
    m_caption->refresh();
    // A collapsed column leaves the caption open, wherever it has come to lie.
    if (view()->columns())
        view()->columns()->refreshCovers();
}

// ---- Queries ----

bool DiagramLane::hitTest(QPointF stagePoint) const
{
    // In a collapsed panel only the strip as high as a collapsed caption answers, though the lane
    // itself keeps its full height.
    const double shownHeight = panel() && panel()->collapsed() ? m_caption->collapsedsize() : height();
    return Utils::contains(QRectF(0, 0, width(), shownHeight), globalToLocal(stagePoint));
}

bool DiagramLane::hasObjects() const
{
    // Annotations don't count. Before initialization there are no layers to ask, hence the first
    // test.
    return initialized() && (m_sprites->retrieveObject() || m_links->retrieveObject());
}

Objects DiagramLane::getObjectsByClass(ObjectClass objectClass, const ObjectFilter& filter) const
{
    const DiagramLayer* layer = layerOf(objectClass);
    return layer ? layer->retrieveObjects(layer, filter) : Objects();
}

int DiagramLane::countObjectsByClass(ObjectClass objectClass, const ObjectFilter& filter) const
{
    return static_cast<int>(getObjectsByClass(objectClass, filter).size());
}

Objects DiagramLane::getSelectedObjects() const
{
    Objects selected = getObjectsByClass(ObjectClass::Sprite, &DiagramObject::selected);
    append(selected, getObjectsByClass(ObjectClass::Link, &DiagramObject::selected));
    return selected;
}

// ---- The caption's operations ----

bool DiagramLane::collapsed() const
{
    return m_caption->collapsed();
}

bool DiagramLane::collapsable() const
{
    return multipanel() && !dragging() && panel() && !panel()->dragging() && panel()->container() && !lastlane();
}

bool DiagramLane::closeable() const
{
    return multipanel() && !dragging() && panel() && panel()->numLanes() > 1;
}

bool DiagramLane::dragging() const
{
    return m_drag->active();
}

void DiagramLane::collapse()
{
    // Collapsing again would take the collapsed height for the one that expanding goes back to.
    if (!collapsable() || collapsed())
        return;
    // The height is remembered before the resize overwrites it. A lane of 200 with a collapsed
    // size of 30 then takes 170 from its panel, and expand() gives the same 170 back.
    m_expandedHeight = height();
    resizeWithPanel(m_caption->collapsedsize(), m_caption->collapsedsize() - height());
}

void DiagramLane::expand()
{
    if (expandable())
        resizeWithPanel(expandedheight(), expandedheight() - height());
}

void DiagramLane::close()
{
    const auto pinned = pin();
    if (!panel() || panel()->numLanes() <= 1 || !view()->canCloseLane(this))
        return;
    // The lane shrinks only to its caption, but the panel gives up the lane's full height because
    // the lane is removed at the end. Panel and index are looked up in the callback, since both
    // may have changed while the animation ran.
    resizeWithPanel(m_caption->collapsedsize(), -height(), [this] {
        if (panel())
            panel()->removeLane(panel()->contentIndex(this));
    });
}

void DiagramLane::addSibling()
{
    if (!panel() || !multipanel())
        return;
    const int index = panel()->contentIndex(this) + 1;
    // With asynchronous creation the application is only asked for a lane at this index, and
    // nothing is inserted here.
    if (view()->asynclanecreation())
        view()->notifyLaneCreationRequest(this, index);
    else
        view()->insertLaneAt(panel(), index);
}

void DiagramLane::resizeWithPanel(double newHeight, double panelGrowth, std::function<void()> onEnd)
{
    // This needs a panel: collapse() and close() have tested for one before they call.
    DiagramPanel* owner = panel();
    // The last panel is shown larger than it asks to be, and so is its last lane; neither may inflate the document.
    const double from = owner->explicitOrMeasuredHeight();
    // A panel that asks for 500 and loses 170 goes to 330, but never below its minimum height.
    const double to = std::max(from + panelGrowth, owner->minHeight());
    owner->resizeLane(this, explicitOrMeasuredHeight(), newHeight, std::move(onEnd));
    if (owner->container())
        owner->container()->resizePanel(owner, from, to);
}

void DiagramLane::lift()
{
    DiagramPanel* owner = panel();
    // The last lane is stretched to fill the view, so it gets the height of its content before it
    // is carried about.
    if (lastlane())
        setHeight(verticalextent());
    owner->setDragginglane(this);
    // The lane goes from the panel's row of lanes to being a direct child, which lets it move
    // freely while panel() still finds its owner.
    owner->addChild(removeFromParent());
}

void DiagramLane::drop()
{
    DiagramPanel* owner = panel();
    if (!owner)
        return;
    // The index is worked out from where the lane lies now, before addLaneAt() moves it. The
    // dragging mark is cleared only once the lane is back in the row.
    owner->addLaneAt(runtime::share(this), owner->dropIndex(localToGlobal({})));
    owner->setDragginglane(nullptr);
    owner->scheduleGlobalLinksPlacement();
}

// ---- The document ----

bool DiagramLane::accepts(const IDiagramElement& element) const
{
    // The number of children tells which layer is due, as fromXML() empties the lane before
    // reading: links first, then sprites, then annotations, and nothing after these.
    switch (numChildren()) {
    case 0:
        return dynamic_cast<const LinksLayer*>(&element);
    case 1:
        return dynamic_cast<const SpritesLayer*>(&element);
    case 2:
        return dynamic_cast<const AnnotationsLayer*>(&element);
    default:
        return false;
    }
}

void DiagramLane::fromXML(const data::XmlElement& xml)
{
    if (!checkTagName(xml))
        throw DiagramError(DiagramError::PARSING);
    initialize();
    removeAllChildren();
    DiagramLayer::fromXML(xml);
    // The count is tested before the casts below, which are unchecked and depend on the order that
    // accepts() prescribes. The chrome is added afterwards, or it would be counted too.
    if (numChildren() != 3)
        throw DiagramError(DiagramError::INVALID_FILEFORMAT);
    m_links = std::static_pointer_cast<LinksLayer>(children()[0]);
    m_sprites = std::static_pointer_cast<SpritesLayer>(children()[1]);
    m_annotations = std::static_pointer_cast<AnnotationsLayer>(children()[2]);
    addChrome();

    const double height = readLength(xml, "height");
    // A missing height reads as NaN and becomes the default. The other two heights keep their NaN,
    // and toXML() leaves them out again.
    setHeight(std::isnan(height) ? m_defaultHeight : height);
    m_expandedHeight = readLength(xml, "expandedheight");
    m_storedHeight = readLength(xml, "storedheight");
    if (xml.hasAttribute("title"))
        setTitle(xml.attribute("title"));
}

data::XmlElement DiagramLane::toXML() const
{
    data::XmlElement xml = writeIdentity();
    xml.setAttribute("height", explicitOrMeasuredHeight());
    if (!std::isnan(m_storedHeight))
        xml.setAttribute("storedheight", m_storedHeight);
    if (!std::isnan(m_expandedHeight))
        xml.setAttribute("expandedheight", m_expandedHeight);
    if (!title().isEmpty())
        xml.setAttribute("title", title());
    writeChildren(xml);
    return xml;
}

void DiagramLane::appendToSVGDocument(svg::SVGSVGElement* root)
{
    // A collapsed lane still gets its area in the export, but its objects are not written.
    svg::SVGSVGElement* area = SVGExport::appendArea(*root, {SVGExport::originOf(*this, *view()), exportSize()});
    if (!collapsed())
        DiagramLayer::appendToSVGDocument(area);
}

} // namespace dravlo::diagram
