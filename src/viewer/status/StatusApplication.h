#pragma once

#include "data/Value.h"

#include <QString>

namespace yorvex {

class DashboardTab;

/// Applies one result of a status reply to the element with this data-object id, if the tab has it: keeps the result
/// in the element's record, and hands values to its widget or gives it the look of its status. What was received stays
/// as it is.
void applyStatusResult(DashboardTab& tab, const QString& dataobjectid, const data::Value& received);

} // namespace yorvex
