/*
 * Keeps a vertical strip and the objects registered with it in agreement. Registered sprites and
 * groups give the boxes from which the width is fitted, and the sprites are shifted when the strip
 * moves. Collapsing saves the sprites' boxes, squeezes them to the left edge, has the container
 * shrink the column and then covers the strip; expanding takes this back from the saved boxes.
 * Width changes of these operations go through the container, which is looked up through the
 * parent and checked again after calls that may have detached the column.
 */
#include "diagram/layers/DiagramColumn.h"

#include "diagram/anim/BoxTweener.h"
#include "diagram/controls/CaptionButton.h"
#include "diagram/layers/DiagramColumnCaption.h"
#include "diagram/layers/DiagramColumnContainer.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/layers/DiagramLaneCaption.h"
#include "diagram/layers/DiagramPanel.h"
#include "diagram/layers/DiagramPanelCaption.h"
#include "diagram/layers/DiagramPanelsContainer.h"
#include "diagram/layers/SVGExport.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"
#include "svg/SVGSVGElement.h"

#include <stdexcept>

namespace dravlo::diagram {

namespace {

constexpr unsigned panFrequency = 50;
constexpr unsigned panDuration = 250;

bool liesInCollapsedBand(const DiagramSprite& sprite)
{
    // A collapsed panel counts for its lanes too, even where the lane itself is expanded. A sprite
    // without a lane lies in no band.
    const DiagramLane* lane = sprite.lane();
    return lane && (lane->collapsed() || (lane->panel() && lane->panel()->collapsed()));
}

/// Gives the sprite a box and has its links follow, but keeps it in its lane whatever lies under it.
void placeWithinLane(DiagramSprite& sprite, const QRectF& box)
{
    // The old box is read before the placement changes it, because the links are adjusted from the
    // old box to the new one.
    const QRectF oldBox = sprite.innerbox();
    sprite.setPlacement(box, false);
    sprite.updateAnchorsPlacement(box, oldBox);
}

/// A caption left behind would float over the next column.
void setShown(DiagramObject& object, bool shown)
{
    object.setVisible(shown);
    if (object.annotation())
        object.annotation()->setVisible(shown);
}

void placeSprite(DiagramSprite& sprite, const QRectF& box)
{
    // A sprite in a collapsed band lies over some other lane.
    if (liesInCollapsedBand(sprite))
        placeWithinLane(sprite, box);
    else
        sprite.setPlacement(box, true);
}

} // namespace

DiagramColumn::DiagramColumn(DiagramView* view)
    : StructureElement(view), m_defaultSize(viewStyle("columnDefaultWidth"), viewStyle("columnDefaultHeight")),
      m_collapsedWidth(viewStyle("columnCaptionCollapsedSize"))
{
}

void DiagramColumn::init()
{
    m_caption = addChild(runtime::make<DiagramColumnCaption>(view()));
    m_caption->setTitle(view()->styleText("columnDefaultTitle"));
    initListeners();
}

void DiagramColumn::createChildren()
{
    m_defaultSize = {viewStyle("columnDefaultWidth"), viewStyle("columnDefaultHeight")};
    setSize(defaultWidth(), defaultHeight());
    // The minimum starts at the collapsed width; `computeWidth()` raises it once there is content
    // to hold.
    setMinWidth(m_collapsedWidth);
    setMinHeight(defaultHeight());
    setVisiblecaption(multicolumn());
}

void DiagramColumn::measure()
{
    setMeasuredSize(defaultWidth(), defaultHeight());
}

void DiagramColumn::updateDisplayList(double /*width*/, double /*height*/)
{
    m_caption->refresh();
    drawCover();
}

DiagramColumnContainer* DiagramColumn::container() const
{
    return dynamic_cast<DiagramColumnContainer*>(parent());
}

int DiagramColumn::columnIndex() const
{
    return container() ? container()->contentIndex(this) : -1;
}

bool DiagramColumn::isLastColumn() const
{
    return container() && container()->getColumnAt(container()->numColumns() - 1) == this;
}

QString DiagramColumn::title() const
{
    return m_caption->title();
}

void DiagramColumn::setTitle(const QString& title)
{
    m_caption->setTitle(title);
}

bool DiagramColumn::visiblecaption() const
{
    return m_caption->visible();
}

void DiagramColumn::setVisiblecaption(bool visible)
{
    m_caption->setVisible(visible);
}

void DiagramColumn::setIsHighlighted(bool highlighted)
{
    if (std::exchange(m_highlighted, highlighted) != highlighted)
        m_caption->refresh();
}

// ---- Registered objects ----

void DiagramColumn::registerDiagramObject(DiagramObject* object)
{
    if (dynamic_cast<DiagramAnnotation*>(object))
        return;
    if (auto* group = dynamic_cast<DiagramGroup*>(object)) {
        m_groups.add(group);
        return;
    }
    if (auto* sprite = dynamic_cast<DiagramSprite*>(object))
        m_sprites.add(sprite);
    else if (auto* link = dynamic_cast<DiagramLink*>(object))
        m_links.add(link);
    else
        throw std::runtime_error("Unable to register DiagramObject");
    // An object that joins a collapsed column would otherwise show on top of the cover. The roster
    // of hidden objects remembers it, so that expanding brings it back.
    if (collapsed() && multicolumn())
        hide(object);
}

void DiagramColumn::registerDiagramOutLink(DiagramLink* link)
{
    if (link)
        m_outLinks.add(link);
}

DiagramObject* DiagramColumn::unRegisterDiagramObject(DiagramObject* object)
{
    // An object that leaves takes its visibility back with it, since this column will no longer be
    // there to show it when it expands.
    if (m_hidden.remove(object))
        setShown(*object, true);
    const auto* link = dynamic_cast<DiagramLink*>(object);
    const bool wasListed = m_sprites.remove(dynamic_cast<DiagramSprite*>(object))
                           || m_groups.remove(dynamic_cast<DiagramGroup*>(object)) || m_links.remove(link)
                           || m_outLinks.remove(link);
    return wasListed ? object : nullptr;
}

std::vector<DiagramSprite*> DiagramColumn::diagramSpriteChildren() const
{
    return m_sprites.members();
}

std::vector<DiagramLink*> DiagramColumn::diagramLinkChildren() const
{
    return m_links.members();
}

std::vector<DiagramGroup*> DiagramColumn::diagramGroupChildren() const
{
    return m_groups.members();
}

std::vector<DiagramLink*> DiagramColumn::diagramOutLinks() const
{
    return m_outLinks.members();
}

void DiagramColumn::clear()
{
    const auto pinned = pin();
    // The loop runs over a copy, because removing a sprite can change the rosters. It can also
    // take other sprites along, so each one is checked again, as is the view, before it is
    // removed.
    for (const Placement& placement : placements()) {
        if (placement.sprite && placement.sprite->parent() && view())
            view()->removeObject(placement.sprite);
    }
    // What the model has kept must not stay hidden by a column that is gone.
    showHidden();
}

std::vector<DiagramColumn::Placement> DiagramColumn::placements() const
{
    std::vector<Placement> found;
    for (DiagramSprite* sprite : m_sprites.members()) {
        if (sprite->parent())
            found.push_back({sprite, sprite->innerbox()});
    }
    return found;
}

void DiagramColumn::hide(DiagramObject* object)
{
    m_hidden.add(object);
    setShown(*object, false);
}

void DiagramColumn::showHidden()
{
    // The roster is emptied before the first object is shown, so no object is left on record as
    // hidden while the others are still being handled.
    for (DiagramObject* object : std::exchange(m_hidden, {}).members())
        setShown(*object, true);
}

// ---- Fitting ----

std::vector<QRectF> DiagramColumn::contentBoxes() const
{
    std::vector<QRectF> boxes;
    // Only finite boxes of objects that have a parent count; an infinite edge would otherwise go
    // straight into the column's width.
    const auto addBoxesOf = [&](const auto& roster) {
        for (const DiagramObject* object : roster.members()) {
            const QRectF box = Utils::convert(object->parent(), parent(), object->innerbox());
            if (object->parent() && runtime::isFinite(box))
                boxes.push_back(box);
        }
    };
    addBoxesOf(m_sprites);
    addBoxesOf(m_groups);
    return boxes;
}

bool DiagramColumn::fitToContent(bool animate, double width, std::function<void()> onEnd)
{
    if (!container() || !view() || view()->loading())
        return false;
    const auto pinned = pin();
    // NaN, the default, and 0 both mean that no width was given. The column then fits its content,
    // and a collapsed one is left alone.
    const bool isWidthGiven = std::isfinite(width) && width != 0;
    if (collapsed() && !isWidthGiven)
        return false;

    // The content has not moved yet when the width is computed, so the overhang is added to the
    // margin. With the column at 200 and content from 195 to 480, the displacement is 195 - 10 -
    // 200 = -15. The margin becomes 25 and the width 480 + 25 - 200 = 305, if the default is no
    // larger. That leaves a margin of 10 once the content has shifted by 15.
    const double overhang = collapsable() ? std::max(0.0, -computeContentDisplacement()) : 0;
    if (isWidthGiven)
        setMinWidth(width);
    const double target = isWidthGiven ? width : computeWidth(CONTENT_MARGIN + overhang);
    if (overhang > 0)
        panContent(overhang, 0, animate);
    // Without a given width the column only grows; content that needs less room than it has
    // changes nothing but the minimum.
    if (!container() || (!isWidthGiven && target <= this->width()))
        return false;
    const DiagramColumnContainer::Resize resize{
        .from = explicitOrMeasuredWidth(), .to = target, .onEnd = std::move(onEnd), .animate = animate};
    return container()->resizeColumn(this, resize) && animate;
}

double DiagramColumn::computeWidth(double margin)
{
    if (collapsed())
        return m_collapsedWidth;
    if (m_sprites.unused() || !container())
        return defaultWidth();

    // Starting from 0 means that content without usable boxes gives no more than the default
    // width. The minimum is raised along with the result, whereas the early answers above leave it
    // as it was.
    double right = 0;
    for (const QRectF& box : contentBoxes())
        right = std::max(right, box.right());
    const double left = isFirstColumn() ? 0 : container()->computeMeasuredWidth(columnIndex());
    setMinWidth(std::max(right + margin - left, defaultWidth()));
    return minWidth();
}

double DiagramColumn::computeContentDisplacement(double margin) const
{
    if (m_sprites.unused())
        return 0;
    // If no box is usable, this stays at the largest double. The result is then a huge positive
    // number, which `fitToContent()` reads as no overhang.
    double left = std::numeric_limits<double>::max();
    for (const QRectF& box : contentBoxes())
        left = std::min(left, box.left());
    return left - margin - x();
}

void DiagramColumn::panContent(double dx, double dy, bool animate)
{
    if (!collapsable())
        return;
    Tweeners tweeners;
    // The boxes are all read before the first sprite moves, and each target is computed from them.
    // A sprite that is moved along with another is therefore not shifted twice.
    for (const auto& [sprite, box] : placements()) {
        if (!sprite)
            continue;
        // Sprites in a collapsed band are placed at once even when the rest is animated, because
        // they must be kept in their own lane.
        if (animate && !liesInCollapsedBand(*sprite))
            tweeners.push_back(std::make_shared<BoxTweener>(sprite, box.translated(dx, dy), TweenTiming(), true));
        else
            placeSprite(*sprite, box.translated(dx, dy));
    }
    view()->animate(std::move(tweeners), panFrequency, panDuration, components::easing::linear);
}

void DiagramColumn::initListeners()
{
    addEventListener(components::MoveEvent::MOVE, this, &DiagramColumn::followMove);
}

void DiagramColumn::disableListeners()
{
    removeEventListener(components::MoveEvent::MOVE, this, &DiagramColumn::followMove);
}

void DiagramColumn::followMove(const components::MoveEvent& event)
{
    const double dx = x() - event.oldPosition.x();
    // Moving the strip is no reason for a sprite to change lanes, so it is placed without looking
    // at what lies under it.
    for (const auto& [sprite, box] : placements()) {
        if (sprite)
            placeWithinLane(*sprite, box.translated(dx, 0));
    }
    // Saved boxes travel too. If a collapsed column moves from 300 to 200, a box saved at 320
    // becomes 220, and expanding puts the sprite back at the same distance from the column's edge.
    for (Placement& saved : m_savedPlacements)
        saved.box.translate(dx, 0);
}

// ---- The caption's operations ----

bool DiagramColumn::collapsed() const
{
    // The caption is created in `init()`, so before that there is nothing to ask.
    return initialized() && m_caption->collapsed();
}

bool DiagramColumn::collapsable() const
{
    return closeable() && !isLastColumn();
}

bool DiagramColumn::closeable() const
{
    return multicolumn() && container() && container()->numColumns() > 1;
}

void DiagramColumn::collapse()
{
    // `m_collapsing` stays set until `cover()` or `expand()` clears it. A second collapse in
    // between would overwrite the saved width and boxes with half-shrunk ones.
    if (!collapsable() || collapsed() || m_collapsing)
        return;
    const auto pinned = pin();
    m_collapsing = true;
    m_expandedWidth = width();
    // Fitting may have raised the minimum to the content's width, which would stand in the way of
    // shrinking.
    setMinWidth(m_collapsedWidth);

    // All boxes are saved first: shrinking a master also shrinks what is composed into it.
    m_savedPlacements = placements();
    const double room = m_caption->collapsedsize();
    // This walks a copy, since placing a sprite can run code that alters the saved list. A sprite
    // 120 by 60 in a room of 30 gets the factor 0.25 and becomes 30 by 15 at the column's left
    // edge, with its top unchanged; one that already fits keeps its size.
    for (const auto& [sprite, box] : std::vector(m_savedPlacements)) {
        if (!sprite)
            continue;
        const double factor = box.width() > room ? room / box.width() : 1;
        const double left = Utils::convert(this, sprite->parent(), QPointF()).x();
        placeSprite(*sprite, {QPointF(left, box.top()), box.size() * factor});
    }
    container()->resizeColumn(this, {.to = room, .onEnd = [this] { cover(); }});
}

void DiagramColumn::cover()
{
    // An expand during the animation clears the flag, and the callback that arrives afterwards
    // then does nothing.
    if (!std::exchange(m_collapsing, false) || !expandable())
        return;
    m_covered = true;
    drawCover();
    for (DiagramSprite* sprite : m_sprites.members()) {
        if (!liesInCollapsedBand(*sprite))
            hide(sprite);
    }
}

void DiagramColumn::refreshCover()
{
    if (m_covered)
        invalidateDisplayList();
}

void DiagramColumn::drawCover()
{
    graphics().clear();
    if (!m_covered || !container() || !view())
        return;
    // The strip starts below the column's own caption and runs to the bottom of the container. In
    // the first column it starts one unit further in.
    const QRectF strip(isFirstColumn() ? 1 : 0, defaultHeight(), m_collapsedWidth,
                       container()->height() - defaultHeight());
    // The overlay lies above the lanes, whose captions must stay in sight and within reach. A collapsed caption is an
    // opaque bar, and is left open whole; an upright one is drawn over the lane's content, and only its buttons are,
    // so that the content squeezed into this column stays covered.
    std::vector<QRectF> openings;
    const auto open = [&](const runtime::DisplayObject* part,
                          std::initializer_list<const components::UIComponent*> bands) {
        if (!part || !part->isShown())
            return;
        // Each opening is cut down to the strip and to the bands that hold the caption, so a part
        // that reaches outside its lane or panel opens nothing there.
        QRectF shown = part->getBounds(this) & strip;
        for (const components::UIComponent* band : bands)
            shown &= Utils::convert(band, this, QRectF(0, 0, band->width(), band->height()));
        if (!shown.isEmpty())
            openings.push_back(shown);
    };
    const auto openCaption = [&](const BandCaption* caption,
                                 std::initializer_list<const components::UIComponent*> bands) {
        using Button = DiagramCaption::Button;
        if (!caption || !caption->isShown())
            return;
        if (caption->collapsed()) {
            open(caption, bands);
            return;
        }
        // Buttons do not exist until their caption has been drawn; `open` passes over the null
        // ones.
        for (const auto which : {Button::Add, Button::Close, Button::Collapse, Button::Expand})
            open(caption->button(which), bands);
    };
    if (const DiagramPanelsContainer* panels = view()->panels()) {
        for (const DiagramPanel* panel : panels->getPanels()) {
            openCaption(panel->caption(), {panel});
            for (const DiagramLane* lane : panel->getLanes())
                openCaption(lane->caption(), {lane, panel});
        }
    }

    // The strip is cut into rows at the openings' edges, and each row into the pieces between its openings.
    std::vector<double> edges{strip.top(), strip.bottom()};
    for (const QRectF& opening : openings)
        append(edges, std::vector{opening.top(), opening.bottom()});
    std::ranges::sort(edges);
    graphics().beginFill(container()->printcolor());
    // For a strip 30 wide from 20 to 220 and an opening from 5 to 15 across and 100 to 130 down,
    // the rows are 20 to 100, 100 to 130 and 130 to 220. The first and last are filled whole, the
    // middle one from 0 to 5 and from 15 to 30.
    for (std::size_t row = 0; row + 1 < edges.size(); ++row) {
        const double top = edges[row];
        const double bottom = edges[row + 1];
        // Openings that share an edge give equal neighbours in the sorted list, and so an empty
        // row.
        if (bottom <= top)
            continue;
        std::vector<std::pair<double, double>> gaps;
        for (const QRectF& opening : openings) {
            // Every opening's top and bottom are among the cuts, so an opening spans a row
            // completely or misses it; none covers a row in part.
            if (opening.top() <= top && opening.bottom() >= bottom)
                gaps.emplace_back(opening.left(), opening.right());
        }
        std::ranges::sort(gaps);
        double left = strip.left();
        for (const auto& [from, to] : gaps) {
            if (from > left)
                graphics().drawRect(left, top, from - left, bottom - top);
            // The maximum keeps the position from going back when a gap lies inside or overlaps an
            // earlier one.
            left = std::max(left, to);
        }
        if (left < strip.right())
            graphics().drawRect(left, top, strip.right() - left, bottom - top);
    }
    graphics().endFill();
}

void DiagramColumn::expand()
{
    if (!expandable())
        return;
    const auto pinned = pin();
    // Clearing both flags before anything moves disarms a pending `cover()` and keeps a redraw
    // from painting the strip again.
    m_collapsing = false;
    m_covered = false;
    graphics().clear();
    showHidden();
    // Sprites that have been destroyed or have left for another column since the collapse are
    // skipped; their saved boxes no longer apply.
    for (const auto& [sprite, box] : std::exchange(m_savedPlacements, {})) {
        if (sprite && m_sprites.contains(sprite))
            placeSprite(*sprite, box);
    }
    // A column that was read or dragged down to this width has none to go back to.
    const double target = m_expandedWidth > m_caption->collapsedsize() ? m_expandedWidth : defaultWidth();
    container()->resizeColumn(this, {.to = target});
}

void DiagramColumn::close()
{
    const auto pinned = pin();
    if (!container() || container()->numColumns() <= 1 || !view()->canCloseColumn(this))
        return;
    // The index is looked up when the animation ends, because columns may have been added or
    // removed while it ran.
    const auto remove = [this] {
        if (container())
            container()->removeColumn(columnIndex());
    };
    container()->resizeColumn(this, {.from = explicitOrMeasuredWidth(), .to = 0, .onEnd = remove});
}

void DiagramColumn::addSibling()
{
    if (!container() || !view())
        return;
    // With asynchronous creation the view only announces the wish, with the index to the right of
    // this column, and inserts nothing here.
    if (view()->asynccolumncreation())
        view()->notifyColumnCreationRequest(this, columnIndex() + 1);
    else
        view()->insertColumnAt(columnIndex() + 1);
}

// ---- The document ----

void DiagramColumn::fromXML(const data::XmlElement& xml)
{
    readIdentity(xml);
    // Initialising creates the caption that `setTitle()` needs and adds the move listener, so it
    // has to come before both the title and `disableListeners()`.
    initialize();
    if (xml.hasAttribute("title"))
        setTitle(xml.attribute("title"));
    clear();
    // The sprites of a stored drawing keep the places that they were stored with.
    disableListeners();
    // A missing width reads as NaN and leaves the present width in place.
    if (const double width = readLength(xml, "width"); !std::isnan(width))
        setWidth(width);
}

data::XmlElement DiagramColumn::toXML() const
{
    data::XmlElement xml = writeIdentity();
    xml.setAttribute("width", explicitOrMeasuredWidth());
    xml.setAttribute("height", height());
    if (!title().isEmpty())
        xml.setAttribute("title", title());
    return xml;
}

void DiagramColumn::appendToSVGDocument(svg::SVGSVGElement* root)
{
    // The line marks the column's left border, from below the caption to the bottom of the
    // drawing. The first column has no neighbour to be parted from.
    if (!isFirstColumn())
        SVGExport::appendLine(*root, exportOrigin(), {{0, height()}, {0, root->height()}}, m_caption->bordercolor(),
                              true);
    m_caption->appendToSVGDocument(root);
}

QPointF DiagramColumn::exportOrigin() const
{
    // The export leaves room for the lane and panel captions on the left, so the column moves
    // right by their width.
    return {x() + (view() ? view()->captionInsets().width() : 0), 0};
}

} // namespace dravlo::diagram
