#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/text/TextFormat.h"

namespace runtime {
class TextField;
}

namespace yorvex {

/// A header of a `YxDataGrid` whose text reads from the bottom upwards.
class YxVerticalDataGridHeader final : public runtime::DisplayObject {
public:
    void setHeader(const QString& html, runtime::TextFormat format);
    /// The height that the text asks of the header row; 0 for no text.
    double neededHeight() const;
    /// Stands the text on the bottom of a cell of this size, in its middle.
    void fit(QSizeF size);

protected:
    void init() override;

private:
    std::shared_ptr<runtime::TextField> m_field;
};

} // namespace yorvex
