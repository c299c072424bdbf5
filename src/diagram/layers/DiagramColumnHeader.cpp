/*
 * Paints a box in the same picture or colour as the columns' band and draws a border along its
 * top, left and bottom. It takes its size once, from the view's styles and caption insets.
 */
#include "diagram/layers/DiagramColumnHeader.h"

#include "diagram/controls/CaptionPictures.h"
#include "diagram/view/DiagramView.h"

namespace dravlo::diagram {

DiagramColumnHeader::DiagramColumnHeader(DiagramView* view)
    : m_view(view), m_background(CaptionPictures::background(view->styleText("columnCaptionExpandedBackgroundSkin"))),
      m_borderWidth(view->styleNumber("columnBorderWidth") / 2), m_borderColor(view->styleColor("columnBorderColor")),
      m_printColor(view->styleColor("columnCaptionPrintColor"))
{
    // With a border style of 2 and a band of 24, m_borderWidth is 1 and the box 25 high; the fill
    // stops at 24, level with the band.
    setSize(view->captionInsets().width(), view->styleNumber("columnDefaultHeight") + m_borderWidth);
}

void DiagramColumnHeader::updateDisplayList(double width, double height)
{
    graphics().clear();
    if (m_background.isNull())
        graphics().beginFill(m_printColor);
    else
        graphics().beginBitmapFill(m_background);
    graphics().drawRect(0, 0, width, height - m_borderWidth);
    graphics().endFill();

    // The first column's outline closes the right side.
    const QRectF frame = runtime::inflated({0, 0, width, height}, -m_borderWidth / 2);
    // A stroke is centred on its path, so the frame inset by half the border width keeps the whole
    // line inside the box.
    graphics().lineStyle(m_borderWidth, m_borderColor);
    graphics().moveTo(frame.topRight());
    graphics().lineTo(frame.topLeft());
    graphics().lineTo(frame.bottomLeft());
    graphics().lineTo(frame.bottomRight());
}

} // namespace dravlo::diagram
