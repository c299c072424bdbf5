#pragma once

#include "runtime/Color.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextLayout.h"

namespace runtime {

class MouseEvent;
class TextEditor;

/// A click on a link in a TextField. It bubbles, and the field opens nothing by itself.
class TextLinkEvent final : public Event {
public:
    static constexpr std::string_view LINK = "link";

    explicit TextLinkEvent(QString link) : Event(LINK, true), link(std::move(link)) {}

    QString link;
};

/// A box of plain text or markup (see RichText) in the display tree, with a margin of GUTTER inside it. The text is
/// laid out when it is first measured or painted, so the order of the setters does not matter.
///
/// An editable field takes the focus and the keys, and dispatches a bubbling `Event::CHANGE` when the user has changed
/// its text.
class TextField : public Sprite {
public:
    static constexpr double GUTTER = 2;

    /// Which edge of the box stays when it takes the size of its text; with word wrap only the height follows.
    /// The node does not move: for Center and Right, box() starts left or right of its origin.
    enum class AutoSize { None, Left, Center, Right };

    TextField();
    ~TextField() override;

    /// The characters, without markup.
    const QString& text() const { return m_content.text; }
    void setText(const QString& text);
    /// The markup as it was given; empty after setText().
    const QString& htmlText() const { return m_html; }
    /// Pictures in the markup are fetched, over http(s) only; `Event::RESIZE` follows the arrival of each.
    void setHtmlText(const QString& html);

    /// The look of plain text, and the body style of markup.
    const TextFormat& format() const { return m_format; }
    void setFormat(const TextFormat& format);

    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wordWrap);
    /// True at first. Otherwise line breaks are shown as spaces, and Enter types nothing.
    bool multiline() const { return m_multiline; }
    void setMultiline(bool multiline);

    // ---- The box, in the field's own coordinates: 100 by 100 at first. Sizing it never scales. ----

    AutoSize autoSize() const { return m_autoSize; }
    void setAutoSize(AutoSize autoSize);
    QRectF box() const;
    double width() const override { return box().width(); }
    double height() const override { return box().height(); }
    void setWidth(double width) override { setSize({width, m_size.height()}); }
    void setHeight(double height) override { setSize({m_size.width(), height}); }
    void setSize(QSizeF size);

    std::optional<Rgb> backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::optional<Rgb> color);
    std::optional<Rgb> borderColor() const { return m_borderColor; }
    void setBorderColor(std::optional<Rgb> color);

    // ---- Metrics ----

    /// The lines and their metrics; its (0, 0) lies at textOrigin().
    const TextLayout& layout() const;
    QPointF textOrigin() const;
    double textWidth() const { return layout().width(); }
    double textHeight() const { return layout().height(); }
    /// The target of the link at a point in the field's coordinates; empty if there is none.
    QString linkAt(QPointF point) const;

    /// How far the text has moved left and up, in pixels, from (0, 0) to maxScroll().
    QPointF scroll() const;
    void setScroll(QPointF scroll);
    QPointF maxScroll() const;

    // ---- Selection and input; both are off at first ----

    bool selectable() const { return m_editor != nullptr; }
    void setSelectable(bool selectable);
    bool editable() const { return m_editable; }
    /// An editable field is selectable too. Editing turns markup into plain text.
    void setEditable(bool editable);

    /// Indexes into text(); the caret stands at `end`. Only a selectable field keeps a selection.
    void setSelection(int begin, int end);
    void selectAll() { setSelection(0, int(text().size())); }
    int selectionBeginIndex() const;
    int selectionEndIndex() const;

protected:
    Bounds contentBounds() const override { return box(); }
    void paintContent(QPainter& painter) const override;
    std::size_t contentFingerprint() const override;

private:
    friend class TextEditor;
    struct Pictures;

    template <class T>
    void change(T& member, const T& value);
    void readHtml();
    void fetchPictures();
    void showPictures();
    void invalidateLayout();
    void onClick(MouseEvent& event);
    void onMouseMove(MouseEvent& event);

    QString m_html;
    TextFormat m_format;
    RichText m_content;
    mutable std::optional<TextLayout> m_layout;
    std::unique_ptr<Pictures> m_pictures;
    std::unique_ptr<TextEditor> m_editor;

    QSizeF m_size{100, 100};
    QPointF m_scroll;
    std::optional<Rgb> m_backgroundColor;
    std::optional<Rgb> m_borderColor;
    AutoSize m_autoSize = AutoSize::None;
    bool m_wordWrap = false;
    bool m_multiline = true;
    bool m_editable = false;
};

} // namespace runtime
