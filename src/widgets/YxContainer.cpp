/*
 * Builds a round symbol from a circle, a label and two badges and fits them to the widget's size.
 * init() creates these children once; the setters for text, colours and border only store a value
 * and ask for a redraw, in which updateDisplayList() hands the stored values on to the children.
 * The two badge flags have no field of their own but live in the visibility of the badge sprites,
 * so init() must have run before they are read or set.
 */
#include "widgets/YxContainer.h"

#include "components/PropertyTable.h"
#include "components/controls/Label.h"
#include "runtime/Trace.h"
#include "widgets/Circle.h"

namespace yorvex {

using components::bindProperty;

namespace {

constexpr double designWidth = 120;
constexpr double designFontSize = 24;
constexpr double badgeSize = 32;
/// In a narrower symbol the badges shrink, or they would hide each other and the caption.
constexpr double widthForFullBadges = 80;
constexpr double badgeCornerRadius = 6;
constexpr runtime::Rgb badgeInk = 0x30363D;

/// An empty, hidden badge whose pen is ready for the sign.
std::shared_ptr<runtime::Sprite> makeBadge()
{
    auto badge = runtime::make<runtime::Sprite>();
    badge->setVisible(false);
    badge->setCursor(Qt::PointingHandCursor);
    runtime::Graphics& graphics = badge->graphics();
    graphics.lineStyle(1, badgeInk);
    graphics.beginFill(0xFFFFFF);
    // The outline is inset by half a pixel so that its pen of width 1 stays inside the 32 by 32
    // square. The corner radius is doubled because the call takes the full width and height of the
    // corner's ellipse.
    graphics.drawRoundRect(0.5, 0.5, badgeSize - 1, badgeSize - 1, 2 * badgeCornerRadius, 2 * badgeCornerRadius);
    graphics.endFill();
    // This pen stays set for the caller: drawClock() uses it as it is, while drawTick() sets a
    // thicker one.
    graphics.lineStyle(2.2, badgeInk);
    return badge;
}

void drawClock(runtime::Graphics& graphics)
{
    graphics.drawCircle(16, 16, 10);
    graphics.moveTo(16, 10.5);
    graphics.lineTo(16, 16.5);
    graphics.lineTo(20, 19);
}

void drawTick(runtime::Graphics& graphics)
{
    graphics.lineStyle(3.2, badgeInk);
    graphics.moveTo(8, 17);
    graphics.lineTo(13.5, 22.5);
    graphics.lineTo(24, 10.5);
}

} // namespace

void YxContainer::init()
{
    setDefaultStyles(data::Value::map({{"borderColor", 0}, {"borderStyle", "solid"}, {"borderThickness", 0}}));
    setScrollPolicy(components::ScrollPolicy::Off);
    setClipContent(false);

    // The order of adding is the order of stacking: the label over the circle, the badges over
    // both.
    m_circle = addChild(runtime::make<Circle>());
    m_label = addChild(runtime::make<components::Label>());
    m_label->setStyle("fontWeight", "bold");
    m_label->setStyle("textAlign", "center");
    m_scheduledButton = addChild(makeBadge());
    drawClock(m_scheduledButton->graphics());
    m_actionButton = addChild(makeBadge());
    drawTick(m_actionButton->graphics());
}

void YxContainer::measure()
{
    setMeasuredSize(designWidth, designWidth);
}

void YxContainer::updateDisplayList(double width, double height)
{
    Canvas::updateDisplayList(width, height);
    const double scale = width / designWidth;
    // At 120 by 120 the centre is 60 and a border weight of 3 leaves a radius of 57. At 60 by 60
    // the scale is 0.5, which gives 30, a border of 1.5, a radius of 28.5 and a font size of 12.
    const double centre = data::roundHalfUp((width + height) / 4);
    runtime::trace("YxContainer", QString("width: %1 height %2 %3").arg(width).arg(height).arg(scale));

    m_circle->setColor(m_color);
    m_circle->setColor2(m_color2);
    m_circle->setBorderColor(m_borderColor);
    m_circle->setBorderWeight(m_borderWeight * scale);
    m_circle->setRadius(centre - m_borderWeight * scale);
    m_circle->move(centre, centre);
    m_circle->setSize(width, height);

    m_label->setText(m_text.isEmpty() ? m_defaultText : m_text);
    m_label->setStyle("fontSize", data::roundHalfUp(designFontSize * scale));
    m_label->setSize(width, height);

    // A width of 40 halves the badges to 16 pixels a side, and the right one starts at x = 24.
    // From 80 upwards they stay at 32.
    const double badgeScale = std::clamp(width / widthForFullBadges, 0.0, 1.0);
    const double badgeSide = badgeSize * badgeScale;
    m_scheduledButton->setScale(badgeScale);
    m_actionButton->setScale(badgeScale);
    m_scheduledButton->setPosition({0, height - badgeSide});
    m_actionButton->setPosition({width - badgeSide, height - badgeSide});
}

const components::PropertyTable& YxContainer::propertyTable() const
{
    static const components::PropertyTable table(
        &Canvas::propertyTable(),
        {
            bindProperty("text", &YxContainer::text, &YxContainer::setText),
            bindProperty("defaultText", &YxContainer::defaultText, &YxContainer::setDefaultText),
            bindProperty("color", &YxContainer::color, &YxContainer::setColor),
            bindProperty("color2", &YxContainer::color2, &YxContainer::setColor2),
            bindProperty("borderColor", &YxContainer::borderColor, &YxContainer::setBorderColor),
            bindProperty("borderWeight", &YxContainer::borderWeight, &YxContainer::setBorderWeight),
            bindProperty("radius", &YxContainer::radius, &YxContainer::setRadius),
            bindProperty("hasSchedule", &YxContainer::hasSchedule, &YxContainer::setHasSchedule),
            bindProperty("hasAction", &YxContainer::hasAction, &YxContainer::setHasAction),
        });
    return table;
}

} // namespace yorvex
