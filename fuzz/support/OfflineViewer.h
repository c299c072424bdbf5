#pragma once

#include "viewer/viewer.h"

namespace fuzz {

/// The viewer without a window or a server. It is slow to start, so all inputs share one.
yorvex::viewer& offlineViewer();

/// A dashboard that is open in that viewer for as long as this object exists.
class OpenDashboard final {
public:
    /// The record is as a server sends it, but "background" and "metadata" may be plain objects and "diagram" plain
    /// XML.
    explicit OpenDashboard(const data::Value& record);
    OpenDashboard(const OpenDashboard&) = delete;
    OpenDashboard& operator=(const OpenDashboard&) = delete;
    ~OpenDashboard();

    yorvex::DashboardTab& tab() const { return *m_tab; }

    /// Applies a status reply twice, as the second meets what the first has left, and paints after each.
    void showStatuses(const data::Value& reply) const;
    void paint() const;

private:
    yorvex::DashboardTab* m_tab;
};

} // namespace fuzz
