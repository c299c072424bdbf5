#pragma once

#include "data/ParseError.h"
#include "data/Value.h"

#include <functional>
#include <optional>

namespace data {

/// Reads UTF-8 JSON. Keys keep their order, and the top level may be a scalar. Throws ParseError.
Value parseJson(const QByteArray& utf8);
Value parseJson(const QString& text);
inline Value parseJson(const char* utf8)
{
    return parseJson(QByteArray(utf8));
}

/// Decides, for each item of a list at the top level as soon as it has been read, whether the list keeps it.
using ItemFilter = std::function<bool(const Value& item)>;
/// As parseJson(), dropping the items of a top-level list that `keep` refuses.
Value parseJson(const QByteArray& utf8, const ItemFilter& keep);

/// As parseJson(), for callers that need no reason for a failure.
std::optional<Value> tryParseJson(const QByteArray& utf8);

/// Writes compact JSON. Absent members are left out; other absent values, NaN and the infinities are written as null,
/// dates as ISO 8601 text and bytes as Base64 text.
QString toJson(const Value& value);

} // namespace data
