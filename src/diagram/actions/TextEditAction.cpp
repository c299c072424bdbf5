/*
 * Lays an editable field over a symbol's SVG text and writes the result back through the view.
 * execute finds the text element, remembers its text, opens the field and empties the element.
 * When the field loses focus, terminate(true) closes it and has commit ask the view, set the text
 * and notify. A terminate without success puts the remembered text back instead.
 */
#include "diagram/actions/TextEditAction.h"

#include "diagram/layers/DiagramLayer.h"
#include "diagram/library/SVGAsset.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramView.h"
#include "runtime/display/Stage.h"
#include "runtime/input/KeyboardEvent.h"
#include "runtime/input/MouseEvent.h"
#include "runtime/text/TextField.h"
#include "svg/text/SVGTextElement.h"

namespace dravlo::diagram {

using runtime::Event;
using runtime::KeyboardEvent;
using runtime::TextField;

namespace {

// Only the exact words "bold", "italic" and "underline" switch a style on. A missing colour
// becomes 0, which is black, and a missing letter spacing becomes 0.
runtime::TextFormat formatOf(const svg::SVGTextElement& element)
{
    return {.font = element.fontFamily(),
            .size = element.fontSize(),
            .color = element.color().value_or(0),
            .bold = element.fontWeight() == "bold",
            .italic = element.fontStyle() == "italic",
            .underline = element.textDecoration() == "underline",
            .align = runtime::textAlignFromName(element.justify()),
            .letterSpacing = element.letterSpacing().value_or(0)};
}

// The field grows away from the side to which its text is aligned. Alignments other than Center
// and Right count as Left.
TextField::AutoSize autoSizeFor(runtime::TextAlign align)
{
    if (align == runtime::TextAlign::Center)
        return TextField::AutoSize::Center;
    return align == runtime::TextAlign::Right ? TextField::AutoSize::Right : TextField::AutoSize::Left;
}

} // namespace

bool TextEditAction::execute(DiagramObject* source, runtime::MouseEvent* event, const QStringList&)
{
    if (!ComplexAction::execute(source, event))
        return false;
    const auto* asset = event ? event->currentTargetAs<SVGAsset>() : nullptr;
    auto* element = asset ? asset->getElementByClass<svg::SVGTextElement>() : nullptr;
    // The base action has already begun by now, so a press that hits no editable text must abort
    // it and not merely answer false.
    if (!element || !element->svgcontainer()) {
        abort();
        return false;
    }

    // The select tool must not take this press, and the focus with it.
    event->stopPropagation();
    m_element = element;
    // The order counts: openField measures the element and fills the field from m_previousText.
    // The text is therefore saved before that call, and the element emptied after it, so that the
    // old text does not show beneath the field.
    m_previousText = element->text();
    openField();
    element->setText({});
    return true;
}

void TextEditAction::openField()
{
    // Measured in the coordinates of the UI layer, because the field becomes a child of that
    // layer.
    const QRectF box = m_element->svgcontainer()->getRect(view()->uilayer());
    m_field = view()->uilayer()->addChild(runtime::make<TextField>());
    m_field->setPosition(box.topLeft());
    m_field->setSize(box.size());
    m_field->setFormat(formatOf(*m_element));
    m_field->setWordWrap(m_element->wordWrap());
    m_field->setAutoSize(autoSizeFor(m_field->format().align));
    m_field->setEditable(true);
    m_field->setText(m_previousText);
    if (auto* stage = view()->stage())
        stage->setFocus(m_field.get());
    m_field->selectAll();

    m_field->addEventListener(Event::FOCUS_OUT, this, [this] { terminate(true); });
    m_field->addEventListener(Event::CHANGE, this, [](Event& change) { change.stopImmediatePropagation(); });
    m_field->addEventListener(KeyboardEvent::KEY_DOWN, this, [](Event& key) { key.stopPropagation(); });
    m_field->addEventListener(KeyboardEvent::KEY_UP, this, [](KeyboardEvent& key) {
        // Delete has removed a character, and must not go on to remove the selection.
        if (key.key == Qt::Key_Delete)
            key.stopPropagation();
    });
}

QString TextEditAction::closeField()
{
    const auto field = std::exchange(m_field, nullptr);
    // Must come before the focus moves or the field leaves its parent. Otherwise FOCUS_OUT would
    // call terminate(true) again from within this one.
    field->removeEventListeners(this);
    // When a press elsewhere has already taken the focus, it stays there.
    if (field->hasFocus())
        field->stage()->setFocus(view());
    field->removeFromParent();
    return field->text();
}

bool TextEditAction::commit(const QString& text)
{
    const auto owner = runtime::share(view());
    const auto element = m_element.lock();
    if (!owner || !element || !source())
        return false;

    const bool isCaption = dynamic_cast<DiagramAnnotation*>(source()) && source()->masterobject();
    const auto subject = runtime::share(isCaption ? source()->masterobject() : source());
    const QString shapeid = element->getStyleProperty(svg::StyleProperty::ShapeId).toString();
    // A refusal returns before the element is touched, and a notification goes out only once the
    // new text is in place.
    if (!owner->checkElementPropertyChange(subject.get(), property::text, text, shapeid))
        return false;
    element->setText(text);
    owner->notifyElementPropertyChange(subject.get(), property::text, text, shapeid);
    return true;
}

void TextEditAction::terminate(bool success)
{
    const auto pinned = pin();
    const QString typed = m_field ? closeField() : QString();
    // A refusal leaves m_element set, so that a terminate(false) after it can still restore the
    // old text.
    if (success && !commit(typed)) {
        abort();
        return;
    }
    if (svg::SVGTextElement* element = std::exchange(m_element, nullptr); element && !success)
        element->setText(m_previousText);
    ComplexAction::terminate(success);
}

} // namespace dravlo::diagram
