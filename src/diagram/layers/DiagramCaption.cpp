/*
 * Builds a title bar lazily and keeps it in step with its owner. Setters store a value and call
 * `refresh()`, and the next display update creates the label and buttons if needed, decides which
 * buttons may show, and leaves the rest to the subclass's `draw()`. Clicks go back to the owner,
 * which is looked up anew through the parent each time.
 */
#include "diagram/layers/DiagramCaption.h"

#include "diagram/DiagramEvent.h"
#include "diagram/controls/CaptionButton.h"
#include "diagram/controls/CaptionPictures.h"
#include "diagram/layers/ICaptionOwner.h"
#include "diagram/view/DiagramView.h"
#include "runtime/input/MouseEvent.h"
#include "runtime/text/TextField.h"

namespace dravlo::diagram {

using runtime::MouseEvent;

namespace {

struct ButtonRole {
    DiagramCaption::Button button;
    const char* skin;
    void (ICaptionOwner::*operation)();
};

// Buttons are stored under their enum value, not their place in this table, so the rows may stand
// in any order.
constexpr ButtonRole buttonRoles[] = {
    {DiagramCaption::Button::Add, "AddSkin", &ICaptionOwner::addSibling},
    {DiagramCaption::Button::Close, "CloseSkin", &ICaptionOwner::close},
    {DiagramCaption::Button::Collapse, "CollapseSkin", &ICaptionOwner::collapse},
    {DiagramCaption::Button::Expand, "ExpandSkin", &ICaptionOwner::expand},
};

} // namespace

// `styleKey()` reads `m_kind`, so that member must stay declared before the sizes. Border styles
// leave out the word "Caption": a lane reads "laneCaptionCollapsedSize" but "laneBorderWidth".
DiagramCaption::DiagramCaption(DiagramView* view, QString kind, runtime::TextFormat format,
                               std::string_view doubleClickType)
    : m_view(view), m_kind(std::move(kind)), m_doubleClickType(doubleClickType), m_format(std::move(format)),
      m_collapsedSize(view->styleNumber(styleKey("CollapsedSize"))),
      m_expandedSize(view->styleNumber(styleKey("ExpandedSize"))),
      m_borderWidth(view->styleNumber(m_kind + "BorderWidth")), m_borderColor(view->styleColor(m_kind + "BorderColor"))
{
    m_format.size = view->styleNumber(styleKey("FontSize"));
    m_format.color = view->styleColor(styleKey("FontColor"));
}

void DiagramCaption::init()
{
    setCursor(Qt::PointingHandCursor);
    setDoubleClickEnabled(true);
    addEventListener(MouseEvent::DOUBLE_CLICK, this, [this] {
        if (const auto pinnedOwner = runtime::share(parent()); pinnedOwner && view())
            view()->dispatchEvent(DiagramEvent(m_doubleClickType, dynamic_cast<IDiagramElement*>(parent())));
    });
}

void DiagramCaption::setTitle(const QString& title)
{
    m_title = title;
    refresh();
}

void DiagramCaption::setCollapsedsize(double size)
{
    m_collapsedSize = size;
    refresh();
}

void DiagramCaption::setExpandedsize(double size)
{
    m_expandedSize = size;
    refresh();
}

void DiagramCaption::setFontcolor(runtime::Rgb color)
{
    m_format.color = color;
    refresh();
}

void DiagramCaption::setVisible(bool visible)
{
    // A hidden caption skips its display update, so title or size changes made meanwhile are drawn
    // only through the refresh that follows here.
    UIComponent::setVisible(visible);
    refresh();
}

void DiagramCaption::refresh()
{
    invalidateSize();
    invalidateDisplayList();
}

ICaptionOwner* DiagramCaption::owner() const
{
    return dynamic_cast<ICaptionOwner*>(parent());
}

QSizeF DiagramCaption::titleSize() const
{
    const auto layout = runtime::TextLayout::plain(m_title, m_format, {.singleLine = true});
    return {layout.width(), layout.height()};
}

void DiagramCaption::drawHitArea(const QRectF& area)
{
    graphics().noLine();
    graphics().beginFill(0, 0);
    graphics().drawRect(area);
    graphics().endFill();
}

void DiagramCaption::updateDisplayList(double /*width*/, double /*height*/)
{
    if (!visible() || !owner() || !view())
        return;
    if (!m_label)
        createControls();
    showAllowedButtons(*owner());
    m_label->setText(m_title);
    graphics().clear();
    draw();
}

void DiagramCaption::createControls()
{
    m_label = addChild(runtime::make<runtime::TextField>());
    m_label->setFormat(m_format);
    // A label that took the mouse would become the target of a press, and `CaptionDrag` would take
    // that for a press on a button and refuse to drag.
    m_label->setMouseEnabled(false);
    m_label->setMultiline(false);
    m_label->setAutoSize(runtime::TextField::AutoSize::Left);

    for (const ButtonRole& role : buttonRoles) {
        const auto picture = CaptionPictures::button(view()->styleText(styleKey(role.skin)));
        const auto created = addChild(runtime::make<CaptionButton>(picture));
        m_buttons[static_cast<std::size_t>(role.button)] = created;
        created->addEventListener(MouseEvent::CLICK, this, [this, role](MouseEvent& click) {
            // The caption may have lost its owner since the button was made, and a click that ends
            // a drag must not also run the operation.
            if (!owner() || owner()->dragging())
                return;
            if (swallowsClick(role.button))
                click.stopPropagation();
            (owner()->*role.operation)();
        });
    }
}

// Hiding the control buttons hides all four. Add and close also need a view that accepts drops,
// and collapse and expand exclude each other through `collapsed()`.
void DiagramCaption::showAllowedButtons(const ICaptionOwner& owner)
{
    const bool mayFold = !view()->hideControlButtons();
    const bool mayEdit = mayFold && view()->dropenabled();
    button(Button::Add)->setVisible(mayEdit);
    button(Button::Close)->setVisible(mayEdit && owner.closeable());
    button(Button::Collapse)->setVisible(mayFold && !collapsed() && owner.collapsable());
    button(Button::Expand)->setVisible(mayFold && collapsed() && owner.expandable());
}

} // namespace dravlo::diagram
