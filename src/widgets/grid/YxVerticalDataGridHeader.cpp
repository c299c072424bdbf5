/*
 * Holds one text field turned a quarter anticlockwise, so the text's width decides the height of
 * the header and the text's height its place across the cell.
 */
#include "widgets/grid/YxVerticalDataGridHeader.h"

#include "runtime/text/TextField.h"

namespace yorvex {

namespace {

constexpr double roomAroundText = 15;
constexpr double footing = 5;

} // namespace

void YxVerticalDataGridHeader::init()
{
    m_field = addChild(runtime::make<runtime::TextField>());
    m_field->setAutoSize(runtime::TextField::AutoSize::Left);
    m_field->setRotation(-90);
}

void YxVerticalDataGridHeader::setHeader(const QString& html, runtime::TextFormat format)
{
    format.align = runtime::TextAlign::Center;
    m_field->setFormat(format);
    m_field->setHtmlText(html);
}

double YxVerticalDataGridHeader::neededHeight() const
{
    // A text 40 wide asks for 55.
    return m_field->text().isEmpty() ? 0 : m_field->textWidth() + roomAroundText;
}

void YxVerticalDataGridHeader::fit(QSizeF size)
{
    // The turned field extends up and to the right from its position, so this point is its lower
    // left corner.
    m_field->setPosition({(size.width() - m_field->box().height()) / 2, size.height() - footing});
    setClipRect(QRectF(QPointF(), size));
}

} // namespace yorvex
