/*
 * Draws the selection frame around its object, places the caption button and the link bar on it,
 * and turns a press on a knob into a resize. The frame is a position and a size in the parent's
 * coordinates: fitToObject() takes them from the object, a running resize takes them from the
 * pointer, and draw() lays out the rest from them. execute() starts the resize, resizeStep()
 * changes the frame alone, and finishResize() reports to the object through uiCompleted(). The
 * view hears of the start, the progress and the finish as events.
 */
#include "diagram/ui/DiagramSpriteUI.h"

#include "diagram/DiagramError.h"
#include "diagram/DiagramEvent.h"
#include "diagram/actions/ActionsManager.h"
#include "diagram/actions/DragLinkAction.h"
#include "diagram/controls/AnnotateButton.h"
#include "diagram/controls/GriddedButtonBar.h"
#include "diagram/controls/GriddedButtonEvent.h"
#include "diagram/controls/SVGIcon.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/library/SelectorLook.h"
#include "diagram/ui/Utils.h"
#include "diagram/view/DiagramObject.h"
#include "diagram/view/DiagramView.h"
#include "runtime/input/MouseEvent.h"

#include <array>

namespace dravlo::diagram {

using runtime::MouseEvent;

namespace {

using enum DiagramSpriteUI::Knob;

// 2 + 8 = 10 on every side, so an object of 100 by 50 gets a frame of 120 by 70.
constexpr double border = DiagramSpriteUI::MARGIN + DiagramSpriteUI::KNOBSIZE;
constexpr double outlineBandWidth = 3;

/// Where a knob sits on one axis of the frame; at the start or the end it moves that edge.
enum Side { Start, Middle, End };

struct KnobRule {
    Side horizontal;
    Side vertical;
    /// Which of the two follows the pointer when the proportions are kept.
    bool heightLeads;
};

/// By hit code.
constexpr std::array<KnobRule, 8> knobRules{{
    {Start, Start, true},
    {End, Start, false},
    {Middle, Start, true},
    {Start, End, false},
    {End, End, false},
    {Middle, End, true},
    {Start, Middle, false},
    {End, Middle, false},
}};

/// On a small frame the knobs overlap, and the first of these wins.
constexpr std::array knobOrder{HIT_LEFTTOP,     HIT_LEFTBOTTOM,  HIT_LEFTCENTER, HIT_RIGHTTOP,
                               HIT_RIGHTBOTTOM, HIT_RIGHTCENTER, HIT_CENTERTOP,  HIT_CENTERBOTTOM};

// MINSIZE is 21, one more than the two borders of 10. The inner box therefore keeps an extent of
// at least 1 and cannot turn inside out when the pointer crosses the opposite edge.
double atLeastMinimum(double extent)
{
    return std::max(DiagramSpriteUI::MINSIZE, extent);
}

// With edges at 0 and 100 and the pointer at 30, Start gives 70, End gives 30 and Middle stays at
// 100. A pointer at 95 would leave Start with 5, which is raised to 21.
double extentFor(Side side, double start, double end, double pointer)
{
    return side == Middle ? end - start : atLeastMinimum(side == Start ? end - pointer : pointer - start);
}

QRectF resized(const QRectF& box, const KnobRule& rule, QPointF pointer, std::optional<double> aspectRatio)
{
    double width = extentFor(rule.horizontal, box.left(), box.right(), pointer.x());
    double height = extentFor(rule.vertical, box.top(), box.bottom(), pointer.y());
    // The minimum wins over the proportions: at a ratio of 2, a leading width of 30 asks for a
    // height of 15 and gets 21.
    if (aspectRatio && rule.heightLeads)
        width = atLeastMinimum(height * *aspectRatio);
    else if (aspectRatio)
        height = atLeastMinimum(width / *aspectRatio);
    // The origin is derived from the limited extents, so the edge opposite the knob stays put even
    // at the minimum: a right edge at 100 and a width of 70 put the left one at 30. On a Middle
    // axis, what the ratio adds or takes goes to the right or the bottom.
    return {rule.horizontal == Start ? box.right() - width : box.left(),
            rule.vertical == Start ? box.bottom() - height : box.top(), width, height};
}

const SelectorLook& knobLook()
{
    return SelectorLook::of(QStringLiteral(".select-ui-knob"));
}

} // namespace

// Until the first fitToObject() this is the frame around an empty inner box.
DiagramSpriteUI::DiagramSpriteUI(DiagramObject* source) : DiagramObjectUI(source), m_size(2 * border, 2 * border)
{
    setCursor(Qt::PointingHandCursor);
}

QRectF DiagramSpriteUI::innerbox() const
{
    return runtime::inflated(outerbox(), -border);
}

void DiagramSpriteUI::setOuterbox(const QRectF& box)
{
    setPosition(box.topLeft());
    m_size = box.size();
}

void DiagramSpriteUI::fitToObject()
{
    // A redraw of the object in the middle of a resize must not take the frame back.
    if (!parent() || !source() || locked())
        return;
    // Only the corner is converted to the parent's coordinates; the size is used as the object's
    // inner box gives it.
    setOuterbox({Utils::convert(source(), parent(), QPointF(-border, -border)),
                 source()->innerbox().size() + QSizeF(2 * border, 2 * border)});
}

QRectF DiagramSpriteUI::knobRect(Knob knob) const
{
    // The values of Side serve as factors here, so their order matters: on a frame 100 wide the
    // offsets are 92 * 0 / 2 = 0, 92 * 1 / 2 = 46 and 92 * 2 / 2 = 92.
    const auto offset = [](Side side, double extent) { return (extent - KNOBSIZE) * static_cast<int>(side) / 2; };
    return {offset(knobRules[knob].horizontal, width()), offset(knobRules[knob].vertical, height()), KNOBSIZE,
            KNOBSIZE};
}

void DiagramSpriteUI::draw()
{
    // Wipes the strokes only; clear() would hide the button and the bar too.
    graphics().clear();
    if (!source())
        return;
    placeAnnotateButton();
    placeLinkBar();
    if (source()->resizeenabled())
        drawKnobs();
    else
        drawOutline();
}

void DiagramSpriteUI::update()
{
    // A frame that was shown for the pointer may be gone by now, and its bar must not come back alone.
    if (source() && (source()->selected() || source()->selectedByMouseOver()))
        placeLinkBar();
}

void DiagramSpriteUI::drawKnobs()
{
    for (const Knob knob : knobOrder) {
        knobLook().beginShape(graphics());
        graphics().drawRect(knobRect(knob));
        graphics().endFill();
    }
}

void DiagramSpriteUI::drawOutline()
{
    const SelectorLook& look = knobLook();
    const QRectF frame({}, m_size);
    // The band is centred 4 inside the edge, between a thin line on the edge and one 8 inside it.
    // The outline thus fills the strip that the knobs would take.
    graphics().lineStyle(outlineBandWidth, look.fillColor(), look.fillOpacity());
    graphics().drawRect(runtime::inflated(frame, -KNOBSIZE / 2));
    graphics().lineStyle(look.lineWidth(), look.lineColor(), look.lineOpacity());
    graphics().drawRect(frame);
    graphics().drawRect(runtime::inflated(frame, -KNOBSIZE));
}

void DiagramSpriteUI::clear()
{
    DiagramObjectUI::clear();
    // The controls are hidden, not removed, so that the next draw() can show them again without
    // building them.
    for (const auto& control : children())
        control->setVisible(false);
}

void DiagramSpriteUI::libraryStylesChanged(const SVGAssetLibraryEvent&)
{
    removeAllChildren();
    // The members hold shares of their own. Left set, they would keep the placing methods from
    // building new controls.
    m_annotateButton = nullptr;
    m_linkBar = nullptr;
    if (source())
        source()->updateUI();
}

void DiagramSpriteUI::activate(bool on)
{
    DiagramObjectUI::activate(on);
    activateLinkBar(on);
}

int DiagramSpriteUI::hitTest(QPointF point)
{
    // The bar comes before the knobs and takes the global point, while the knobs are tested in
    // local coordinates. The knob found is itself the code that execute() expects.
    if (m_linkBar && m_linkBar->visible() && m_linkBar->hitTestPoint(point, true))
        return DiagramHitType::LINKBAR;
    const QPointF local = globalToLocal(point);
    for (const Knob knob : knobOrder) {
        if (knobRect(knob).contains(local))
            return knob;
    }
    return DiagramHitType::NONE;
}

// ---- The annotate button and the link bar ----

bool DiagramSpriteUI::isEditable() const
{
    return view() && view()->dropenabled();
}

void DiagramSpriteUI::placeAnnotateButton()
{
    if (!isEditable() || !source()->allowannotation())
        return;
    if (!m_annotateButton) {
        m_annotateButton = addChild(runtime::make<AnnotateButton>());
        m_annotateButton->addEventListener(MouseEvent::CLICK, this, &DiagramSpriteUI::onAnnotateClick);
    }
    constexpr double side = AnnotateButton::size;
    // The button ends 8 short of the right edge, which leaves the corner to its knob.
    m_annotateButton->setPosition({width() - side - KNOBSIZE, height() - side});
    m_annotateButton->setVisible(AnnotateButton::isWantedBy(*source()) && side < innerwidth() && side < innerheight());
}

void DiagramSpriteUI::onAnnotateClick()
{
    // Keeps this UI in being until draw() has returned, whatever annotate() sets off.
    const auto pinned = pin();
    if (!source())
        return;
    AnnotateButton::annotate(*source());
    draw();
}

// Needs a source and a view; placeLinkBar() calls it last, after isEditable() has made sure of the
// view. A bar is built only once there are symbols, but an existing one also takes an empty list,
// and the result false then hides it.
bool DiagramSpriteUI::refreshLinkBar()
{
    // Without a model, nothing can change what may be linked.
    if (m_linkBar && !view()->model())
        return true;
    GriddedButtonBar::Data symbols = source()->getLinkableSpriteIDs();
    if (!m_linkBar && !symbols.empty()) {
        m_linkBar = addChild(runtime::make<GriddedButtonBar>());
        m_linkBar->setIcon([] { return runtime::make<SVGIcon>(); });
        m_linkBar->setActivated(m_linkBarActive);
        m_linkBar->addEventListener(GriddedButtonEvent::ICON_DRAG, this, &DiagramSpriteUI::onIconDrag);
    }
    if (m_linkBar)
        m_linkBar->setData(std::move(symbols));
    return m_linkBar && !m_linkBar->data().empty();
}

void DiagramSpriteUI::placeLinkBar()
{
    const bool shown = isEditable() && source()->allowoutputlinks() && source()->canShowLinkBar() && refreshLinkBar();
    if (m_linkBar)
        m_linkBar->setVisible(shown);
    if (!shown)
        return;

    // The bar sits above the frame and ends flush with the object's inner box: a frame 120 wide
    // and a bar 40 wide give x = 70. If that place lies above the lane's top, the bar goes below
    // the frame.
    QPointF corner(width() - m_linkBar->measuredWidth() - border, -m_linkBar->measuredHeight());
    if (const DiagramLane* lane = source()->lane(); lane && Utils::convert(this, lane, corner).y() < 0)
        corner.setY(height() + MARGIN);
    m_linkBar->setPosition(corner);
}

void DiagramSpriteUI::activateLinkBar(bool on)
{
    // Remembered for a bar that does not exist yet; refreshLinkBar() hands it on when it builds
    // one.
    m_linkBarActive = on;
    if (const auto bar = m_linkBar)
        bar->setActivated(on);
}

void DiagramSpriteUI::onIconDrag(const GriddedButtonEvent& event)
{
    if (view() && !event.selecteditem.isNull())
        view()->actionsmanager()->triggerAction(DragLinkAction::ID, source(), nullptr, {event.selecteditem});
}

// ---- Resizing ----

void DiagramSpriteUI::execute(int hit, MouseEvent*)
{
    if (!source() || !source()->resizeenabled())
        return;
    // The code becomes an index into knobRules, so it is checked first. An object that cannot be
    // resized has returned by now, whatever the code.
    if (hit < 0 || hit >= std::ssize(knobRules))
        throw DiagramError(DiagramError::INTERNAL);
    if (!stage())
        return;
    // The ratio is taken once, at the press. Read from the changing frame, it would be lost as
    // soon as the minimum had bent the proportions.
    const auto step = [this, knob = static_cast<Knob>(hit), aspectRatio = width() / height()](MouseEvent& move) {
        resizeStep(move, knob, aspectRatio);
    };
    m_resize.follow(*this, step, [this](MouseEvent&) { finishResize(); });
    announce(DiagramEvent::ELEMENT_RESIZE_STARTED);
}

void DiagramSpriteUI::resizeStep(const MouseEvent& event, Knob knob, double aspectRatio)
{
    if (!parent())
        return;
    const bool keepsProportions = event.shiftKey() && aspectRatio > 0;
    // Each step starts from the frame of the step before. With a middle knob, the extent that
    // Shift gave the other axis therefore stays when Shift is let go.
    setOuterbox(resized(outerbox(), knobRules[knob], parent()->globalToLocal(event.stagePosition),
                        keepsProportions ? std::optional(aspectRatio) : std::nullopt));
    draw();
    announce(DiagramEvent::ELEMENT_RESIZE_PROGRESS);
}

void DiagramSpriteUI::finishResize()
{
    const auto pinned = pin();
    // The object is told before the finish is announced, and is not told at all if the frame has
    // left the tree.
    if (source() && parent())
        source()->uiCompleted();
    announce(DiagramEvent::ELEMENT_RESIZE_FINISHED);
}

void DiagramSpriteUI::announce(std::string_view type)
{
    // The share keeps the object alive while listeners run. Without an object or a view, nothing
    // is sent.
    if (const auto object = runtime::share(source()); object && view())
        view()->dispatchEvent(DiagramEvent(type, object.get()));
}

} // namespace dravlo::diagram
