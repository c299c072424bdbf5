/*
 * Puts an editable field on a plate whose edge colour shows the state of the input. The text lives
 * in the field, which init creates, so reading or setting it needs init to have run. The error
 * message is kept as the tool tip; a new message or a change of focus asks for a repaint.
 */
#include "components/controls/TextInput.h"

#include "components/controls/Look.h"
#include "runtime/text/TextField.h"

namespace components {

using runtime::TextField;

void placeLine(TextField& field, const runtime::TextFormat& format, const QRectF& box)
{
    // The format comes first, because the text height measured below depends on it.
    field.setFormat(format);
    field.setMultiline(false);
    const double height = field.textHeight() + 2 * TextField::GUTTER;
    field.setSize({std::max(0.0, box.width()), height});
    field.setPosition({box.left(), box.center().y() - height / 2});
}

void TextInput::init()
{
    m_field = addChild(runtime::make<TextField>());
    m_field->setMultiline(false);
    m_field->setEditable(true);
    for (const auto type : {runtime::Event::FOCUS_IN, runtime::Event::FOCUS_OUT})
        addEventListener(type, this, [this] { invalidateDisplayList(); });
}

const QString& TextInput::text() const
{
    return m_field->text();
}

void TextInput::setText(const QString& text)
{
    m_field->setText(text);
}

void TextInput::setErrorString(const QString& message)
{
    setToolTip(message);
    // The field covers the inside of the frame, so it carries the message too.
    m_field->setToolTip(message);
    invalidateDisplayList();
}

void TextInput::measure()
{
    constexpr double defaultWidth = 160;
    setMeasuredSize(defaultWidth, look::controlHeight);
}

void TextInput::updateDisplayList(double width, double height)
{
    constexpr double inset = 2;
    // An error outranks focus: a focused input with a message stays red.
    const runtime::Rgb edge = !errorString().isEmpty() ? look::error
                              : m_field->hasFocus()    ? look::accent
                                                       : look::border;
    graphics().clear();
    look::drawPlate(graphics(), {0, 0, width, height}, look::paper, edge);
    placeLine(*m_field, textFormat(), {inset, 0, width - 2 * inset, height});
}

} // namespace components
