/*
 * Turns the pointer and key events of one text field into a caret and a selection, and paints
 * both. A selection is two indexes, an anchor that stays and a caret that moves; begin() and end()
 * put them in order. Clicks, drags and caret keys go to select(), while typing, pasting and
 * deleting go to replaceSelection(), which gives the field its new text and then calls select().
 */
#include "runtime/text/TextEditor.h"

#include "runtime/display/Stage.h"
#include "runtime/input/KeyboardEvent.h"
#include "runtime/input/MouseEvent.h"
#include "runtime/text/TextField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace runtime {
namespace {

constexpr double BLINK_INTERVAL = 530;
constexpr Rgb SELECTION_COLOR = 0x3C8CE6;
constexpr double SELECTION_ALPHA = 0.35;

} // namespace

TextEditor::TextEditor(TextField& field) : m_field(field)
{
    field.addEventListener(MouseEvent::MOUSE_DOWN, this, &TextEditor::onMouseDown);
    field.addEventListener(KeyboardEvent::KEY_DOWN, this, &TextEditor::onKeyDown);
    field.addEventListener(Event::FOCUS_IN, this, &TextEditor::restartBlinking);
    field.addEventListener(Event::FOCUS_OUT, this, [this] {
        m_blink.stop();
        m_field.invalidateContent();
    });
}

// The program may shorten the text at any time, so the ends are clamped whenever they are read.
int TextEditor::anchor() const
{
    return std::clamp(m_anchor, 0, int(m_field.text().size()));
}

int TextEditor::caret() const
{
    return std::clamp(m_caret, 0, int(m_field.text().size()));
}

int TextEditor::begin() const
{
    return std::min(anchor(), caret());
}

int TextEditor::end() const
{
    return std::max(anchor(), caret());
}

void TextEditor::select(int anchor, int caret)
{
    m_anchor = anchor;
    m_caret = caret;

    // Scrolls no further than needed. With room for 96 pixels and a scroll of 0, a caret at x =
    // 150 gives max(0, 54) = 54; a later caret at x = 20 gives min(54, 20) = 20.
    const QRectF place = m_field.layout().caretRect(caret);
    const QSizeF room = inflated(m_field.box(), -TextField::GUTTER).size();
    const QPointF scroll = m_field.scroll();
    m_field.setScroll({std::min(std::max(scroll.x(), place.right() - room.width()), place.left()),
                       std::min(std::max(scroll.y(), place.bottom() - room.height()), place.top())});
    restartBlinking();
}

// The caret is lit at once, so it can be seen while it moves. The repaint precedes the return
// because a field that is only selectable has a selection to show too.
void TextEditor::restartBlinking()
{
    m_caretLit = true;
    m_field.invalidateContent();
    if (!m_field.editable() || !m_field.hasFocus())
        return;
    m_blink.start(BLINK_INTERVAL, [this] {
        m_caretLit = !m_caretLit;
        m_field.invalidateContent();
        if (!m_field.hasFocus())
            m_blink.stop();
    });
}

int TextEditor::caretUnder(const MouseEvent& event) const
{
    return m_field.layout().caretAt(m_field.globalToLocal(event.stagePosition) - m_field.textOrigin());
}

void TextEditor::onMouseDown(MouseEvent& event)
{
    const int index = caretUnder(event);
    select(event.shiftKey() ? anchor() : index, index);

    Stage* stage = m_field.stage();
    if (!stage)
        return;
    // The stage is listened to so that the drag goes on outside the field. The release removes
    // both listeners from the captured stage, even if the field has left it by then.
    stage->addEventListener(MouseEvent::MOUSE_MOVE, this, &TextEditor::onDrag);
    stage->addEventListener(MouseEvent::MOUSE_UP, this, [this, stage] { stage->removeEventListeners(this); });
}

void TextEditor::onDrag(MouseEvent& event)
{
    select(anchor(), caretUnder(event));
}

void TextEditor::onKeyDown(KeyboardEvent& event)
{
    // Both together are how some keyboards type their third level.
    const bool isCommand = event.ctrlKey() && !event.altKey();
    if (const auto index = caretAfterKey(event))
        select(event.shiftKey() ? anchor() : *index, *index);
    else if (!(isCommand ? applyCommand(event.key) : applyTyping(event)))
        return;
    event.preventDefault();
}

std::optional<int> TextEditor::caretAfterKey(const KeyboardEvent& event) const
{
    constexpr double FAR = 1e7;
    const TextLayout& layout = m_field.layout();
    const QRectF place = layout.caretRect(caret());
    // With 3 to 8 selected, Left goes to 3 and Right to 8 instead of stepping.
    const bool collapses = begin() != end() && !event.shiftKey();
    switch (event.key) {
    case Qt::Key_Left:
        return collapses ? begin() : stepFromCaret(false);
    case Qt::Key_Right:
        return collapses ? end() : stepFromCaret(true);
    case Qt::Key_Home:
        return event.ctrlKey() ? 0 : layout.caretAt({-FAR, place.center().y()});
    case Qt::Key_End:
        return event.ctrlKey() ? int(m_field.text().size()) : layout.caretAt({FAR, place.center().y()});
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!m_field.multiline())
            return std::nullopt;
        // One pixel past the caret's line lands on its neighbour. On the first or last line
        // caretAt() stays on that line.
        return layout.caretAt({place.x(), event.key == Qt::Key_Up ? place.top() - 1 : place.bottom() + 1});
    default:
        return std::nullopt;
    }
}

int TextEditor::stepFromCaret(bool forward) const
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_field.text());
    finder.setPosition(caret());
    const qsizetype index = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    // The finder gives -1 when there is no further boundary, and the caret stays.
    return index < 0 ? caret() : int(index);
}

bool TextEditor::applyCommand(int key)
{
    QClipboard& clipboard = *QGuiApplication::clipboard();
    switch (key) {
    case Qt::Key_A:
        m_field.selectAll();
        return true;
    case Qt::Key_C:
    case Qt::Key_X:
        // An empty selection leaves the clipboard as it was. Cutting copies before it removes; in
        // a field that is not editable it only copies, since replaceSelection() returns early.
        if (begin() != end())
            clipboard.setText(m_field.text().mid(begin(), end() - begin()));
        if (key == Qt::Key_X)
            replaceSelection({});
        return true;
    case Qt::Key_V:
        replaceSelection(clipboard.text());
        return true;
    default:
        return false;
    }
}

bool TextEditor::applyTyping(const KeyboardEvent& event)
{
    if (!m_field.editable())
        return false;
    if (event.key == Qt::Key_Backspace || event.key == Qt::Key_Delete) {
        // With nothing selected, the anchor steps away to select one character: at caret 5 among
        // plain letters, Backspace takes 4 to 5 and Delete 5 to 6. At the text's edge the
        // selection stays empty and nothing is removed.
        if (begin() == end())
            m_anchor = stepFromCaret(event.key == Qt::Key_Delete);
        replaceSelection({});
    } else if ((event.key == Qt::Key_Return || event.key == Qt::Key_Enter) && m_field.multiline()) {
        replaceSelection("\n");
    } else if (!event.text.isEmpty() && event.text.front().category() != QChar::Other_Control) {
        replaceSelection(event.text);
    } else {
        return false;
    }
    return true;
}

void TextEditor::replaceSelection(QString text)
{
    if (!m_field.editable() || (text.isEmpty() && begin() == end()))
        return;
    // Only '\n' separates paragraphs, so "a\r\nb" becomes "a\nb", or "a b" in a field of one line.
    text.remove('\r');
    if (!m_field.multiline())
        text.replace('\n', ' ');

    // The start is kept because begin() is clamped to the new text after setText(). In "hello"
    // with 1 to 4 selected, typing X gives "hXo" and the caret goes to 2.
    const int start = begin();
    m_field.setText(QString(m_field.text()).replace(start, end() - start, text));
    select(start + int(text.size()), start + int(text.size()));
    m_field.dispatchEvent(Event(Event::CHANGE, true));
}

void TextEditor::paint(QPainter& painter) const
{
    if (!m_field.hasFocus())
        return;
    const TextLayout& layout = m_field.layout();
    if (begin() == end() && m_field.editable() && m_caretLit)
        painter.fillRect(layout.caretRect(caret()).adjusted(-0.5, 0, 0.5, 0), toColor(m_field.format().color));

    // With 3 to 8 selected and a wrap at 5, the first line is marked from 3 to its right edge and
    // the second from 5 to 8. caretRect() cannot give that right edge, as index 5 belongs to the
    // second line.
    for (const TextLine& line : layout.lines()) {
        const int lineEnd = line.start + line.length;
        const int from = std::max(begin(), line.start);
        if (from >= std::min(end(), lineEnd))
            continue;
        const double right = end() < lineEnd ? layout.caretRect(end()).x() : line.left + line.width;
        const QRectF marked(layout.caretRect(from).topLeft(), QPointF(right, line.top + line.height));
        painter.fillRect(marked.normalized(), toColor(SELECTION_COLOR, SELECTION_ALPHA));
    }
}

} // namespace runtime
