#pragma once

#include "data/Value.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/text/TextFormat.h"

namespace runtime {
class TextField;
}

namespace yorvex {

struct YxDataGridColumn;

/// One cell or horizontal header of a `YxDataGrid`: wrapped markup, of which the lines that fit are centred in the
/// cell's height. The grid keeps as many as it has in view, and reuses them as it scrolls.
class DataGridHtmlItemRenderer final : public runtime::DisplayObject {
public:
    /// Takes its background from the row's "bgColor", else from its "<data field>_bgcolor".
    void showCell(const data::Value& row, const YxDataGridColumn& column, const runtime::TextFormat& format,
                  QSizeF size);
    void showHeader(const YxDataGridColumn& column, const runtime::TextFormat& format, QSizeF size);

    /// Without markup.
    const QString& text() const;
    /// Empty when there is no link at that global point.
    QString linkAt(QPointF stagePosition) const;

protected:
    void init() override;

private:
    void fit(const runtime::TextFormat& format, QSizeF size);

    std::shared_ptr<runtime::TextField> m_field;
};

} // namespace yorvex
