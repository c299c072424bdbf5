/*
 * Shows one cell or header by putting its text into a wrapped field and fitting that field to the
 * given size. `fit` measures the laid-out lines, so the text has to be set before it runs.
 * `showCell` renews text, format and background together, so a reused renderer keeps nothing of
 * its earlier row.
 */
#include "widgets/grid/DataGridHtmlItemRenderer.h"

#include "runtime/text/TextField.h"
#include "widgets/grid/YxDataGridColumn.h"

namespace yorvex {

using runtime::TextField;

void DataGridHtmlItemRenderer::init()
{
    m_field = addChild(runtime::make<TextField>());
    m_field->setWordWrap(true);
}

void DataGridHtmlItemRenderer::showCell(const data::Value& row, const YxDataGridColumn& column,
                                        const runtime::TextFormat& format, QSizeF size)
{
    m_field->setHtmlText(column.itemToLabel(row));
    fit(format, size);

    graphics().clear();
    const data::Value color = row["bgColor"].valueOr(row[column.dataField + "_bgcolor"]);
    if (!color.isNullish()) {
        graphics().beginFill(color.toUInt() & RGB_MASK);
        graphics().drawRect({QPointF(), size});
        graphics().endFill();
    }
}

void DataGridHtmlItemRenderer::showHeader(const YxDataGridColumn& column, const runtime::TextFormat& format,
                                          QSizeF size)
{
    if (column.headerRenderer == YxDataGridColumn::HeaderRenderer::Html)
        m_field->setHtmlText(column.headerText);
    else
        m_field->setText(column.headerText);
    fit(format, size);
}

void DataGridHtmlItemRenderer::fit(const runtime::TextFormat& format, QSizeF size)
{
    // Half the type size, but at most a tenth of the cell: at size 12, 6 for a width of 100 and 4
    // for 40.
    const double sidePadding = std::min(format.size / 2, size.width() / 10);
    m_field->setFormat(format);
    m_field->setWidth(std::max(0.0, size.width() - 2 * sidePadding));

    // Half a line at the bottom of a cell would only be noise.
    double shownHeight = 0;
    for (const runtime::TextLine& line : m_field->layout().lines()) {
        // The first line is kept even when it is taller than the cell.
        if (shownHeight > 0 && line.top + line.height > size.height())
            break;
        shownHeight = line.top + line.height;
    }
    // A picture that has yet to arrive may need more room than its line takes now.
    const bool allShown = shownHeight >= m_field->textHeight();
    const double top = std::max(0.0, (size.height() - shownHeight) / 2);
    m_field->setHeight(size.height() + 2 * TextField::GUTTER);
    m_field->setPosition({sidePadding, top - TextField::GUTTER});
    // The clip is in the field's coordinates, where the cell's top edge lies at GUTTER - top. If
    // lines were dropped, it ends below the last one shown.
    m_field->setClipRect(QRectF(0, TextField::GUTTER - top, m_field->width(),
                                allShown ? size.height() : std::min(size.height(), top + shownHeight)));
}

const QString& DataGridHtmlItemRenderer::text() const
{
    return m_field->text();
}

QString DataGridHtmlItemRenderer::linkAt(QPointF stagePosition) const
{
    const QPointF point = m_field->globalToLocal(stagePosition);
    // Links in clipped lines do not count, and without a clip none does.
    return m_field->clipRect().value_or(QRectF()).contains(point) ? m_field->linkAt(point) : QString();
}

} // namespace yorvex
