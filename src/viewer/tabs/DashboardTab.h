#pragma once

#include "data/Value.h"

#include <QString>

#include <functional>
#include <memory>

namespace dravlo::diagram {
class DiagramObject;
class DiagramView;
} // namespace dravlo::diagram

namespace yorvex {

class WidgetApplication;

/// One open dashboard: its drawing, its records and whatever work is under way for it.
class DashboardTab final {
public:
    /// A fresh UID, which the view carries as well.
    const QString& name() const;
    dravlo::diagram::DiagramView& view() const;

    /// The element records by data-object id. The map and its records are shared, so changes to them stay.
    data::Value records() const;
    /// The symbol or link with this data-object id, or null.
    dravlo::diagram::DiagramObject* element(const QString& dataobjectid) const;

    /// Runs `action` later, unless the tab is cleared or closed first.
    void delay(int milliseconds, std::function<void()> action);

    /// Asks the web service for something on behalf of this tab. The reply is dropped if the tab is cleared or closed
    /// meanwhile.
    void request(const QString& action, const data::Value& fields, std::function<void(const data::Value&)> onReply);

    /// Refreshes the statuses of all open dashboards, under the loading pop-up.
    void forceUpdateElementStatus();
};

} // namespace yorvex
