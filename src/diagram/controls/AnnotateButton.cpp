/*
 * Paints a small round-cornered button bearing a letter of three strokes, and repaints it in other
 * colours as the pointer enters, presses, releases and leaves. The listeners added by init go
 * through draw, which clears the old picture before it starts. The two static functions use none
 * of the button's state: one tells whether an object still needs a caption, the other creates,
 * selects or fills that caption.
 */
#include "diagram/controls/AnnotateButton.h"

#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramView.h"
#include "runtime/input/MouseEvent.h"

namespace dravlo::diagram {

using runtime::MouseEvent;

namespace {

constexpr runtime::Rgb white = 0xFFFFFF;
constexpr runtime::Rgb accent = 0x3B6FB6;
constexpr runtime::Rgb paleAccent = 0xDCE8F8;

} // namespace

void AnnotateButton::init()
{
    setCursor(Qt::PointingHandCursor);
    draw(white, accent);
    addEventListener(MouseEvent::ROLL_OUT, this, [this] { draw(white, accent); });
    addEventListener(MouseEvent::ROLL_OVER, this, [this] { draw(paleAccent, accent); });
    addEventListener(MouseEvent::MOUSE_UP, this, [this] { draw(paleAccent, accent); });
    addEventListener(MouseEvent::MOUSE_DOWN, this, [this](MouseEvent& event) {
        draw(accent, white);
        // The press is the button's alone: it neither drags the object nor grabs the line beneath.
        event.stopPropagation();
    });
}

void AnnotateButton::draw(runtime::Rgb background, runtime::Rgb letter)
{
    auto& pen = graphics();
    pen.clear();
    pen.lineStyle(1, accent);
    pen.beginFill(background);
    // A stroke is centred on its path, so the half-pixel inset keeps the outline inside the
    // button: a path from 0.5 to 15.5 with a line of 1 covers 0 to 16.
    pen.drawRoundRect(0.5, 0.5, size - 1, size - 1, 6, 6);
    pen.endFill();

    pen.lineStyle(1.6, letter);
    pen.moveTo(4.5, 12);
    pen.lineTo(8, 4);
    pen.lineTo(11.5, 12);
    pen.moveTo(6, 9.5);
    pen.lineTo(10, 9.5);
}

bool AnnotateButton::isWantedBy(const DiagramObject& object)
{
    return !object.annotation() || object.annotation()->text().isEmpty();
}

void AnnotateButton::annotate(DiagramObject& object)
{
    DiagramView* const view = object.view();
    // Held as a shared pointer because the caption is still used after deselectAll and setSelected
    // have run.
    const auto annotation = runtime::share(object.annotation());
    if (!view)
        return;
    if (!annotation) {
        view->createAnnotation(&object);
        return;
    }
    // This has to come before setSelected, or it would undo the new selection.
    view->deselectAll();
    annotation->setSelected(true);
    if (annotation->text().isEmpty())
        annotation->setText("annotation");
}

} // namespace dravlo::diagram
