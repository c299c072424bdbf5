#pragma once

#include "components/UIComponent.h"
#include "diagram/view/ISVGExportable.h"

namespace runtime {
class TextField;
}

namespace dravlo::diagram {

class CaptionButton;
class DiagramView;
class ICaptionOwner;

/// The title bar of a lane, panel or column, which is its parent: a title and the buttons add, close, collapse and
/// expand. A double click on it is announced on the view.
///
/// Title and buttons are made when the caption is first drawn, so a view that never shows captions has none.
class DiagramCaption : public components::UIComponent, public ISVGExportable {
public:
    enum class Button { Add, Close, Collapse, Expand };

    DiagramView* view() const { return m_view.get(); }
    /// Whether the owner is no larger than `collapsedsize`.
    virtual bool collapsed() const = 0;

    const QString& title() const { return m_title; }
    void setTitle(const QString& title);
    /// The thickness of the owner when it is collapsed.
    double collapsedsize() const { return m_collapsedSize; }
    void setCollapsedsize(double size);
    double expandedsize() const { return m_expandedSize; }
    void setExpandedsize(double size);
    /// The colour of the exported title. The one on the screen keeps the colour that it was first drawn in.
    runtime::Rgb fontcolor() const { return m_format.color; }
    void setFontcolor(runtime::Rgb color);
    runtime::Rgb bordercolor() const { return m_borderColor; }
    double borderwidth() const { return m_borderWidth; }

    /// Null until the caption has been drawn.
    CaptionButton* button(Button which) const { return m_buttons[static_cast<std::size_t>(which)].get(); }
    /// Has the caption measured and drawn again, after its owner has changed.
    void refresh();
    void setVisible(bool visible) override;

protected:
    /// `kind` is "lane", "panel" or "column", the word that the caption's styles begin with.
    DiagramCaption(DiagramView* view, QString kind, runtime::TextFormat format, std::string_view doubleClickType);

    /// Draws the bar and places the label and the buttons. It is called only while there is an owner.
    virtual void draw() = 0;
    /// Whether a click on the button goes no further than the button.
    virtual bool swallowsClick(Button /*which*/) const { return false; }

    /// The view's style "<kind>Caption<name>".
    QString styleKey(const QString& name) const { return m_kind + "Caption" + name; }
    runtime::TextField& label() const { return *m_label; }
    const runtime::TextFormat& format() const { return m_format; }
    /// The size of the title, whether or not it has been drawn.
    QSizeF titleSize() const;
    /// Lets the caption take the pointer in an area where it shows nothing.
    void drawHitArea(const QRectF& area);

    void init() override;
    void updateDisplayList(double width, double height) final;

private:
    ICaptionOwner* owner() const;
    void createControls();
    void showAllowedButtons(const ICaptionOwner& owner);

    runtime::Weak<DiagramView> m_view;
    QString m_kind;
    std::string_view m_doubleClickType;
    QString m_title;
    runtime::TextFormat m_format;
    double m_collapsedSize;
    double m_expandedSize;
    double m_borderWidth;
    runtime::Rgb m_borderColor;

    std::shared_ptr<runtime::TextField> m_label;
    std::array<std::shared_ptr<CaptionButton>, 4> m_buttons;
};

} // namespace dravlo::diagram
