/*
 * Checks the AMF3 reader and writer with bytes spelled out in hex and with one value sent through
 * both. What is read is compared as JSON text; a refusal is judged by the words of its ParseError
 * and by whether it blames the size. Several inputs rely on reference numbers: an array or object
 * takes the next number when it begins, so the outermost is 0 and the first one inside it is 1.
 */
#include "data/Amf3.h"

#include "data/Json.h"

#include <gtest/gtest.h>

using namespace data;

namespace {

// fromHex skips whatever is not a hex digit, so spaces may mark off the parts.
QByteArray hex(const char* digits)
{
    return QByteArray::fromHex(digits);
}

// Begins an object whose class writes its own body, which the caller appends. The length is one
// byte, size * 2 + 1, so a name may have at most 63 characters; 28 give 57.
QByteArray externalizable(const QByteArray& className)
{
    return hex("0a 07") + static_cast<char>(className.size() * 2 + 1) + className;
}

} // namespace

TEST(Amf3, ReadsThePublishedEncodings)
{
    const std::pair<QByteArray, const char*> cases[] = {
        {hex("04 81 00"), "128"},
        {hex("04 ff ff ff ff"), "-1"},
        {hex("05 3ff8000000000000"), "1.5"},
        {hex("09 05 01 06 03 61 06 00"), R"(["a","a"])"},
        {hex("09 03 03 6b 04 01 01 04 02"), R"({"k":1,"0":2})"},
        // A sealed object, a second one by a traits reference, and the first again by an object reference.
        {hex("09 07 01 0a 13 03 50 03 78 04 01 0a 01 04 02 0a 02"), R"([{"x":1},{"x":2},{"x":1}])"},
        {hex("0a 1b 01 03 78 04 01 03 79 03 01"), R"({"x":1,"y":true})"},
        {hex("0d 05 00 00000001 ffffffff"), "[1,-1]"},
        {hex("11 03 00 04 07 06 03 61"), R"({"7":"a"})"},
        {externalizable("messaging.io.ArrayCollection") + hex("09 03 01 04 05"), "[5]"},
        {externalizable("messaging.io.ObjectProxy") + hex("0a 0b 01 03 61 01 01"), R"({"a":null})"},
    };
    for (const auto& [bytes, json] : cases)
        EXPECT_EQ(toJson(parseAmf3(bytes)).toStdString(), json);
}

TEST(Amf3, WritesWhatItReadsAndNoticesEveryTruncation)
{
    const QString longText(200, u'ñ');
    const Value row = Value::map({{"name", "db"}, {"bytes", Value::bytes(hex("00ff"))}, {"at", Value::date(1e12)}});
    // The repeated text and row can be written as references. The whole numbers stand where the
    // encoding changes: 16384 is the first to take three bytes, 2097152 the first to take four,
    // and outside -268435456 to 268435455 only a double will do.
    const Value value = Value::list({longText,
                                     row,
                                     row,
                                     longText,
                                     "db",
                                     {},
                                     nullptr,
                                     "",
                                     127,
                                     16384,
                                     2097152,
                                     268435455,
                                     268435456,
                                     -268435456,
                                     -268435457,
                                     0.25});
    const QByteArray bytes = toAmf3(value);

    EXPECT_EQ(parseAmf3(bytes), value);
    // The value is written as a reference to its own key, since both share one table of texts.
    EXPECT_EQ(toAmf3(Value::map({{"a", "a"}})), hex("0a 0b 01 03 61 06 00 01"));
    for (qsizetype length = 0; length < bytes.size(); ++length)
        EXPECT_THROW(parseAmf3(bytes.left(length)), ParseError) << length;
}

TEST(Amf3, RefusesHostileInput)
{
    // Each array holds the one before it twice.
    QByteArray doubling = hex("09 79 01 09 01 01");
    // Some 400 bytes thus describe 2^59 empty arrays. A reference is the number doubled, at most
    // 118, which still fits one byte.
    for (char previous = 1; previous < 60; ++previous)
        doubling += hex("09 05 01") + (hex("09") + static_cast<char>(previous * 2)).repeated(2);
    // Two chains that are shallow enough, the second ending in a reference to the first.
    const QByteArray chain = hex("09 03 01").repeated(200);
    // Neither chain passes 201 levels as written, but following the reference makes 401.
    const QByteArray deepByReference = hex("09 05 01") + chain + hex("01") + chain + hex("09 02");

    const std::pair<QByteArray, const char*> cases[] = {
        {hex("09 03 01 09 00"), "contains itself"},
        {hex("09 ff ff ff ff 01"), "ends early"},
        {hex("0c ff ff ff ff"), "ends early"},
        {hex("06 04"), "leads nowhere"},
        {hex("7f"), "unknown type"},
        {externalizable("some.Class"), "private format"},
        {hex("09 03 01").repeated(100'000), "too deeply"},
        {deepByReference, "too deeply"},
        {doubling, "expand too far"},
    };
    for (const auto& [bytes, reason] : cases) {
        try {
            parseAmf3(bytes);
            ADD_FAILURE() << reason;
        } catch (const ParseError& error) {
            EXPECT_TRUE(error.message().contains(reason)) << error.what();
            // Too deep or too large is not the same as wrong.
            const bool beyondLimits = QString(reason) == "too deeply" || QString(reason) == "expand too far";
            EXPECT_EQ(error.isTooLarge(), beyondLimits) << reason;
        }
    }
}
