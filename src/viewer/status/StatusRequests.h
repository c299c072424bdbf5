#pragma once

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

    /// What to send as "jsonData".
    std::vector<data::Value> requests() const { return m_requests.values(); }

private:
    data::Value requestFor(const QString& objectType);

    data::Value m_requests = data::Value::map();
};

} // namespace yorvex
