#pragma once

#include "data/ParseError.h"
#include "data/Value.h"

namespace data {

/// Reads the first AMF3 value of `bytes`. Objects of any class become maps, an array with named members becomes a map
/// that also holds its items under "0", "1" and so on, vectors become lists, XML becomes text, and the collection and
/// proxy wrappers give what they wrap. Throws ParseError, also for a value that refers to itself or whose references
/// expand out of all proportion to its size.
Value parseAmf3(const QByteArray& bytes);

/// Writes a value as AMF3: maps as anonymous dynamic objects, lists as dense arrays.
QByteArray toAmf3(const Value& value);

} // namespace data
