/*
 * Keeps plain text or markup as one RichText and shows it in a box that can scroll. Setters that
 * affect the shape drop the layout, and layout() builds it again on demand, so box(), scroll() and
 * textOrigin() may each trigger that work. Pictures in markup are shown as they arrive, and clicks
 * on links become events. The TextEditor exists just while the field is selectable. m_html is
 * empty exactly while the content is plain text.
 */
#include "runtime/text/TextField.h"

#include "runtime/input/MouseEvent.h"
#include "runtime/net/Picture.h"
#include "runtime/text/TextEditor.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <map>
#include <utility>

namespace runtime {

/// The pictures of the markup by address, kept while the markup goes on naming them.
struct TextField::Pictures {
    struct Entry {
        Request request;
        QImage image;
    };
    std::map<QUrl, Entry> entries;
};

// m_format is declared before m_content, so it is already built when it is passed on.
TextField::TextField() : m_content(RichText::fromPlainText({}, m_format)) {}

// Defined here, where Pictures and TextEditor are complete types, as their unique_ptr members
// need.
TextField::~TextField() = default;

void TextField::setText(const QString& text)
{
    // Equal characters are not enough after markup, whose formats, links and pictures still have
    // to go.
    if (m_html.isEmpty() && text == m_content.text)
        return;
    m_html.clear();
    m_pictures.reset();
    m_content = RichText::fromPlainText(text, m_format);
    invalidateLayout();
}

void TextField::setHtmlText(const QString& html)
{
    if (html.isEmpty()) {
        setText(html);
    } else if (html != m_html) {
        m_html = html;
        readHtml();
    }
}

void TextField::setFormat(const TextFormat& format)
{
    if (format == m_format)
        return;
    m_format = format;
    if (m_html.isEmpty()) {
        // Plain text just swaps the look of its first span. Markup is read again, since its tags
        // build on the format.
        m_content.spans.front().format = format;
        invalidateLayout();
    } else {
        readHtml();
    }
}

void TextField::readHtml()
{
    m_content = RichText::fromHtml(m_html, m_format);
    if (std::any_of(m_content.spans.begin(), m_content.spans.end(), [](auto& span) { return !span.link.isEmpty(); })) {
        addEventListener(MouseEvent::CLICK, this, &TextField::onClick);
        addEventListener(MouseEvent::MOUSE_MOVE, this, &TextField::onMouseMove);
    }
    fetchPictures();
    showPictures();
}

// Carries over the entries whose addresses the new markup names too, so pictures that are there or
// on their way are not requested again. The other entries go with `previous` at the end.
void TextField::fetchPictures()
{
    const auto previous = std::move(m_pictures);
    if (m_content.pictures.empty())
        return;
    m_pictures = std::make_unique<Pictures>();
    for (const RichText::Picture& picture : m_content.pictures) {
        if (m_pictures->entries.contains(picture.source))
            continue;
        Pictures::Entry& entry = m_pictures->entries[picture.source];
        if (previous)
            entry = std::move(previous->entries[picture.source]);
        if (!entry.image.isNull() || entry.request.isPending())
            continue;
        // The address is captured by value because m_content may be replaced before the picture
        // comes. The callback looks its entry up anew, so it also finds one that has moved to a
        // newer Pictures.
        entry.request = loadPicture(picture.source.toString(QUrl::FullyEncoded),
                                    [this, source = picture.source](const Picture& loaded) {
                                        m_pictures->entries[source].image = loaded.image;
                                        showPictures();
                                        dispatchEvent(Event(Event::RESIZE));
                                    });
    }
}

void TextField::showPictures()
{
    // m_pictures is null when the markup has no pictures, and then this loop does not run.
    for (RichText::Picture& picture : m_content.pictures)
        picture.image = m_pictures->entries[picture.source].image;
    invalidateLayout();
}

void TextField::invalidateLayout()
{
    m_layout.reset();
    invalidateContent();
}

template <class T>
void TextField::change(T& member, const T& value)
{
    if (member == value)
        return;
    member = value;
    invalidateLayout();
}

void TextField::setWordWrap(bool wordWrap)
{
    change(m_wordWrap, wordWrap);
}

void TextField::setMultiline(bool multiline)
{
    change(m_multiline, multiline);
}

void TextField::setAutoSize(AutoSize autoSize)
{
    change(m_autoSize, autoSize);
}

void TextField::setSize(QSizeF size)
{
    // Negative, infinite and NaN sides become 0: {-5, 40} is kept as {0, 40}.
    const auto usable = [](double side) { return std::isfinite(side) && side > 0 ? side : 0; };
    change(m_size, QSizeF(usable(size.width()), usable(size.height())));
}

void TextField::setBackgroundColor(std::optional<Rgb> color)
{
    if (std::exchange(m_backgroundColor, color) != color)
        invalidateContent();
}

void TextField::setBorderColor(std::optional<Rgb> color)
{
    if (std::exchange(m_borderColor, color) != color)
        invalidateContent();
}

QRectF TextField::box() const
{
    if (m_autoSize == AutoSize::None)
        return {QPointF(), m_size};
    // With a size of 100 and text 56 wide, the box is 60 wide and 40 are spare, so it starts at 40
    // for Right and at 20 for Center. Wider text makes the spare negative, and the box reaches
    // left of the origin.
    const double width = m_wordWrap ? m_size.width() : textWidth() + 2 * GUTTER;
    const double spare = m_size.width() - width;
    const double left = m_autoSize == AutoSize::Right ? spare : m_autoSize == AutoSize::Center ? spare / 2 : 0;
    return {left, 0, width, textHeight() + 2 * GUTTER};
}

const TextLayout& TextField::layout() const
{
    if (!m_layout) {
        TextLayoutOptions options{.wordWrap = m_wordWrap, .singleLine = !m_multiline, .withCarets = selectable()};
        // m_size is used rather than box(), which may measure this layout and would then recurse.
        // A box that follows unwrapped text leaves the width at its default.
        if (m_wordWrap || m_autoSize == AutoSize::None)
            options.width = m_size.width() - 2 * GUTTER;
        m_layout.emplace(m_content, options);
    }
    return *m_layout;
}

QPointF TextField::textOrigin() const
{
    return box().topLeft() + QPointF(GUTTER, GUTTER) - scroll();
}

QString TextField::linkAt(QPointF point) const
{
    return box().contains(point) ? layout().linkAt(point - textOrigin()) : QString();
}

QPointF TextField::scroll() const
{
    const QPointF limit = maxScroll();
    // The text may have shrunk since setScroll(): a stored 80 with a limit of 30 reads as 30.
    return {std::min(m_scroll.x(), limit.x()), std::min(m_scroll.y(), limit.y())};
}

void TextField::setScroll(QPointF scroll)
{
    m_scroll = {scroll.x() > 0 ? scroll.x() : 0, scroll.y() > 0 ? scroll.y() : 0};
    m_scroll = this->scroll();
    invalidateContent();
}

QPointF TextField::maxScroll() const
{
    const QSizeF excess = layout().size() + QSizeF(2 * GUTTER, 2 * GUTTER) - box().size();
    return {std::max(0.0, excess.width()), std::max(0.0, excess.height())};
}

void TextField::setSelectable(bool selectable)
{
    // Returning early keeps the present editor and its selection when setEditable(true) is called
    // on a selectable field.
    if (selectable == this->selectable())
        return;
    m_editor = selectable ? std::make_unique<TextEditor>(*this) : nullptr;
    m_editable = m_editable && selectable;
    setFocusable(selectable);
    setCursor(selectable ? std::optional(Qt::IBeamCursor) : std::nullopt);
    // Caret places are computed only for selectable fields, so the layout has to be made again.
    invalidateLayout();
}

void TextField::setEditable(bool editable)
{
    if (editable)
        setSelectable(true);
    m_editable = editable;
    invalidateContent();
}

void TextField::setSelection(int begin, int end)
{
    // `begin` becomes the anchor and may be the larger: (7, 3) puts the caret at 3, and the two
    // index getters give 3 and 7.
    if (m_editor)
        m_editor->select(begin, end);
}

int TextField::selectionBeginIndex() const
{
    return m_editor ? m_editor->begin() : 0;
}

int TextField::selectionEndIndex() const
{
    return m_editor ? m_editor->end() : 0;
}

void TextField::onClick(MouseEvent& event)
{
    if (QString link = linkAt(globalToLocal(event.stagePosition)); !link.isEmpty())
        dispatchEvent(TextLinkEvent(std::move(link)));
}

void TextField::onMouseMove(MouseEvent& event)
{
    if (!linkAt(globalToLocal(event.stagePosition)).isEmpty())
        setCursor(Qt::PointingHandCursor);
    else
        setCursor(selectable() ? std::optional(Qt::IBeamCursor) : std::nullopt);
}

void TextField::paintContent(QPainter& painter) const
{
    const QRectF area = box();
    if (m_backgroundColor)
        painter.fillRect(area, toColor(*m_backgroundColor));
    if (m_borderColor) {
        painter.setPen(QPen(toColor(*m_borderColor), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(inflated(area, -0.5));
    }

    // Clipping is dear, and most fields show all of their text.
    if (!maxScroll().isNull())
        painter.setClipRect(area, Qt::IntersectClip);
    // From here on (0, 0) is the layout's origin, so the clip had to be set before. The editor
    // paints first to keep its highlight under the glyphs.
    painter.translate(textOrigin());
    if (m_editor)
        m_editor->paint(painter);
    layout().paint(painter);
}

std::size_t TextField::contentFingerprint() const
{
    // The caret, the selection and the images are not part of the hash below, so such fields leave
    // the answer to Sprite.
    if (m_editor || m_pictures)
        return Sprite::contentFingerprint();
    const QRectF area = box();
    // Lies outside 0xRRGGBB, so having no colour differs from white.
    constexpr Rgb NONE = 0xFFFFFFFF;
    return qHashMulti(0, m_html, text(), m_format.font, m_format.size, m_format.color, m_format.bold, m_format.italic,
                      m_format.underline, int(m_format.align), m_format.letterSpacing, m_wordWrap, m_multiline,
                      area.x(), area.width(), area.height(), m_scroll.x(), m_scroll.y(),
                      m_backgroundColor.value_or(NONE), m_borderColor.value_or(NONE));
}

} // namespace runtime
