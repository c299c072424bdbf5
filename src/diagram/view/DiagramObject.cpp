/*
 * Keeps the anchors, the editing UIs, the drawing and the group scaling that drawing objects have
 * in common. A move goes through setPosition(), which has each anchor place its target and then
 * lets the object change lane unless it is in a group. A change of look goes through
 * invalidateDisplayList(), which books one drawing for the next frame, and validateNow() carries
 * it out. Editing UIs and other rarely needed state live in Extras, made on first need. Anchors
 * can call out to code that removes objects, so several methods pin the object or walk a copy of
 * the list.
 */
#include "diagram/view/DiagramObject.h"

#include "diagram/DiagramError.h"
#include "diagram/DiagramFactory.h"
#include "diagram/layers/DiagramLayer.h"
#include "diagram/ui/DiagramObjectUI.h"
#include "diagram/ui/Utils.h"
#include "diagram/view/AnchorPoint.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"
#include "runtime/Cast.h"
#include "runtime/Clock.h"
#include "runtime/input/MouseEvent.h"

#include <algorithm>
#include <utility>

namespace dravlo::diagram {

DiagramObject::DiagramObject(DiagramView* view) : m_view(view)
{
    setCursor(Qt::PointingHandCursor);
}

DiagramObject::~DiagramObject() = default;

QString DiagramObject::did() const
{
    // The flag decides, not the text, so an id set from outside is kept even if it is empty. Once
    // made, the id stays the same for later calls.
    if (!m_hasDid) {
        m_did = DiagramFactory::createUID();
        m_hasDid = true;
    }
    return m_did;
}

void DiagramObject::setDataobjectid(const QString& id)
{
    // The new id is in place before the layer hears of the change, and the old one is passed along
    // because it can no longer be asked for.
    const QString oldId = std::exchange(m_dataobjectid, id);
    if (auto* holder = runtime::fastCast<DiagramLayer>(parent()))
        holder->dataobjectidChanged(this, oldId);
}

DiagramView* DiagramObject::view() const
{
    return m_view;
}

data::Value& DiagramObject::data()
{
    // Anything that is not a map is replaced by an empty one, so callers can insert at once. Even
    // a mere look creates the Extras.
    data::Value& data = extras().data;
    if (!data.isMap())
        data = data::Value::map();
    return data;
}

DiagramObject::Extras& DiagramObject::extras()
{
    if (!m_extras)
        m_extras = std::make_unique<Extras>();
    return *m_extras;
}

void DiagramObject::libraryStylesChanged(const SVGAssetLibraryEvent& event)
{
    if (DiagramObjectUI* const shown = ui())
        shown->libraryStylesChanged(event);
    if (DiagramObjectUI* const shown = transformUI())
        shown->libraryStylesChanged(event);
    invalidateDisplayList();
}

// ---- Geometry ----

void DiagramObject::setPosition(double x, double y, bool keepAnchors)
{
    // Followers and scope listeners may remove this object while it moves; the pin keeps it alive
    // until the method returns.
    const auto pinned = pin();
    moveTo({x, y});
    if (!keepAnchors)
        updateAnchorsPlacement();
    // A member of a persistent group doesn't change lane by its own position.
    if (!m_grouped)
        updateScope();
}

void DiagramObject::applyTransform(const QTransform& matrix, bool notify)
{
    // Only two opposite corners are mapped, which is exact for scaling and moving but can't
    // express a rotation. Scaled by 2, a box from (10,10) to (30,30) becomes (20,20) to (60,60).
    const QRectF box(position(), innerbox().size());
    setPlacement({matrix.map(box.topLeft()), matrix.map(box.bottomRight())}, notify);
}

bool DiagramObject::isInsideRect(const QRectF& rect) const
{
    return Utils::contains(Utils::globalToLocalRectangle(parent(), rect), innerbox());
}

bool DiagramObject::intersectsRect(const QRectF& rect) const
{
    return Utils::intersects(Utils::globalToLocalRectangle(parent(), rect), innerbox());
}

bool DiagramObject::hitTest(QPointF point, bool, bool selectableOnly) const
{
    return (m_selectable || !selectableOnly) && hitTestPoint(point, true);
}

// ---- Anchors, links and annotation ----

DiagramObject* DiagramObject::masterobject() const
{
    return m_master ? m_master->master() : nullptr;
}

std::vector<DiagramLink*> DiagramObject::anchoredLinks() const
{
    std::vector<DiagramLink*> links;
    for (const auto& anchor : m_anchors) {
        // Captions and other objects hang on anchors too; the cast gives null for them and they
        // are skipped.
        auto* link = runtime::fastCast<DiagramLink>(anchor->target());
        // A link from the object to itself hangs here twice, and is listed once.
        if (link && !(link->sourceobject() == this && link->target() == anchor.get()))
            links.push_back(link);
    }
    return links;
}

std::vector<DiagramLink*> DiagramObject::inputlinks() const
{
    // A link from the object to itself passes both filters, so it is found among the inputs and
    // among the outputs.
    auto links = anchoredLinks();
    std::erase_if(links, [this](const DiagramLink* link) { return link->targetobject() != this; });
    return links;
}

std::vector<DiagramLink*> DiagramObject::outputlinks() const
{
    auto links = anchoredLinks();
    std::erase_if(links, [this](const DiagramLink* link) { return link->sourceobject() != this; });
    return links;
}

std::shared_ptr<AnchorPoint> DiagramObject::createAnchor(DiagramObject* target)
{
    auto anchor = DiagramFactory::getInstance().createAnchor(this);
    if (!target || !anchor)
        throw DiagramError(DiagramError::INTERNAL);
    anchor->setTarget(target);
    m_anchors.push_back(anchor);
    return anchor;
}

void DiagramObject::anchorRemoved(AnchorPoint* anchor)
{
    const auto held = std::find_if(m_anchors.begin(), m_anchors.end(), [&](auto& own) { return own.get() == anchor; });
    // An anchor that is no longer held is ignored, so a repeated call does no harm.
    if (held == m_anchors.end())
        return;
    if (m_annotation && m_annotation->master() == anchor)
        m_annotation = nullptr;
    if (const auto* target = anchor->target())
        releaseActionBounds(target->compositionBoundIndex());
    // Erased last, since the list may hold the final reference and the steps above still read the
    // anchor and its target.
    m_anchors.erase(held);
}

void DiagramObject::releaseActionBounds(int index)
{
    if (!m_extras)
        return;
    std::vector<int>& taken = m_extras->compositeBounds;
    if (const auto found = std::find(taken.begin(), taken.end(), index); found != taken.end())
        taken.erase(found);
}

const std::vector<int>& DiagramObject::compositeBounds() const
{
    // One shared empty list answers for objects without Extras, so that asking doesn't create
    // them.
    static const std::vector<int> none;
    return m_extras ? m_extras->compositeBounds : none;
}

void DiagramObject::setCompositionBoundIndex(int index)
{
    // -1 is what an object without Extras reports anyway, so storing it there would only cost
    // memory.
    if (m_extras || index != -1)
        extras().compositionBoundIndex = index;
}

void DiagramObject::masterRemoved(AnchorPoint*)
{
    m_master.reset();
}

void DiagramObject::masterUpdated(AnchorPoint* anchor, double, double)
{
    masterAnchorPointUpdated(anchor);
}

void DiagramObject::updateAnchorsPlacement()
{
    // A follower may change lane, and whoever hears of that may remove anchors; so these loops walk a copy.
    for (const auto& anchor : Anchors(m_anchors))
        anchor->updateTarget();
}

void DiagramObject::updateAnchorsPlacement(const QRectF& newBox, const QRectF& oldBox)
{
    for (const auto& anchor : Anchors(m_anchors)) {
        // The anchor has to take in the new box before it places its target, or the target would
        // follow the old size.
        anchor->masterSizing(newBox, oldBox);
        anchor->updateTarget();
    }
}

void DiagramObject::updateGlobalLinksPlacement()
{
    const auto leavesLane = [](const AnchorPoint& anchor) {
        const auto* link = runtime::fastCast<DiagramLink>(anchor.target());
        return link && !link->lanescope();
    };
    // Every object of a panel is asked, and most hold only links within their lane: those need no copy to walk.
    if (std::none_of(m_anchors.begin(), m_anchors.end(), [&](const auto& anchor) { return leavesLane(*anchor); }))
        return;
    for (const auto& anchor : Anchors(m_anchors)) {
        if (leavesLane(*anchor))
            anchor->updateTarget();
    }
}

void DiagramObject::updateLinksScope()
{
    for (const auto& anchor : Anchors(m_anchors)) {
        // The shared reference keeps the link alive while its scope changes, even if a listener
        // removes it.
        if (const auto link = runtime::share(runtime::fastCast<DiagramLink>(anchor->target())))
            link->updateScope();
    }
}

void DiagramObject::unlink()
{
    const auto pinned = pin();
    cleanup();
    if (m_master)
        m_master->targetRemoved();
    // Let go of the anchors first: a listener that removes this object once more then finds nothing left to do.
    for (const auto& anchor : std::exchange(m_anchors, {}))
        anchor->masterRemoved();
}

void DiagramObject::cleanup()
{
    discardUI();
    discardTransformUI();
}

DiagramAnnotation* DiagramObject::annotation() const
{
    return m_annotation;
}

void DiagramObject::setAnnotation(DiagramAnnotation* annotation)
{
    m_annotation = annotation;
}

std::shared_ptr<DiagramAnnotation> DiagramObject::createAnnotation()
{
    // Null is an ordinary answer here, so callers must test for it.
    if (!allowannotation() || m_annotation)
        return nullptr;
    auto annotation = DiagramFactory::getInstance().create<DiagramAnnotation>("annotation", view());
    if (!annotation)
        return nullptr;

    // The caption goes into a layer, so the box is converted to layer coordinates. An object not
    // yet placed uses its box as it is.
    const QRectF box = parent() && layer() ? Utils::convert(parent(), layer(), innerbox()) : innerbox();
    // Below a box from x 0 to 100 with its bottom at 40, a caption 60 wide is put at (20,40).
    annotation->moveTo({box.center().x() - annotation->innerwidth() / 2, box.bottom()});
    annotation->createMasterAnchor(this);
    // The member is a weak reference, so the caller has to hold on to the returned caption.
    m_annotation = annotation;
    return annotation;
}

void DiagramObject::linkCreated()
{
    if (ui() && ui()->visible())
        ui()->update();
}

// ---- Selection and editing UI ----

void DiagramObject::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    // A real change of selection ends the state in which the UI shows only because of the pointer.
    m_selectedByMouseOver = false;
    m_selected = selected;
    if (ui())
        ui()->clearSelection();
    // Members of a group leave their UI as it is. Naming the class calls this version even where a
    // subclass overrides activateUI().
    if (!m_grouped)
        DiagramObject::activateUI(selected);
    invalidateDisplayList();
}

void DiagramObject::setSelectedByMouseOver(bool shown)
{
    m_selectedByMouseOver = shown;
    // Only showing builds a UI; hiding one that was never made just records the state.
    if (shown)
        ensureUI();
    activateUI(shown);
    invalidateDisplayList();
}

bool DiagramObject::canShowLinkBar() const
{
    return m_selectedByMouseOver || (m_view && !m_view->multipleselection());
}

DiagramObjectUI* DiagramObject::ensureUI()
{
    if (!ui()) {
        if (auto made = createUI()) {
            // Stored before it is attached, so that code which runs during attaching finds it
            // through ui() and doesn't build a second one. It then takes over the active state
            // that was recorded while there was none.
            extras().ui = made;
            attachUI(made);
            made->fitToObject();
            made->activate(m_uiActive);
        }
    }
    return ui();
}

void DiagramObject::attachUI(const std::shared_ptr<DiagramObjectUI>& ui)
{
    addChild(ui);
}

void DiagramObject::discardUI()
{
    // The reference is cleared before unlink() runs, so ui() already answers null during that
    // call.
    if (const auto ui = m_extras ? std::exchange(m_extras->ui, nullptr) : nullptr)
        ui->unlink();
}

void DiagramObject::discardTransformUI()
{
    if (const auto ui = m_extras ? std::exchange(m_extras->transformUI, nullptr) : nullptr)
        ui->unlink();
}

void DiagramObject::fitUI()
{
    if (ui())
        ui()->fitToObject();
}

void DiagramObject::activateUI(bool on)
{
    m_uiActive = on;
    if (ui())
        ui()->activate(on);
}

void DiagramObject::activateTransformUI(bool on)
{
    if (on && !transformUI()) {
        if (auto made = createTransformUI()) {
            extras().transformUI = made;
            // The selection frame comes first, so that the shape's knobs lie above it.
            ensureUI();
            addChild(made);
            made->fitToObject();
        }
    }
    if (transformUI())
        transformUI()->activate(on);
}

void DiagramObject::clearUI()
{
    if (ui())
        ui()->clear();
}

void DiagramObject::clearTransformUI()
{
    if (transformUI())
        transformUI()->clear();
}

bool DiagramObject::transformUILocked() const
{
    return transformUI() && transformUI()->locked();
}

int DiagramObject::hitTestUI(QPointF point)
{
    // Only an object that lies directly in a layer is tested; a group's member answers NONE. The
    // test builds the UI if there is none yet.
    if (!runtime::fastCast<DiagramLayer>(parent()) || !ensureUI())
        return DiagramHitType::NONE;
    return ui()->hitTest(point);
}

void DiagramObject::redispatchEvent(const runtime::MouseEvent* event)
{
    if (!event)
        return;
    // The copy stays with its receiver: the view is still handling the original.
    runtime::MouseEvent copy = *event;
    copy.setBubbles(false);
    // Held by a shared reference, because handling the press may discard the UI. An object that
    // has no UI receives the copy itself.
    const auto receiver = runtime::share<runtime::Sprite>(ensureUI() ? static_cast<Sprite*>(ui()) : this);
    // Fitted before the press arrives, so that the knobs lie where the object is now.
    fitUI();
    receiver->dispatchEvent(copy);
}

void DiagramObject::invalidateDisplayList()
{
    // Repeated calls before the next frame share one drawing. An object with nothing to show books
    // none.
    if (m_redrawDue || !(drawsItself() || ui() || m_selected))
        return;
    m_redrawDue = true;
    runtime::nextFrame(this, [this] { validateNow(); });
}

void DiagramObject::validateNow()
{
    if (m_redrawDue) {
        // Cleared before drawing, so a change made meanwhile can book another frame. If
        // validateNow() was called early, the booked call finds the flag down and does nothing.
        m_redrawDue = false;
        updateDisplayList();
    }
}

void DiagramObject::updateDisplayList()
{
    graphics().clear();
    clearUI();
    // The clearing above comes before this test, so a deselected object loses the UI drawing it
    // had.
    if (!(m_selected || m_selectedByMouseOver) || !parent())
        return;
    fitUI();
    if (!m_grouped && ensureUI())
        ui()->draw();
}

// ---- Grouping ----

DiagramGroup* DiagramObject::parentGroup() const
{
    return runtime::fastCast<DiagramGroup>(parent());
}

DiagramGroup* DiagramObject::toplevelgroup() const
{
    // Climbs only while the group is itself a member of a persistent group. Without a parent group
    // the result is null.
    auto* group = parentGroup();
    return group && group->grouped() ? group->toplevelgroup() : group;
}

void DiagramObject::grouping(const DiagramGroup* group)
{
    // Starts over with both scales at 1, so later sizes are measured against the group's size of
    // this moment.
    extras().grouping = GroupingReference{group->innerbox().size()};
}

void DiagramObject::ungrouping(const DiagramGroup*)
{
    if (m_extras)
        m_extras->grouping.reset();
}

void DiagramObject::groupSizing(double width, double height, bool notify)
{
    // An object that was given no reference takes the group's present size as one; without a group
    // there is nothing to scale by.
    if (!(m_extras && m_extras->grouping) && parentGroup())
        grouping(parentGroup());
    if (!(m_extras && m_extras->grouping))
        return;
    GroupingReference& reference = *m_extras->grouping;

    // An axis without extent, before or after, keeps its scale: nothing could bring it back from 0.
    const auto rescale = [](double& scale, double size, double referenceSize) {
        // The scale is measured against the reference size, and the change is the new scale
        // divided by the last one. With a reference width of 200, a resize to 100 gives 0.5 / 1 =
        // 0.5, and a following one to 300 gives 1.5 / 0.5 = 3.
        const double wanted = size / referenceSize;
        // Zero, infinity and NaN are not normal numbers, so a size of 0 on either side returns the
        // factor 1 and leaves the stored scale alone. The exchange yields the old scale for the
        // division while it stores the new one.
        return std::isnormal(wanted) ? wanted / std::exchange(scale, wanted) : 1;
    };
    const double changeX = rescale(reference.scaleX, width, reference.groupSize.width());
    const double changeY = rescale(reference.scaleY, height, reference.groupSize.height());
    applyTransform(QTransform::fromScale(changeX, changeY), notify);
}

} // namespace dravlo::diagram
