#pragma once

#include "data/Value.h"

#include <optional>

namespace yorvex {

/// One column of a `YxDataGrid`: which member of the rows it shows, and how.
struct YxDataGridColumn {
    enum class HeaderRenderer { Plain, Html, Vertical };

    explicit YxDataGridColumn(const QString& dataField = {}) : dataField(dataField), headerText(dataField) {}

    /// The markup of this column's cell in `row`.
    QString itemToLabel(const data::Value& row) const;

    QString dataField;
    QString headerText;
    /// Writes numbers with SI prefixes. Numbers that come as text stay as they are.
    bool usePrefix = false;
    /// backgroundColor, color, fontSize and textAlign; where one is missing the grid's counts.
    data::Value styles = data::Value::map();
    /// In pixels, once the grid has applied its `columnWidths`.
    std::optional<double> width;
    HeaderRenderer headerRenderer = HeaderRenderer::Plain;
};

} // namespace yorvex
