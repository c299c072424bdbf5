/*
 * Lays a row of columns over the panels and keeps their widths, the band and the dashed lines in
 * step with the view. Each layout first sizes the overlay from the panels and the scroll position,
 * then lets the divided box place columns and dividers, and only then takes the dashed lines from
 * the dividers' positions. Adding a column and changing a width run through resizeColumn(), whose
 * animated form ends in columnsResized() so that the document can grow. Loading and resetting
 * replace the whole row and finish by refreshing the captions, the corner header and the layout.
 */
#include "diagram/layers/DiagramColumnContainer.h"

#include "components/effects/ResizeEffect.h"
#include "diagram/DiagramError.h"
#include "diagram/DiagramFactory.h"
#include "diagram/controls/CaptionButton.h"
#include "diagram/controls/CaptionPictures.h"
#include "diagram/layers/DiagramColumn.h"
#include "diagram/layers/DiagramColumnCaption.h"
#include "diagram/layers/DiagramColumnHeader.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/layers/DiagramLaneCaption.h"
#include "diagram/layers/DiagramPanel.h"
#include "diagram/layers/DiagramPanelCaption.h"
#include "diagram/layers/DiagramPanelsContainer.h"
#include "diagram/layers/SVGExport.h"
#include "diagram/view/DiagramObject.h"
#include "diagram/view/DiagramView.h"
#include "svg/SVGSVGElement.h"

#include <QBrush>
#include <QPainter>

#include <algorithm>
#include <array>
#include <utility>

namespace dravlo::diagram {

namespace {

/// One dash and one gap. Filling with it costs the same however high the document claims to be.
QImage dashTile(runtime::Rgb color)
{
    constexpr int dashLength = 5;
    constexpr double alpha = 0.8;
    QImage tile(1, 2 * dashLength, QImage::Format_ARGB32);
    tile.fill(Qt::transparent);
    // Rows 0 to 4 get the colour and rows 5 to 9 stay transparent, so the pattern repeats every 10
    // units.
    for (int y = 0; y < dashLength; ++y)
        tile.setPixelColor(0, y, runtime::toColor(color, alpha));
    return tile;
}

} // namespace

DiagramColumnContainer::DiagramColumnContainer(DiagramView* view)
    : StructureElement(view),
      m_background(CaptionPictures::background(view->styleText("columnCaptionExpandedBackgroundSkin"))),
      m_bandHeight(viewStyle("columnDefaultHeight")), m_borderWidth(viewStyle("columnBorderWidth")),
      m_printColor(view->styleColor("columnCaptionPrintColor")), m_borderColor(view->styleColor("columnBorderColor"))
{
    setDefaultStyles(data::Value::map({{"horizontalGap", viewStyle("columnDividerSize")}}));
}

void DiagramColumnContainer::createChildren()
{
    addDefaultColumn();
}

void DiagramColumnContainer::addDefaultColumn()
{
    const auto column = addContent(DiagramFactory::getInstance().create<DiagramColumn>("column", view()));
    updateCaptionsVisibility();
    // Listeners are told last, when the captions are set and the column has been laid out.
    view()->notifyElementCreated(column.get());
}

void DiagramColumnContainer::updateCaptionsVisibility()
{
    for (DiagramColumn* column : getColumns())
        column->setVisiblecaption(multicolumn());
    // The old header goes in every case, so repeated calls cannot pile up headers and leaving
    // either mode drops it.
    removeHeader();
    if (multipanel() && multicolumn())
        m_header = view()->addContent(runtime::make<DiagramColumnHeader>(view()));
    arrange();
}

void DiagramColumnContainer::removeHeader()
{
    // The member is emptied before the header is detached, so header() already answers null while
    // the removal runs.
    if (DiagramColumnHeader* old = std::exchange(m_header, nullptr))
        old->removeFromParent();
}

DiagramColumnHeader* DiagramColumnContainer::header() const
{
    return m_header;
}

DiagramColumn* DiagramColumnContainer::draggingcolumn() const
{
    return m_draggedColumn;
}

void DiagramColumnContainer::setDraggingcolumn(DiagramColumn* column)
{
    m_draggedColumn = column;
}

void DiagramColumnContainer::setDefaultHeight(double height)
{
    m_bandHeight = height;
    invalidateDisplayList();
}

// ---- Queries ----

std::vector<DiagramColumn*> DiagramColumnContainer::getColumns() const
{
    return contentsOf<DiagramColumn>(*this);
}

DiagramColumn* DiagramColumnContainer::getColumnAt(int index) const
{
    // The unchecked cast relies on the content being columns only, which is why fromXML() tests
    // the type of each child before adding it.
    return static_cast<DiagramColumn*>(contentAt(index));
}

DiagramColumn* DiagramColumnContainer::getColumnUnderPoint(QPointF viewPoint) const
{
    const double x = Utils::convert(view(), this, viewPoint).x();
    double right = 0;
    for (int index = 0; index < numColumns(); ++index) {
        // The right edge is summed up from the left and compared strictly: with a first column 100
        // wide, x = 99 belongs to it and x = 100 to the next one.
        right += contentAt(index)->width();
        if (right > x)
            return getColumnAt(index);
    }
    return nullptr;
}

double DiagramColumnContainer::computeMeasuredWidth(int count) const
{
    // Zero and negative counts mean all columns, and a count that is too large is cut down. For
    // widths 100, 200 and 150 with a gap of 4, a count of 2 gives 304 and the default gives 458.
    // Without columns the result is 0.
    count = count > 0 ? std::min(count, numColumns()) : numColumns();
    double total = gap() * std::max(0, count - 1);
    for (int index = 0; index < count; ++index)
        total += contentAt(index)->explicitOrMeasuredWidth();
    return total;
}

void DiagramColumnContainer::registerDiagramObject(DiagramObject* object, QPointF viewPoint)
{
    DiagramColumn* column = getColumnUnderPoint(viewPoint);
    object->setColumn(column ? column : getColumnAt(numColumns() - 1));
}

void DiagramColumnContainer::unRegisterDiagramObject(DiagramObject* object)
{
    if (object && object->column())
        object->column()->unRegisterDiagramObject(object);
}

void DiagramColumnContainer::highlightColumn(DiagramColumn* column)
{
    // Null leaves the present highlight alone. Otherwise the former column is switched off first,
    // as nothing else here would do it once m_highlighted has moved on.
    if (!column)
        return;
    if (m_highlighted && m_highlighted != column)
        m_highlighted->setIsHighlighted(false);
    m_highlighted = column;
    column->setIsHighlighted(true);
}

// ---- Changes ----

void DiagramColumnContainer::addColumnAt(const std::shared_ptr<DiagramColumn>& column, int index)
{
    if (!column)
        throw DiagramError(DiagramError::INTERNAL);
    addContentAt(column, index);
    // For a column inserted at the front the index asked for is -1, which yields null, so no
    // neighbour is resized.
    if (DiagramColumn* before = getColumnAt(column->columnIndex() - 1))
        resizeColumn(before, {.to = before->computeWidth()});
    // No growth is animated for a last or collapsed column, so the check of the document's width,
    // which otherwise comes at the end of the animation, is made directly.
    if (column->isLastColumn() || column->collapsed())
        columnsResized();
    else
        resizeColumn(column.get(), {.from = 0, .to = column->width()});
    arrange();
}

std::shared_ptr<DiagramColumn> DiagramColumnContainer::removeColumn(int index)
{
    // The container, the view and the column are held for the whole call. The column therefore
    // outlives removeContent() and can still be passed to columnRemoved() and to the caller.
    const auto pinned = pin();
    const auto owner = runtime::share(view());
    auto column = runtime::share(getColumnAt(index));
    if (!column || !owner || numColumns() <= 1 || !owner->checkElementRemoved(column.get()))
        return nullptr;
    // The column is emptied only after the model has agreed, so a refusal leaves it untouched.
    column->clear();
    removeContent(column.get());
    owner->columnRemoved(column.get());
    return column;
}

bool DiagramColumnContainer::resizeColumn(DiagramColumn* column, Resize resize)
{
    if (!column || numColumns() <= 1)
        return false;
    if (!resize.animate) {
        // A NaN target leaves the width as it is, and the answer is still true.
        if (!std::isnan(resize.to))
            column->setWidth(resize.to);
        return true;
    }
    // The effect may outlast the container, hence the weak reference. The document is widened
    // before the caller's onEnd runs, so that callback sees the new width; it runs even if the
    // container is gone.
    const auto finish = [container = runtime::Weak(this), onEnd = std::move(resize.onEnd)] {
        if (container)
            container->columnsResized();
        if (onEnd)
            onEnd();
    };
    const components::ResizeEffect effect{
        .side = Qt::Horizontal, .from = resize.from, .to = resize.to, .onEnd = finish, .onUpdate = resize.onUpdate};
    effect.play(*column);
    return true;
}

void DiagramColumnContainer::columnsResized()
{
    if (!view())
        return;
    const double needed = view()->captionInsets().width() + computeMeasuredWidth();
    // The document only ever grows here: with insets of 40, columns of 900 and a width of 800 it
    // becomes 940, while a wider document stays as it is.
    if (needed > view()->docwidth())
        view()->setDocwidth(needed);
}

void DiagramColumnContainer::refreshCovers()
{
    for (DiagramColumn* column : getColumns())
        column->refreshCover();
}

void DiagramColumnContainer::removeAll()
{
    const auto pinned = pin();
    // The index advances only when a removal is refused. After a successful one the next column
    // has moved to the same index, and stepping on would skip it.
    for (int index = 1; index < numColumns();) {
        if (!removeColumn(index))
            ++index;
    }
}

void DiagramColumnContainer::clear()
{
    // The columns must bring back what they hide while they are still in place, because their
    // sprites remain in the drawing after the columns are dropped.
    for (DiagramColumn* column : getColumns())
        column->showHidden();
    removeAllContent();
    removeHeader();
}

void DiagramColumnContainer::reset()
{
    const auto pinned = pin();
    // This order matters: the later columns leave through the model, clear() then drops the first
    // and any whose removal was refused, and a fresh column restores the minimum of one.
    removeAll();
    clear();
    addDefaultColumn();
}

// ---- Layout and drawing ----

void DiagramColumnContainer::arrange()
{
    updateDisplayList(width(), height());
}

void DiagramColumnContainer::measure()
{
    if (view())
        setMeasuredSize(view()->docwidth() - view()->captionInsets().width(), view()->docheight());
}

void DiagramColumnContainer::fitToView()
{
    // The band stays at the top of what is visible, and the overlay ends where the panels do.
    const double top = multicolumn() && view()->verticalScrollBar() ? view()->verticalScrollPosition() : 0;
    const QSizeF insets = view()->captionInsets();
    const QSizeF panels = view()->panels()->size();
    setY(top);
    // In multi-column mode the overlay is at least as wide as its columns ask for. For the height,
    // with panels 800 high, insets of 30, a scroll of 100 and a scale of 2, the result is 800 + 30
    // - 100 / 2 = 780.
    setSize(std::max(panels.width() - insets.width(), multicolumn() ? computeMeasuredWidth() : 0),
            std::floor(panels.height() + insets.height() - top / scaleY()));
    // The header is content of the view and not a child of this overlay, so it doesn't inherit
    // position or scale and has to be given both.
    if (m_header) {
        m_header->setY(top);
        m_header->setScaleX(scaleX());
        m_header->setScaleY(scaleY());
    }
}

void DiagramColumnContainer::updateDisplayList(double /*width*/, double /*height*/)
{
    if (!view())
        return;
    // The parameters are ignored because this call sets the size; everything after it reads
    // width() and height() afresh.
    fitToView();
    DividedBox::updateDisplayList(width(), height());
    for (UIComponent* column : contents())
        column->invalidateDisplayList();
    for (int index = 0; index < numDividers(); ++index)
        getDividerAt(index)->setVisible(multicolumn());
    if (multicolumn()) {
        drawBand();
        // On leaving multi-column mode the lines are dropped, and a repaint is asked for only if
        // there were some to erase.
        drawDividers();
    } else if (!std::exchange(m_dividerLines, {}).empty()) {
        invalidateContent();
    }
}

bool DiagramColumnContainer::dividerTakesPointer(int /*index*/, QPointF globalPoint) const
{
    // The overlay lies above the lanes, and the captions of lanes and panels stay at the left edge of what is shown,
    // so a scroll can bring a divider over their buttons. The buttons take the pointer there, and the divider
    // everywhere else along its height.
    const DiagramPanelsContainer* panels = view() ? view()->panels() : nullptr;
    if (!panels)
        return true;
    const auto inside = [globalPoint](const UIComponent* band) {
        return QRectF(0, 0, band->width(), band->height()).contains(band->globalToLocal(globalPoint));
    };
    const auto onButton = [&](const DiagramCaption* caption, std::initializer_list<const UIComponent*> bands) {
        using Button = DiagramCaption::Button;
        // The point has to lie inside every given band too, so the part of a lane's button that
        // reaches past its lane or panel doesn't keep the divider from the pointer.
        if (!caption || !caption->isShown() || !std::ranges::all_of(bands, inside))
            return false;
        return std::ranges::any_of(std::array{Button::Add, Button::Close, Button::Collapse, Button::Expand},
                                   [&](Button which) {
                                       const CaptionButton* button = caption->button(which);
                                       return button->isShown() && button->hitTestPoint(globalPoint);
                                   });
    };
    for (const DiagramPanel* panel : panels->getPanels()) {
        if (onButton(panel->caption(), {panel}))
            return false;
        for (const DiagramLane* lane : panel->getLanes()) {
            if (onButton(lane->caption(), {lane, panel}))
                return false;
        }
    }
    return true;
}

void DiagramColumnContainer::drawBand()
{
    if (m_background.isNull())
        graphics().beginFill(m_printColor);
    else
        graphics().beginBitmapFill(m_background);
    graphics().drawRect(0, 0, width(), m_bandHeight);
    graphics().endFill();
}

void DiagramColumnContainer::drawDividers()
{
    const double thickness = std::max(m_borderWidth, 1.0);
    std::vector<QRectF> lines;
    for (int index = 0; index < numDividers(); ++index) {
        const UIComponent* divider = getDividerAt(index);
        lines.emplace_back(divider->x() + (divider->width() - thickness) / 2, m_bandHeight, thickness,
                           height() - m_bandHeight);
    }
    // The new lines are stored in any case, but a repaint is requested only when they differ from
    // the old ones, since layouts run far more often than dividers move.
    if (std::exchange(m_dividerLines, lines) != lines)
        invalidateContent();
}

runtime::Bounds DiagramColumnContainer::contentBounds() const
{
    runtime::Bounds bounds;
    for (const QRectF& line : m_dividerLines)
        runtime::unite(bounds, line);
    return bounds;
}

void DiagramColumnContainer::paintContent(QPainter& painter) const
{
    QBrush dashes(dashTile(m_borderColor));
    dashes.setTransform(QTransform::fromTranslate(0, m_bandHeight));
    for (const QRectF& line : m_dividerLines)
        painter.fillRect(line, dashes);
}

// ---- The document ----

void DiagramColumnContainer::fromXML(const data::XmlElement& xml)
{
    readIdentity(xml);
    initialize();
    removeAll();
    // The first column is kept alive across clear(), as a fallback for a document that brings no
    // columns of its own.
    const auto defaultColumn = runtime::share(getColumnAt(0));
    clear();
    for (const data::XmlElement& childXml : xml.children()) {
        if (const auto column = std::dynamic_pointer_cast<DiagramColumn>(createChildFor(childXml))) {
            // The column joins the row before it reads its data, and is announced only after it
            // has read them.
            addContent(column);
            column->fromXML(childXml);
            view()->notifyElementCreated(column.get());
        }
    }
    // This keeps the rule that at least one column exists, on which registerDiagramObject()
    // depends when it falls back to the last one.
    if (numColumns() == 0)
        addContent(defaultColumn);
    updateCaptionsVisibility();
}

data::XmlElement DiagramColumnContainer::toXML() const
{
    data::XmlElement xml = writeIdentity();
    xml.setAttribute("multicolumn", QString(multicolumn() ? "true" : "false"));
    for (const DiagramColumn* column : getColumns())
        xml.appendChild(column->toXML());
    return xml;
}

void DiagramColumnContainer::appendToSVGDocument(svg::SVGSVGElement* root)
{
    const double left = view()->captionInsets().width();
    const QRectF band(left, 0, root->width() - left - DiagramColumnCaption::EXPORT_RIGHT_MARGIN, m_bandHeight);
    // The bar is written before the captions, because SVG paints later elements over earlier ones.
    SVGExport::appendBar(*root, band, m_printColor, m_borderColor, m_borderWidth);
    for (DiagramColumn* column : getColumns())
        column->appendToSVGDocument(root);
}

} // namespace dravlo::diagram
