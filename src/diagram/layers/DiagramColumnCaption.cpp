/*
 * Paints a column's caption as a chevron, sets its buttons and title in a row from the left, and
 * writes the same shape to an SVG export. Screen and export both take their points from outline()
 * and differ only in the width they pass. Column and container are looked up through the parent on
 * each call, so nothing goes stale when the caption is detached.
 */
#include "diagram/layers/DiagramColumnCaption.h"

#include "diagram/DiagramEvent.h"
#include "diagram/controls/CaptionButton.h"
#include "diagram/layers/DiagramColumn.h"
#include "diagram/layers/SVGExport.h"
#include "diagram/view/DiagramView.h"
#include "runtime/text/TextField.h"
#include "svg/SVGSVGElement.h"

namespace dravlo::diagram {

namespace {

constexpr double arrowWidth = 20;
constexpr double controlGap = 2;
constexpr double exportedTitleMargin = 10;
constexpr double highlightAlpha = 0.2;

} // namespace

DiagramColumnCaption::DiagramColumnCaption(DiagramView* view)
    : DiagramCaption(view, "column", view->uiColumnTextFormat(), DiagramEvent::DIAGRAM_COLUMN_CAPTION_DOUBLE_CLICKED)
{
}

DiagramColumn* DiagramColumnCaption::column() const
{
    return dynamic_cast<DiagramColumn*>(parent());
}

DiagramColumnContainer* DiagramColumnCaption::container() const
{
    return column() ? column()->container() : nullptr;
}

void DiagramColumnCaption::measure()
{
    if (parent())
        setMeasuredSize(collapsed() ? collapsedsize() : parent()->width(), parent()->height());
}

Path DiagramColumnCaption::outline(double width) const
{
    // For a later column 200 wide and 40 high and a notch of 20, the points are (200,0), (0,0),
    // (20,20), (0,40), (200,40). The first column has a notch of 0, which makes its left side
    // straight.
    const double height = parent()->height();
    const double notch = column()->isFirstColumn() ? 0 : arrowWidth;
    return {{width, 0}, {0, 0}, {notch, height / 2}, {0, height}, {width, height}};
}

void DiagramColumnCaption::draw()
{
    // A container implies a column and so a parent, which the unchecked parent() and column()
    // calls from here on rely on.
    if (!container())
        return;
    const QRectF area(0, 0, parent()->width(), parent()->height());
    graphics().beginFill(bordercolor(), column()->isHighlighted() ? highlightAlpha : 0);
    graphics().drawRect(area);
    graphics().endFill();

    const Path points = outline(area.width());
    graphics().lineStyle(borderwidth(), bordercolor());
    graphics().moveTo(points.front());
    for (auto point = points.begin() + 1; point != points.end(); ++point)
        graphics().lineTo(*point);
    layOutControls();
}

void DiagramColumnCaption::layOutControls()
{
    double left = arrowWidth + controlGap;
    // A hidden control still gets a position, but moves the next one on only if it keeps its room.
    // With buttons 16 wide, a visible Close at 22 puts Add at 40; a hidden Close in an expanded
    // caption leaves Add at 22.
    const auto place = [&](DisplayObject& control, bool keepsRoomWhenHidden) {
        control.setPosition({left, (parent()->height() - control.height()) / 2});
        if (control.visible() || keepsRoomWhenHidden)
            left += control.width() + controlGap;
    };
    place(*button(Button::Close), collapsed());
    place(*button(Button::Add), true);
    place(*button(collapsed() ? Button::Expand : Button::Collapse), false);
    label().setVisible(!collapsed());
    place(label(), false);
}

void DiagramColumnCaption::appendToSVGDocument(svg::SVGSVGElement* root)
{
    if (!column() || !view())
        return;
    const QPointF origin = column()->exportOrigin();
    // The last column runs to the edge of the exported band instead of using its own width: with a
    // root 1000 wide and an origin at 600, it gets 1000 - 600 - 30 = 370.
    const double width =
        column()->isLastColumn() ? root->width() - origin.x() - EXPORT_RIGHT_MARGIN : column()->width();
    if (!column()->isFirstColumn())
        SVGExport::appendLine(*root, origin, outline(width), bordercolor(), false);

    // The gutter is counted on both sides, because the text field's box is larger than its text by
    // that much.
    const QSizeF labelSize = titleSize() + 2 * QSizeF(runtime::TextField::GUTTER, runtime::TextField::GUTTER);
    const QPointF offset(width - labelSize.width() - exportedTitleMargin,
                         (column()->height() - labelSize.height()) / 2);
    SVGExport::appendText(*root, origin + offset, title(), format());
}

} // namespace dravlo::diagram
