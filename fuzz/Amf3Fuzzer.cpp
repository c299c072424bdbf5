// An encoded object: it is read, and must then survive being copied and written.

#include "data/Amf3.h"
#include "data/Json.h"
#include "support/Harness.h"

#include <QDateTime>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    data::Value value;
    try {
        value = data::parseAmf3(fuzz::toByteArray(bytes, size));
    } catch (const data::ParseError&) {
        return 0;
    }
    fuzz::require(value.deepCopy() == value, "a copy equals its original");
    fuzz::require(data::tryParseJson(data::toJson(value).toUtf8()).has_value(), "what is written as JSON can be read");
    data::parseAmf3(data::toAmf3(value));
    value.toNumber();
    value.toDateTime();
    return 0;
}
