/*
 * Adds a title bar to a column. The bar's height goes into the top padding, so the content starts
 * below it, and the bar is painted once VBox has done its own update. The setter only stores the
 * title; it reaches the label at the next display update.
 */
#include "components/controls/Panel.h"

#include "components/controls/Label.h"
#include "components/controls/Look.h"

namespace components {

namespace {

constexpr double titleBarHeight = 28;
constexpr double inset = 8;

} // namespace

void Panel::init()
{
    static const data::Value defaults = data::Value::map({{"backgroundColor", look::paper},
                                                          {"borderStyle", "solid"},
                                                          {"borderColor", look::border},
                                                          {"paddingTop", inset}});
    setDefaultStyles(defaults);
    m_titleLabel = addChild(runtime::make<Label>());
    m_titleLabel->setStyle("fontWeight", "bold");
}

void Panel::setTitle(const QString& title)
{
    m_title = title;
    invalidateDisplayList();
}

QMarginsF Panel::padding() const
{
    return VBox::padding() + QMarginsF(0, titleBarHeight, 0, 0);
}

void Panel::updateDisplayList(double width, double height)
{
    VBox::updateDisplayList(width, height);
    const double edge = frameThickness(*this);
    graphics().beginFill(look::face);
    // Starts inside the frame and ends at the bar's height: an edge of 1 gives y from 1 to 28.
    graphics().drawRect(edge, edge, width - 2 * edge, titleBarHeight - edge);
    graphics().endFill();

    m_titleLabel->setText(QString(m_title).replace('\t', "  "));
    m_titleLabel->move(inset, 0);
    // Below 16 pixels the two insets would make the width negative.
    m_titleLabel->setSize(std::max(0.0, width - 2 * inset), titleBarHeight);
}

} // namespace components
