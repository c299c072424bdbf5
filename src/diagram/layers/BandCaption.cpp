/*
 * Draws the bar of a band, flat when collapsed and upright when expanded, and arranges its buttons
 * and title along it. Drawing picks the skin by state, paints the bar, then hands over to the
 * layout for that direction, which also turns the label. Export builds the same bar as SVG from a
 * length given by the caller, and does not use the positions set on screen.
 */
#include "diagram/layers/BandCaption.h"

#include "components/controls/ScrollBar.h"
#include "diagram/controls/CaptionButton.h"
#include "diagram/controls/CaptionPictures.h"
#include "diagram/layers/SVGExport.h"
#include "diagram/view/DiagramView.h"
#include "runtime/text/TextField.h"

namespace dravlo::diagram {

namespace {

/// The first button is never further than this from the start of the bar.
constexpr double maximumLead = 10;
constexpr double labelGap = 4;
constexpr double exportedTitleIndent = 20;

} // namespace

QSizeF BandCaption::barSize() const
{
    // Without a parent there is no length to fill, so both sides fall back on the band's own
    // sizes.
    if (!parent())
        return {expandedsize(), collapsedsize()};
    return collapsed() ? QSizeF(parent()->width(), collapsedsize()) : QSizeF(expandedsize(), parent()->height());
}

runtime::Rgb BandCaption::printColor() const
{
    return view()->styleColor(styleKey("PrintColor"));
}

void BandCaption::measure()
{
    setMeasuredSize(barSize().width(), barSize().height());
}

void BandCaption::draw()
{
    const QString skin =
        view()->styleText(styleKey(collapsed() ? "CollapsedBackgroundSkin" : "ExpandedBackgroundSkin"));
    // A skin without a picture falls back on a plain fill with a border; a tiled bar gets no
    // border here.
    if (const QImage tile = CaptionPictures::background(skin); !tile.isNull()) {
        graphics().beginBitmapFill(tile);
    } else {
        graphics().lineStyle(borderwidth(), bordercolor());
        graphics().beginFill(printColor());
    }
    graphics().drawRect({{}, barSize()});
    graphics().endFill();

    // This button's size stands for that of the others, so one margin serves all. A bar of 30 and
    // a button of 16 leave (30 - 16) / 2 = 7 on each side.
    const CaptionButton& gauge = *button(Button::Collapse);
    if (collapsed())
        layOutAcross((collapsedsize() - gauge.height()) / 2);
    else
        layOutUpright((collapsedsize() - gauge.width()) / 2);
    // A lane's upright bar has no width by default, and its title is then all there is to grab.
    drawHitArea(label().getBounds(this));
}

double BandCaption::labelInset() const
{
    const auto& lines = label().layout().lines();
    // Centres the first line by half its ascent, then takes off the gap. A bar of 30 and an ascent
    // of 12 give 15 - 6 - 4 = 5; without lines it is 15 - 4 = 11.
    return collapsedsize() / 2 - (lines.empty() ? 0 : lines.front().ascent / 2) - labelGap;
}

void BandCaption::layOutAcross(double margin)
{
    CaptionButton& expand = *button(Button::Expand);
    CaptionButton& add = *button(Button::Add);
    CaptionButton& close = *button(Button::Close);

    expand.setPosition({std::min(margin, maximumLead), margin});
    // A hidden Expand button takes up no room, so Add moves into its place.
    add.setPosition({expand.x() + (expand.visible() ? expand.width() + margin : 0), margin});

    const components::ScrollBar* scrollBar = view()->verticalScrollBar();
    // The close button goes by the right edge of the view, less any scroll bar, and not by the end
    // of the bar, which may lie out of sight. The point is converted into the bar's coordinates
    // before use.
    const QPointF viewEdge(view()->width() - (scrollBar ? scrollBar->width() : 0), 0);
    close.setPosition({Utils::convert(view(), this, viewEdge).x() - margin - close.width(), margin});

    label().setRotation(0);
    label().setPosition({add.x() + add.width() + margin + labelGap, labelInset()});
}

void BandCaption::layOutUpright(double margin)
{
    CaptionButton& collapse = *button(Button::Collapse);
    CaptionButton& add = *button(Button::Add);
    CaptionButton& close = *button(Button::Close);

    collapse.setPosition({margin, std::min(margin, maximumLead)});
    add.setPosition({margin, collapse.y() + (collapse.visible() ? collapse.height() + margin : 0)});
    close.setPosition({margin, parent()->height() - margin - close.height()});

    label().setRotation(-90);
    // Turned by -90 degrees, the text runs upwards from its position. Adding the text width puts
    // its start that far down, so that its end stops just below the Add button.
    label().setPosition({labelInset(), add.y() + add.height() + margin + label().textWidth() + labelGap});
}

void BandCaption::exportBar(svg::SVGSVGElement& root, QPointF origin, double length) const
{
    const QSizeF size = collapsed() ? QSizeF(length, collapsedsize()) : QSizeF(expandedsize(), length);
    SVGExport::appendBar(root, {origin, size}, printColor(), bordercolor(), borderwidth());
    // An upright title also runs upwards, so it starts its own width further down: a title 80 wide
    // starts at 100 and ends 20 below the top.
    const QPointF indent =
        collapsed() ? QPointF(exportedTitleIndent, 0) : QPointF(0, titleSize().width() + exportedTitleIndent);
    SVGExport::appendText(root, origin + indent, title(), format(), !collapsed());
}

} // namespace dravlo::diagram
