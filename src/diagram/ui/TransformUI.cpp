/*
 * Puts knobs on the points of a symbol's editable paths and lets a drag reshape the path. draw()
 * finds or builds a knob for each suitable command and ties it to its path and command index.
 * While a knob is dragged, only the path's data and drawing change. The release calls rebase(),
 * which moves the content back to its old top left corner and fits the symbol's boxes, the
 * object's position, the anchors and the selection frame to the new bounds.
 */
#include "diagram/ui/TransformUI.h"

#include "diagram/actions/TransformAction.h"
#include "diagram/library/SVGAsset.h"
#include "diagram/library/SelectorLook.h"
#include "diagram/ui/UIKnob.h"
#include "diagram/ui/Utils.h"
#include "diagram/view/DiagramSprite.h"
#include "diagram/view/ShapeModifications.h"
#include "runtime/input/MouseEvent.h"
#include "svg/path/PathData.h"
#include "svg/shape/SVGPathElement.h"

namespace dravlo::diagram {
namespace {

UIKnob::Look knobLook()
{
    const SelectorLook& look = SelectorLook::of(QStringLiteral(".select-ui-knob"));
    return {TransformUI::KNOBSIZE, look.fillColor(), look.fillOpacity(),
            look.lineColor(),      look.lineWidth(), look.lineOpacity()};
}

} // namespace

TransformUI::TransformUI(DiagramSprite* source) : DiagramObjectUI(source)
{
    setCursor(Qt::PointingHandCursor);
    setVisible(false);
}

DiagramSprite* TransformUI::sprite() const
{
    // The cast holds because the constructor takes nothing but a DiagramSprite.
    return static_cast<DiagramSprite*>(source());
}

void TransformUI::activate(bool on)
{
    m_wanted = on && source() && !source()->grouped();
    // A running drag keeps the knobs in sight even when the UI is switched off; finishDrag() then
    // applies m_wanted.
    setVisible(m_wanted || locked());
    if (m_wanted)
        draw();
}

void TransformUI::draw()
{
    if (!sprite() || !sprite()->sprite() || !sprite()->dragenabled())
        return;
    int pathIndex = 0;
    for (svg::SVGPathElement* path : sprite()->sprite()->getElementsByClass<svg::SVGPathElement>()) {
        if (SVGAsset::accepts(*path, TransformAction::ID))
            placeKnobs(*path, pathIndex);
        // Rejected paths count too, so a knob's key is the path's place among all paths of the
        // symbol.
        ++pathIndex;
    }
}

void TransformUI::placeKnobs(svg::SVGPathElement& path, int pathIndex)
{
    const svg::SVGPathCommandList& commands = std::as_const(path).commands();
    for (int index = 0; index < commands.size(); ++index) {
        const svg::SVGPathCommand::Params& numbers = commands[index].params();
        // Commands without a coordinate pair, such as a closing Z, get no knob.
        if (numbers.size() < 2)
            continue;
        UIKnob& knob = knobAt(pathIndex, index);
        knob.setPosition(Utils::convert(&path, this, QPointF(numbers[0], numbers[1])));
        knob.svgPathElement = &path;
        knob.reference = index;
    }
}

UIKnob& TransformUI::knobAt(int pathIndex, int commandIndex)
{
    // The press listener keeps a reference to this slot, so m_knobs must leave its entries in
    // place when others are added.
    std::shared_ptr<UIKnob>& knob = m_knobs[{pathIndex, commandIndex}];
    if (!knob) {
        knob = addChild(runtime::make<UIKnob>(knobLook()));
        knob->addEventListener(runtime::MouseEvent::MOUSE_DOWN, this, [this, &knob](runtime::MouseEvent& press) {
            // The drag is no swipe to whatever lies around the view.
            press.preventDefault();
            startDrag(*knob);
        });
    }
    return *knob;
}

void TransformUI::startDrag(UIKnob& knob)
{
    if (locked() || !sprite())
        return;
    // Measured before the path changes, as rebase() needs the old corner to compare with.
    m_boundsAtPress = symbolBounds();
    m_dragged = &knob;
    knob.dragStarted = true;
    m_drag.start(
        *this, [this](QPointF position) { dragTo(position); }, [this](QPointF) { finishDrag(); });
}

void TransformUI::dragTo(QPointF stagePosition)
{
    svg::SVGPathElement* path = m_dragged->svgPathElement;
    // Looked up at each move, so a drag whose path or command is gone changes nothing.
    svg::SVGPathCommand* command = path ? path->getCommandAt(m_dragged->reference) : nullptr;
    if (!command || !sprite())
        return;
    m_dragged->setPosition(globalToLocal(stagePosition));
    // The knob is placed in this UI's coordinates, but the command's numbers are in those of the
    // path.
    const QPointF point = path->globalToLocal(stagePosition);
    command->params()[0] = point.x();
    command->params()[1] = point.y();
    // The path may leave the symbol's box meanwhile. The clip is back with the symbol's next draw.
    sprite()->sprite()->setClipRect(std::nullopt);
    path->draw();
}

void TransformUI::finishDrag()
{
    const auto pinned = pin();
    UIKnob& knob = *std::exchange(m_dragged, nullptr);
    knob.dragStarted = false;
    if (knob.svgPathElement && sprite())
        rebase(*knob.svgPathElement);
    draw();
    setVisible(m_wanted);
}

QRectF TransformUI::symbolBounds() const
{
    // Each child is measured under its own matrix, which gives one box in the symbol's
    // coordinates. A symbol without bounds yields an empty one.
    runtime::Bounds bounds;
    for (const auto& part : sprite()->sprite()->children())
        runtime::unite(bounds, part->boundsUnder(part->matrix(), true));
    return bounds.value_or(QRectF());
}

// If a drag takes the left bound from 0 to -10, the offset is 10: the content moves right by 10
// and the object left by 10 times the scale, so the drawing stays where it was on the screen.
void TransformUI::rebase(svg::SVGPathElement& path)
{
    const auto owner = runtime::share(sprite());
    SVGAsset& symbol = *owner->sprite();
    // Taken before the viewport changes, as the anchors are placed by comparing the old box with
    // the new.
    const QRectF oldBox = owner->innerbox();
    const QRectF bounds = symbolBounds();
    const QPointF offset = m_boundsAtPress.topLeft() - bounds.topLeft();

    shift(path, offset);
    if (const auto* group = dynamic_cast<svg::SVGContainerElement*>(path.parent());
        group && !runtime::samePoint(offset, {})) {
        // The path's siblings move along, or the path would shift against them.
        for (svg::SVGElement* sibling : group->childElements()) {
            if (sibling != &path)
                shift(*sibling, offset);
        }
    }

    // Viewport and view box change together to keep the scale: bounds 110 wide at scale 2 give 220
    // and 110.
    symbol.viewport().setSize(bounds.width() * symbol.scaleX(), bounds.height() * symbol.scaleY());
    symbol.viewbox().setWidth(bounds.width());
    symbol.viewbox().setHeight(bounds.height());
    symbol.draw();
    symbol.restartSizing();
    owner->shapeModifications().recordViewport();

    owner->moveTo(owner->position() - QPointF(offset.x() * symbol.scaleX(), offset.y() * symbol.scaleY()));
    owner->initDelta();
    owner->updateAnchorsPlacement(owner->innerbox(), oldBox);
    owner->updateScope();
    if (DiagramObjectUI* frame = owner->ui())
        frame->fitToObject();
    owner->updateUI();
}

void TransformUI::shift(svg::SVGElement& part, QPointF offset)
{
    // A path has no x and y of its own, so its data is translated instead.
    if (auto* path = dynamic_cast<svg::SVGPathElement*>(&part)) {
        svg::transformPathData(path->commands(), QTransform::fromTranslate(offset.x(), offset.y()));
    } else {
        part.setX(part.x() + offset.x());
        part.setY(part.y() + offset.y());
    }
    sprite()->shapeModifications().record(part);
}

} // namespace dravlo::diagram
