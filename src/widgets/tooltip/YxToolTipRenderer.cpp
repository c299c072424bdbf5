/*
 * Stacks three text fields inside a drawn frame: a header across the top, a padded body, and a
 * button along the bottom. init creates the fields and has to run before setData, which writes to
 * them without a check. setData changes the content and asks for a new layout; updateDisplayList
 * then places and styles the fields from the current size and styles. A click on the button only
 * goes out as an event, for the owner of the menu to act on.
 */
#include "widgets/tooltip/YxToolTipRenderer.h"

#include "components/Container.h"
#include "components/StyleManager.h"
#include "runtime/input/MouseEvent.h"
#include "runtime/text/TextField.h"

namespace yorvex {

using data::Value;
using runtime::Rgb;
using runtime::TextField;

namespace {

constexpr double barHeight = 20;
constexpr Rgb headerColor = 0xFFFFFF;
constexpr Rgb headerBackground = 0x13233C;
constexpr Rgb buttonColor = 0x1C6DD0;
constexpr Rgb buttonBackground = 0xE4EEFB;

/// The links of the body only look like links, as the body takes no pointer.
QString withColoredLinks(QString markup, Rgb color)
{
    // The font tag goes around the whole anchor. The space in the search text keeps longer tag
    // names that begin with the same letter from matching.
    const QString font = "<font color=\"" + QColor(color).name() + "\">";
    return markup.replace("<a ", font + "<a ", Qt::CaseInsensitive).replace("</a>", "</a></font>", Qt::CaseInsensitive);
}

} // namespace

void YxToolTipRenderer::init()
{
    UIComponent::init();
    // Built once and shared by all menus. The border takes the header's default background, so
    // frame and header look like one piece.
    static const Value defaults = Value::map({
        {"backgroundColor", 0xFFFFFF},
        {"borderStyle", "solid"},
        {"borderColor", headerBackground},
        {"borderThickness", 1},
        {"color", 0x1B2638},
        {"fontSize", 12},
        {"paddingLeft", 4},
        {"paddingTop", 4},
        {"paddingRight", 4},
        {"paddingBottom", 4},
    });
    setDefaultStyles(defaults);

    // The loop variable is the address of a member, so the comparisons single out one field: only
    // the button takes the pointer, and only the body wraps its lines.
    for (std::shared_ptr<TextField>* field : {&m_header, &m_body, &m_linkButton}) {
        *field = addChild(runtime::make<TextField>());
        (*field)->setMouseEnabled(field == &m_linkButton);
        (*field)->setWordWrap(field == &m_body);
    }
    m_linkButton->setVisible(false);
    m_linkButton->setCursor(Qt::PointingHandCursor);
    m_linkButton->addEventListener(runtime::MouseEvent::CLICK, this,
                                   [this] { dispatchEvent(runtime::Event(BUTTON_CLICKED, true)); });
}

void YxToolTipRenderer::setData(const Value& item)
{
    m_item = item;
    m_header->setHtmlText(item["label"].toString());
    m_body->setHtmlText(withColoredLinks(item["body"].toString(), styleColor("linkColor", 0x0000FF)));
    m_linkButton->setText(item["linklabel"].toString());
    // A null member hides the button, and null is what openMenu fills in for a missing one.
    m_linkButton->setVisible(item["link"] && item["linklabel"]);
    // The body's height depends on whether the button shows, so new data needs a new layout even
    // at the same size.
    invalidateDisplayList();
    dispatchEvent(runtime::Event(DATA_CHANGE));
}

void YxToolTipRenderer::updateDisplayList(double width, double height)
{
    graphics().clear();
    components::drawFrame(*this, graphics());

    const double headerHeight = styleNumber("headerHeight", barHeight);
    dress(*m_header, "headerStyleName", headerColor, headerBackground);
    m_header->setSize({width, headerHeight});

    // The button stays inside the border: in a menu of 230 by 150 with an edge of 1 it stands at
    // (1, 129) and measures 228 by 20.
    const double edge = components::frameThickness(*this);
    dress(*m_linkButton, "linkStyleName", buttonColor, buttonBackground);
    m_linkButton->setPosition({edge, height - barHeight - edge});
    m_linkButton->setSize({width - 2 * edge, barHeight});

    // With the default styles a menu of 230 by 150 leaves the body 222 by 102 when the button
    // shows, and 222 by 122 when it does not.
    const QRectF room =
        QRectF(0, 0, width, height)
        - QMarginsF(styleNumber("paddingLeft"), headerHeight + styleNumber("paddingTop"), styleNumber("paddingRight"),
                    (m_linkButton->visible() ? barHeight : 0) + styleNumber("paddingBottom"));
    m_body->setFormat(textFormat());
    m_body->setPosition(room.topLeft());
    m_body->setSize(room.size());
}

void YxToolTipRenderer::dress(TextField& field, const QString& classStyle, Rgb color, Rgb background)
{
    // Only the two colours come from the style class, each with the given one as its fallback. The
    // rest follows the menu's text format, but bold and centred.
    const Value own = components::StyleManager::getStyleDeclaration('.' + styleText(classStyle));
    runtime::TextFormat format = textFormat();
    format.color = components::toRgb(own["color"], color);
    format.bold = true;
    format.align = runtime::TextAlign::Center;
    field.setFormat(format);
    field.setBackgroundColor(components::toRgb(own["backgroundColor"], background));
}

} // namespace yorvex
