/*
 * Stacks lanes in one horizontal strip and carries out what its caption offers: collapsing,
 * expanding, closing, adding a neighbour and dragging. init makes the caption, the border and the
 * drag helper, which other methods use without a test, so it has to come first. DiagramStack keeps
 * the bands and calls back through bandLayers, extentOf and clearBand. Changes to the panel's own
 * height go to the container, which animates them. Width travels the other way: the container sets
 * it, and updateDisplayList gives the lanes what the caption leaves.
 */
#include "diagram/layers/DiagramPanel.h"

#include "diagram/DiagramError.h"
#include "diagram/DiagramFactory.h"
#include "diagram/layers/CaptionDrag.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/layers/DiagramLaneBorder.h"
#include "diagram/layers/DiagramPanelCaption.h"
#include "diagram/layers/DiagramPanelsContainer.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"

namespace dravlo::diagram {

namespace {

/// The height that a lane goes back to when its panel is expanded.
double restoredHeight(const DiagramLane& lane)
{
    // NaN marks a lane without a stored height, which then gets the height its objects need. A
    // stored 120 gives 120, whatever the lane measures now.
    return std::isnan(lane.storedheight()) ? lane.verticalextent() : lane.storedheight();
}

} // namespace

DiagramPanel::DiagramPanel(DiagramView* view)
    : DiagramStack(view, "laneDividerSize"), m_defaultHeight(viewStyle("panelDefaultHeight"))
{
}

DiagramPanel::~DiagramPanel() = default;

void DiagramPanel::init()
{
    m_caption = runtime::make<DiagramPanelCaption>(view());
    m_caption->setTitle(view()->styleText("panelDefaultTitle"));
    m_border = runtime::make<DiagramLaneBorder>(view()->docwidth(), m_defaultHeight, viewStyle("panelBorderWidth"),
                                                view()->styleColor("panelBorderColor"));
    setVisiblecaption(multipanel());
    // A collapsed panel shrinks to this same size. DiagramStack::distribute compares a last band
    // with its minimum height to tell that it is collapsed, so the minimum must not fall below the
    // collapsed size.
    setMinHeight(m_caption->collapsedsize());

    const auto forEachPassenger = [this](const ObjectAction& action) {
        applyToObjects(action, [](DiagramObject* object) {
            const auto* link = dynamic_cast<DiagramLink*>(object);
            return !link || !link->viewscope();
        });
    };
    m_drag = std::make_unique<CaptionDrag>(*this, *m_caption,
                                           CaptionDrag::Steps{
                                               .mayLift = [this] { return closeable(); },
                                               .lift = [this] { lift(); },
                                               .drop = [this] { drop(); },
                                               .forEachPassenger = forEachPassenger,
                                           });

    // A move places the links at once, while resize events, which can come in runs during an
    // animation, are gathered into one later pass.
    addEventListener(components::MoveEvent::MOVE, this, &DiagramPanel::updateGlobalLinksPlacement);
    addEventListener(runtime::Event::RESIZE, this, &DiagramPanel::scheduleGlobalLinksPlacement);
}

void DiagramPanel::createChildren()
{
    setWidth(view()->docwidth());
    addContent(DiagramFactory::getInstance().create<DiagramLane>("lane", view()));
    addMissingLayers();
    addChrome();
    setHeight(stackedHeight());
}

void DiagramPanel::addChrome()
{
    addChild(m_caption);
    addChild(m_border);
}

DiagramPanelsContainer* DiagramPanel::container() const
{
    return dynamic_cast<DiagramPanelsContainer*>(parent());
}

bool DiagramPanel::lastpanel() const
{
    return container() && container()->getPanelAt(container()->numPanels() - 1) == this;
}

bool DiagramPanel::hitTest(QPointF stagePoint) const
{
    // The rectangle begins at the panel's origin, so a point in the strip to the left of it, where
    // the caption hangs, is no hit.
    return Utils::contains(QRectF({}, size()), globalToLocal(stagePoint));
}

IDiagramElement* DiagramPanel::getElementByDataObjectId(const QString& id) const
{
    if (id.isEmpty())
        return nullptr;
    for (auto* content : contents()) {
        auto* lane = static_cast<DiagramLane*>(content);
        if (lane->dataobjectid() == id)
            return lane;
        if (DiagramObject* found = lane->getElementByDataObjectId(id))
            return found;
    }
    return findInOwnLayers(id);
}

QString DiagramPanel::title() const
{
    return m_caption->title();
}

void DiagramPanel::setTitle(const QString& title)
{
    m_caption->setTitle(title);
}

bool DiagramPanel::visiblecaption() const
{
    return m_caption->visible();
}

void DiagramPanel::setVisiblecaption(bool visible)
{
    m_caption->setVisible(visible);
    m_border->setVisible(visible);
    for (DiagramLane* lane : getLanes())
        lane->setVisiblecaption(visible);
}

// ---- Lanes ----

std::vector<DiagramLane*> DiagramPanel::getLanes() const
{
    return contentsOf<DiagramLane>(*this);
}

DiagramLane* DiagramPanel::getLaneAt(int index) const
{
    return static_cast<DiagramLane*>(contentAt(index));
}

void DiagramPanel::applyToLanes(const std::function<void(DiagramLane*)>& action)
{
    if (!action)
        throw DiagramError(DiagramError::INTERNAL);
    for (int index = 0; index < numLanes(); ++index)
        action(getLaneAt(index));
}

void DiagramPanel::addLaneAt(const std::shared_ptr<DiagramLane>& lane, int index)
{
    // A dragged lane goes in without the growing effect. A null lane is passed on to insertBand,
    // which throws INTERNAL.
    insertBand(lane, index, lane && lane->dragging());
}

std::shared_ptr<DiagramLane> DiagramPanel::removeLane(int index)
{
    const auto pinned = pin();
    auto lane = std::static_pointer_cast<DiagramLane>(removeBand(index));
    if (lane && container())
        container()->scheduleGlobalLinksPlacement();
    return lane;
}

bool DiagramPanel::resizeLane(DiagramLane* lane, double fromHeight, double toHeight, std::function<void()> onEnd)
{
    return resizeBand(lane, fromHeight, toHeight, std::move(onEnd));
}

DiagramLane* DiagramPanel::getDiagramLaneFromPoint(QPointF stagePoint, bool fromLast) const
{
    return static_cast<DiagramLane*>(bandFromPoint(stagePoint, fromLast));
}

DiagramLane* DiagramPanel::dragginglane() const
{
    return m_draggedLane;
}

void DiagramPanel::setDragginglane(DiagramLane* lane)
{
    m_draggedLane = lane;
}

DiagramStack::Layers DiagramPanel::bandLayers(Order /*panels*/, Order lanes) const
{
    Layers found;
    for (DiagramLane* lane : getLanes())
        found.push_back(runtime::share(lane));
    if (lanes == Order::BottomUp)
        std::reverse(found.begin(), found.end());
    return found;
}

DiagramStack::Layers DiagramPanel::bandLayersTopFirst() const
{
    return bandLayers(Order::TopDown, Order::BottomUp);
}

void DiagramPanel::clearBand(UIComponent& band)
{
    static_cast<DiagramLane&>(band).clear();
}

std::vector<DiagramLane*> DiagramPanel::draggedLanes() const
{
    if (dragging())
        return getLanes();
    return m_draggedLane ? std::vector{dragginglane()} : std::vector<DiagramLane*>();
}

bool DiagramPanel::isBand(const IDiagramElement& element) const
{
    return dynamic_cast<const DiagramLane*>(&element);
}

double DiagramPanel::extentOf(const UIComponent& band) const
{
    return static_cast<const DiagramLane&>(band).verticalextent();
}

// ---- Sizes ----

double DiagramPanel::lanewidth() const
{
    // With a width of 1000 and a caption of 30, lanes get 970 in multi-panel mode and 1000
    // otherwise.
    return width() - (multipanel() ? viewStyle("panelCaptionExpandedSize") : 0);
}

double DiagramPanel::verticalextent() const
{
    return numLanes() == 0 ? m_defaultHeight : stackedExtent();
}

double DiagramPanel::expandedheight() const
{
    // Three lanes have two gaps between them: heights of 100, 150 and 80 with a gap of 5 make 340.
    // The max keeps an empty panel from counting a negative gap.
    double total = gap() * std::max(0, numLanes() - 1);
    for (const DiagramLane* lane : getLanes())
        total += restoredHeight(*lane);
    return total;
}

void DiagramPanel::setGlobalhorizontalextent(double width)
{
    m_exportWidth = width;
    for (DiagramLane* lane : getLanes())
        lane->setGlobalhorizontalextent(width);
}

void DiagramPanel::measure()
{
    setMeasuredSize(view() ? view()->docwidth() : 0, stackedHeight());
}

void DiagramPanel::updateDisplayList(double width, double height)
{
    if (!view())
        return;
    for (DiagramLane* lane : getLanes()) {
        if (lane->explicitWidth() != lanewidth())
            lane->setWidth(lanewidth());
    }
    DiagramStack::updateDisplayList(width, height);

    // The caption hangs out to the left of the panel's origin.
    const double left = lanewidth() - width;
    // left is the caption's width below zero, or 0 without captions: a width of 1000 and lanes of
    // 970 give -30, and the clip runs from -30 to 970.
    setClipRect(QRectF(left, 0, width, height));
    m_border->setX(left);
    m_border->setSize(width, height);
    m_caption->setX(left + view()->captionOffset());
    m_caption->refresh();
    clipOwnLayers(captionsEdge());
}

std::optional<double> DiagramPanel::captionsEdge() const
{
    const double offset = view() ? view()->captionOffset() : 0;
    // The caption starts at the negative left plus the offset, so an upright one ends at the
    // offset itself: for a width of 30 and an offset of 50, -30 + 50 + 30 = 50. Without an offset
    // there is nothing to cut off.
    if (!multipanel() || offset <= 0)
        return std::nullopt;
    return offset;
}

// ---- The caption's operations ----

bool DiagramPanel::collapsed() const
{
    return m_caption->collapsed();
}

bool DiagramPanel::collapsable() const
{
    // A panel collapsed earlier may still become the last one; DiagramStack::distribute then keeps
    // its height.
    return closeable() && !lastpanel();
}

bool DiagramPanel::closeable() const
{
    return multipanel() && !dragging() && container() && container()->numPanels() > 1;
}

bool DiagramPanel::dragging() const
{
    return m_drag->active();
}

void DiagramPanel::collapse()
{
    if (!collapsable() || collapsed())
        return;
    // The heights have to be stored before the resize starts to change them, as expand reads them
    // back through restoredHeight.
    applyToLanes(&DiagramLane::storeHeight);
    container()->resizePanel(this, explicitOrMeasuredHeight(), m_caption->collapsedsize());
}

void DiagramPanel::expand()
{
    if (!expandable())
        return;
    // The panel and its lanes grow side by side, each to its own target. Lanes that are collapsed
    // themselves stay so, and resizeLane does nothing for a sole lane.
    container()->resizePanel(this, explicitOrMeasuredHeight(), expandedheight());
    for (DiagramLane* lane : getLanes()) {
        if (!lane->collapsed())
            resizeLane(lane, lane->height(), restoredHeight(*lane));
    }
}

void DiagramPanel::close()
{
    const auto pinned = pin();
    if (!container() || container()->numPanels() <= 1 || !view()->canClosePanel(this))
        return;
    // Shrinks first and removes when the effect ends. By then the panel may have left the
    // container or changed its place, so both are looked up anew.
    container()->resizePanel(this, explicitOrMeasuredHeight(), m_caption->collapsedsize(), [this] {
        if (container())
            container()->removePanel(container()->contentIndex(this));
    });
}

void DiagramPanel::addSibling()
{
    if (!container() || !view())
        return;
    const int index = container()->contentIndex(this) + 1;
    if (view()->asyncpanelcreation())
        view()->notifyPanelCreationRequest(this, index);
    else
        view()->insertPanelAt(index);
}

void DiagramPanel::lift()
{
    DiagramPanelsContainer* owner = container();
    // The last panel fills the rest of the container, so it is cut back to what its lanes need
    // before it floats. This must come before it leaves its parent, on which lastpanel depends.
    if (lastpanel())
        setHeight(verticalextent());
    owner->setDraggingpanel(this);
    owner->addChild(removeFromParent());
}

void DiagramPanel::drop()
{
    DiagramPanelsContainer* owner = container();
    if (!owner)
        return;
    // The panel's own top left corner, not the pointer, decides the index. The container still
    // counts the panel as dragged while it goes in.
    owner->addPanelAt(runtime::share(this), owner->dropIndex(localToGlobal({})));
    owner->setDraggingpanel(nullptr);
    scheduleGlobalLinksPlacement();
}

// ---- The document ----

void DiagramPanel::fromXML(const data::XmlElement& xml)
{
    readIdentity(xml);
    // The title below goes to the caption, which init must have made.
    initialize();
    if (xml.hasAttribute("title"))
        setTitle(xml.attribute("title"));
    readContent(xml);
    addChrome();
    // A missing height reads as NaN, and the lanes just read then decide.
    const double height = readLength(xml, "height");
    setHeight(std::isnan(height) ? stackedHeight() : height);
}

data::XmlElement DiagramPanel::toXML() const
{
    data::XmlElement xml = writeIdentity();
    xml.setAttribute("height", explicitOrMeasuredHeight());
    if (!title().isEmpty())
        xml.setAttribute("title", title());
    writeContent(xml);
    return xml;
}

void DiagramPanel::appendToSVGDocument(svg::SVGSVGElement* root)
{
    // A collapsed panel leaves its lanes out, though the links and annotations in its own layers
    // are still exported.
    if (!collapsed())
        applyToLanes([root](DiagramLane* lane) { lane->appendToSVGDocument(root); });
    exportOwnLayers(root);
}

} // namespace dravlo::diagram
