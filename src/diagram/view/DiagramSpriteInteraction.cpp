// How a sprite answers the user: the actions it offers, and what happens when it is dragged and dropped.

#include "diagram/view/DiagramSprite.h"

#include "diagram/library/SVGAsset.h"
#include "diagram/library/SVGAssetLibrary.h"
#include "diagram/model/DiagramModel.h"
#include "diagram/ui/DiagramObjectUI.h"
#include "diagram/view/AnchorPoint.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"
#include "diagram/view/SpriteTriggers.h"

#include <QLineF>

#include <algorithm>

namespace dravlo::diagram {

namespace {

// Both zone lookups below ask the asset for this one action, so an index found by one means the
// same zone to the other.
const QString compositeAction = QStringLiteral("composite");

bool isAnnotation(const DiagramSprite* sprite)
{
    return dynamic_cast<const DiagramAnnotation*>(sprite) != nullptr;
}

/// The index of the zone of `host` that the sprite sits in, or -1.
int zoneHeldBy(const DiagramSprite& sprite, const DiagramSprite* host)
{
    // The stored index counts the zones of the present master, so for another host it would point
    // at an unrelated zone. The -1 matches none, since zones are numbered from 0.
    return host == sprite.masterobject() ? sprite.compositionBoundIndex() : -1;
}

/// Only one drop target is highlighted at a time, and finding it searches the whole drawing. So of the sprites that are
/// carried together, the last alone looks for one.
bool looksForDropTarget(const DiagramSprite& sprite)
{
    // Takes a plain pointer as well as the handles in a group's child list, which std::to_address
    // turns into one.
    const auto mayBeDropped = [](const auto& node) {
        const auto* candidate = dynamic_cast<const DiagramSprite*>(std::to_address(node));
        return candidate && !isAnnotation(candidate) && !candidate->grouped();
    };
    if (!mayBeDropped(&sprite))
        return false;
    const DiagramGroup* carrier = sprite.parentGroup();
    if (!carrier)
        return true;
    // With the children sprite A, sprite B and an annotation, A finds B behind it and stays out,
    // while B finds only the annotation and looks for the target.
    const auto& carried = carrier->children();
    return std::none_of(carried.begin() + carrier->getChildIndex(&sprite) + 1, carried.end(), mayBeDropped);
}

} // namespace

// ---- Actions ----

void DiagramSprite::pointerEntered()
{
    // Triggers that were made once hear of every later entry too, even when dropping and the
    // rollover UI have both been switched off since.
    if (!view() || !(triggers() || view()->dropenabled() || view()->showUIOnRollOver()))
        return;
    auto& made = spriteExtras().triggers;
    if (!made)
        made = std::make_unique<SpriteTriggers>(*this);
    made->spriteEntered();
}

void DiagramSprite::initTriggers()
{
    if (view() && view()->linkMode() == DiagramView::MANUAL_LINK_MODE)
        setSelected(false);
    // Arms only what pointerEntered() has made. A sprite that the pointer has not yet visited gets
    // no triggers here.
    if (triggers())
        triggers()->arm();
}

void DiagramSprite::cleanupTriggers()
{
    if (triggers())
        triggers()->disarm();
}

void DiagramSprite::cleanup()
{
    // The triggers are disarmed but not destroyed: they stay in the sprite's extras, so
    // initTriggers() can arm them again.
    DiagramObject::cleanup();
    cleanupTriggers();
}

bool DiagramSprite::canLinkToNew(const QString& id)
{
    // Without a model every link is allowed. With one, the pair is put to it from both ends, which
    // is why the two ids change places between the calls.
    DiagramModel* const model = view() ? view()->model() : nullptr;
    return !model
           || (model->allowLinkAction(this) && model->preAcceptLinkTarget(spriteid(), id, this)
               && model->preAcceptLinkSource(id, spriteid(), this));
}

std::vector<QStringList> DiagramSprite::getLinkableSpriteIDs()
{
    const SVGAssetLibrary& library = SVGAssetLibrary::current();
    std::vector<QStringList> groups;
    // A group whose ids are all refused stays in the answer as an empty list, so that position n
    // still belongs to the library's group n.
    for (const QString& group : library.groupnames()) {
        groups.push_back(library.getSpriteNamesForGroup(group));
        groups.back().removeIf([this](const QString& id) { return !canLinkToNew(id); });
    }
    return groups;
}

// ---- Dragging and dropping ----

bool DiagramSprite::isInLink() const
{
    return !inputlinks().empty() || !outputlinks().empty();
}

void DiagramSprite::doDrag(runtime::MouseEvent* event)
{
    const auto pinned = pin();
    DiagramObject::doDrag(event);
    if (view() && !ridesDraggedBand() && looksForDropTarget(*this))
        showDropFeedback();
    // Moved on its own, the sprite has a new offset from its master's anchor. While the master is
    // dragged as well, the old offset is kept.
    if (masterobject() && !masterobject()->dragging())
        initDelta();
}

void DiagramSprite::showDropFeedback()
{
    // Cleared on every move, so that a target which the sprite has left does not stay lit.
    view()->hideAllFeedbacksOnLinks();
    view()->hideAllFeedbacksOnSprites();

    DiagramSprite* const host = allowcomposition() ? view()->getSpriteUnderSprite(this) : nullptr;
    // The centre is given in the parent's coordinates, but showFeedBack() expects the view's. The
    // sprite's own zone counts as free, so it lights up when the sprite hovers over its present
    // master.
    if (host && host->allowcomposite())
        host->showFeedBack(Utils::convert(parent(), view(), innercenter()), zoneHeldBy(*this, host));
    // Asks for the highlight and not just for a host: a host with no free zone shows nothing, and
    // then a link beneath may still be offered. A sprite that already has links is not offered
    // one.
    if ((host && host->m_spriteExtras && host->m_spriteExtras->zoneHighlight) || isInLink())
        return;
    DiagramLink* const link = view()->getLinkUnderSprite(this);
    if (link && view()->canInsertExistingSpriteUponLink(this, link))
        view()->showFeedBackOnSingleLink(link);
}

void DiagramSprite::dragStopped(runtime::MouseEvent* event)
{
    const auto pinned = pin();
    DiagramObject::dragStopped(event);
    // Read only after the base class has handled the event, as the sprite may have lost its view
    // or parent by then.
    const auto owner = runtime::share(view());
    if (!owner || !parent())
        return;

    owner->notifyElementMoved(this);
    owner->hideAllFeedbacksOnLinks();
    owner->hideAllFeedbacksOnSprites();
    // A band carries its objects as they lie among each other: none of them has been dropped onto another.
    if (ridesDraggedBand())
        return;
    // The order of the tests matters. A grouped or linked sprite may still enter a composition,
    // but only a free one goes on to be dropped upon a link, and only when no composition took it.
    if (parent() && !isAnnotation(this) && !dropIntoComposition() && !grouped() && !isInLink())
        dropUponLink();
}

bool DiagramSprite::dropIntoComposition()
{
    const auto host = runtime::share(view()->getSpriteUnderSprite(this));
    if (host && view()->createComposition(host.get(), this, false)) {
        host->setSelected(true);
        return true;
    }
    // Reached when there is no host or the host refused. A sprite bound to stay inside its master
    // snaps back, and the true answer keeps it from being put upon a link as well.
    if (!masterobject() || !stayInsideMaster())
        return false;
    backToMaster();
    return true;
}

void DiagramSprite::dropUponLink()
{
    DiagramLink* const link = parent() ? view()->getLinkUnderSprite(this) : nullptr;
    // A link that starts at an object hanging on this very sprite is passed over.
    if (!link || !link->sourceobject() || link->sourceobject()->masterobject() == this)
        return;
    if (const auto point = link->getIntersectionPointWithRectangle(Utils::localToGlobalRectangle(parent(), innerbox())))
        view()->insertExistingSpriteUponLink(this, link, *point, false);
}

// ---- Composition ----

std::optional<QRectF> DiagramSprite::getActionBounds(const DisplayObject* space, int index) const
{
    const auto zones = m_asset ? m_asset->acceptActionBounds(compositeAction, space) : std::vector<QRectF>();
    // The sign is tested first, because a negative index cast to size_t would become a huge
    // number. A sprite without a symbol has no zones, so every index gives none.
    if (index < 0 || size_t(index) >= zones.size())
        return std::nullopt;
    return zones[index];
}

std::optional<DiagramSprite::AcceptZone> DiagramSprite::acceptActionBounds(const DisplayObject* space,
                                                                           std::optional<QPointF> nearest, bool reserve,
                                                                           int allowedIndex)
{
    const auto zones = m_asset ? m_asset->acceptActionBounds(compositeAction, space) : std::vector<QRectF>();
    const auto isFree = [&](int index) {
        const auto& taken = compositeBounds();
        return index == allowedIndex || std::find(taken.begin(), taken.end(), index) == taken.end();
    };
    // Without a point every distance is 0, and the strict comparison below then keeps the first
    // free zone. With centres 40 and 10 away the second wins; on a tie the lower index stays.
    const auto distance = [&](const QRectF& zone) { return nearest ? QLineF(zone.center(), *nearest).length() : 0; };

    std::optional<AcceptZone> best;
    for (int index = 0; size_t(index) < zones.size(); ++index) {
        if (isFree(index) && (!best || distance(zones[index]) < distance(best->rect)))
            best = AcceptZone{index, zones[index]};
    }
    if (best && reserve)
        reserveActionBounds(best->index);
    return best;
}

void DiagramSprite::setFeedbackstyleselector(const QString& selector)
{
    if (selector.isEmpty())
        return;
    // Read now, so that a rule which lacks either fails here and not in the middle of a drag.
    const SelectorLook& look = SelectorLook::of(selector);
    look.fillColor();
    look.fillOpacity();
    spriteExtras().feedbackSelector = selector;
}

void DiagramSprite::showFeedBack(QPointF point, int allowedIndex)
{
    hideFeedBack();
    // The zone is asked for in the sprite's own coordinates, because the highlight becomes its
    // child.
    const auto zone = acceptActionBounds(this, Utils::convert(view(), this, point), false, allowedIndex);
    if (!zone)
        return;

    // The conditional yields a temporary string, which this reference keeps alive to the end of
    // the method.
    const QString& selector = m_spriteExtras && !m_spriteExtras->feedbackSelector.isNull()
                                  ? m_spriteExtras->feedbackSelector
                                  : QStringLiteral(".feedback-sprite");
    const SelectorLook& look = SelectorLook::of(selector);
    auto& highlight = spriteExtras().zoneHighlight;
    highlight = runtime::make<runtime::Shape>();
    highlight->graphics().beginFill(look.fillColor(), look.fillOpacity());
    highlight->graphics().drawRect(zone->rect);
    highlight->graphics().endFill();
    // Placed just beneath the sprite's UI if there is one, so that the highlight does not cover
    // it; otherwise on top.
    addChildAt(highlight, ui() ? getChildIndex(ui()) : numChildren());
}

void DiagramSprite::hideFeedBack()
{
    // The field is emptied before the shape is removed. A second call does nothing, and
    // showDropFeedback() can read null as "no zone lit".
    if (const auto highlight = m_spriteExtras ? std::exchange(m_spriteExtras->zoneHighlight, nullptr) : nullptr)
        highlight->removeFromParent();
}

bool DiagramSprite::isComposedInto(const DiagramObject* object) const
{
    // The walk starts at the sprite itself, so it counts as composed into itself. If C sits in B
    // and B in A, asking C about A passes C and B and answers true; enterComposition() thereby
    // refuses to put A into C and close a ring.
    for (const DiagramObject* host = this; host; host = host->masterobject()) {
        if (host == object)
            return true;
    }
    return false;
}

bool DiagramSprite::enterComposition(DiagramSprite* masterSprite)
{
    if (!allowcomposition())
        return false;

    const auto pinned = pin();
    const auto pinnedMaster = runtime::share(masterSprite);
    // The zone is found before the old one is given up, so that a full master costs the sprite nothing.
    std::optional<AcceptZone> zone;
    if (masterSprite && masterSprite->allowcomposite() && !masterSprite->isComposedInto(this))
        zone = masterSprite->acceptActionBounds(parent(), innercenter(), false, zoneHeldBy(*this, masterSprite));
    if (!zone) {
        backToMaster();
        return false;
    }

    // The old hold is given up before the new zone is reserved. Both may be the same zone of the
    // same master, and a release that came second would undo the reservation.
    if (master())
        master()->targetRemoved();
    masterSprite->reserveActionBounds(zone->index);
    setCompositionBoundIndex(zone->index);
    createMasterAnchor(masterSprite);
    setResizeenabled(false);
    // The sprite is scaled to fit, up or down, and keeps its proportions: 100 by 50 in a zone of
    // 60 by 60 becomes 60 by 30, at the zone's top-left corner.
    setPlacement({zone->rect.topLeft(), innerbox().size().scaled(zone->rect.size(), Qt::KeepAspectRatio)});
    // Needs both the new anchor and the final placement, since the offset runs from one to the
    // other.
    initDelta();

    if (view())
        view()->selectObject(this, false);
    masterSprite->invalidateDisplayList();
    return true;
}

void DiagramSprite::backToMaster()
{
    const auto* host = dynamic_cast<DiagramSprite*>(masterobject());
    // No master, a master that is not a sprite, or an index without a zone all leave the sprite
    // where it is.
    const auto zone = host ? host->getActionBounds(parent(), compositionBoundIndex()) : std::nullopt;
    if (!zone)
        return;
    const auto pinned = pin();
    // Only the position is restored; the size stays as it is.
    setPlacement({zone->topLeft(), innerbox().size()});
    initDelta();
}

} // namespace dravlo::diagram
