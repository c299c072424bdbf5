#pragma once

#include "data/Value.h"
#include "runtime/net/Request.h"

namespace yorvex {

class ViewerContext;

/// The viewer's own copy of the server's list of dashboards, for a host that has no list of its own.
class DashboardList final {
public:
    explicit DashboardList(ViewerContext& context) : m_context(context) {}

    /// Each has "label", "duid", "acl", "value" (its key in the reply), "image" (the encoded thumbnail), "img" (the
    /// address of a picture for want of one) and "info", a list of one-member maps from a heading to a text.
    const data::Value& entries() const { return m_entries; }

    /// Asks the server. The list stays as it is when no readable answer comes.
    void getDashboards();
    /// Replaces the list by the records of a reply.
    const data::Value& getDashboardsResult(const data::Value& reply);

private:
    ViewerContext& m_context;
    data::Value m_entries = data::Value::list();
    runtime::Request m_request;
};

} // namespace yorvex
