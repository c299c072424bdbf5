#pragma once

#include "data/Value.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

namespace dravlo::diagram {
class DiagramObject;
}

/// Brings element records to life. A drawing holds only the symbols; the records say which widget or picture goes into
/// which of them.
namespace yorvex {

class DashboardTab;

/// Gives every element of a freshly read drawing what its record asks for. A record that cannot be followed is traced
/// and skipped.
void createDashboardElements(DashboardTab& tab);

/// Makes the widget or picture of a record inside the symbol with this data-object id. Without an id it makes a new
/// symbol too, with its top left corner at the global `point` (else in the middle of the view), and files a copy of
/// the record for it. A picture is placed once it has loaded.
void createDashboardElementHelper(DashboardTab& tab, data::Value record, const QString& dataobjectid = {},
                                  std::optional<QPointF> point = {});

/// Gives the element a caption, if it takes one: in `box`, or else as wide as the element and as high as the text
/// needs.
void setElementAnnotation(dravlo::diagram::DiagramObject& element, const QString& text, std::optional<QRectF> box = {});

/// Takes all widgets of the tab out of edit mode, so that they react to taps.
void activateWidgets(DashboardTab& tab);

} // namespace yorvex
