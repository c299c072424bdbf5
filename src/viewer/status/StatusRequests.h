#pragma once

#include "data/Json.h"
#include "data/Value.h"

#include <QString>

#include <vector>

namespace yorvex {

/// The status requests of one refresh, one for each object type, filled element by element.
class StatusRequests final {
public:
    /// Adds an element under `oid`, the key by which its result comes back. Where the record allows it, the choices in
    /// `filters` (filter field to chosen item) replace its object, its metric or its handler's parameters.
    void add(const QString& oid, data::Value record, const data::Value& filters);

    /// What to send as "jsonData", one request for each object type in the order they first came.
    std::vector<data::Value> requests() const;
    /// Keeps, of the reply to the request at `index`, the results that it asked for: by their whole oid, or by the
    /// element's part of it.
    data::ItemFilter askedFor(std::size_t index) const;

private:
    /// One request as it grows. Its lists are plain vectors until it is sent, as an element adds to each.
    struct Pending {
        QString objectType;
        std::vector<data::Value> objectIds;
        std::vector<data::Value> oids;
        std::vector<data::Value> metricIds;
        std::vector<data::Value> realTimeOids;
        std::vector<data::Value> extendedStatusOids;
        data::Value cpOids = data::Value::map();
        data::Value baselineOids = data::Value::map();
        data::Value customHandlerOids = data::Value::map();
    };

    Pending& requestFor(const QString& objectType);

    std::vector<Pending> m_requests;
};

} // namespace yorvex
