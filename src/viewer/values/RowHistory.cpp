/*
 * Brings widget values into the form of row lists, compares the members of rows, and trims a
 * history from its old end.
 */
#include "viewer/values/RowHistory.h"

#include <algorithm>

namespace yorvex {

using data::Value;

Value asRows(const Value& values)
{
    if (values.isList())
        return values;
    return values.isMap() ? Value::list({values}) : Value::list();
}

bool lacksMemberOf(const Value& row, const Value& other, const QStringList& optional)
{
    const QStringList keys = other.keys();
    return std::any_of(keys.begin(), keys.end(),
                       [&](const QString& key) { return !row.has(key) && !optional.contains(key); });
}

Value newestRows(std::vector<Value> history, int addedByReply)
{
    constexpr int historyLength = 24;
    // With 60 rows held, a reply of 5 keeps 24 and a reply of 40 keeps 40. A shorter history stays
    // whole.
    const int kept = std::min(std::max(historyLength, addedByReply), static_cast<int>(history.size()));
    history.erase(history.begin(), history.end() - kept);
    return Value::list(std::move(history));
}

} // namespace yorvex
