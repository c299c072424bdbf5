#pragma once

#include <cstdint>

namespace data {

/// The byte that opens each AMF3 value.
enum class Amf3Marker : std::uint8_t {
    Undefined,
    Null,
    False,
    True,
    Integer,
    Double,
    String,
    XmlDocument,
    Date,
    Array,
    Object,
    Xml,
    ByteArray,
    IntVector,
    UIntVector,
    DoubleVector,
    ObjectVector,
    Dictionary,
};

/// AMF3 integers have 29 bits, and lie in [-amf3IntegerLimit, amf3IntegerLimit).
inline constexpr std::int32_t amf3IntegerLimit = 1 << 28;

} // namespace data
