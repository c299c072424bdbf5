#include "data/ReaderLimits.h"
#include "data/Amf3.h"
#include "data/Json.h"
#include "data/Xml.h"

#include <gtest/gtest.h>

namespace data {
namespace {

TEST(ReaderLimits, ShortInputsThatWouldFillTheMemoryAreRefused)
{
    EXPECT_THROW(parseJson('[' + QByteArray("0,").repeated(maxValueCount) + "0]"), ParseError);
    EXPECT_THROW(parseJson('"' + QByteArray(maxJsonTextBytes + 1, 'x') + '"'), ParseError);
    EXPECT_THROW(parseXml("<a>" + QByteArray("<b/>").repeated(maxXmlMarkupCount) + "</a>"), ParseError);

    // A list of nulls, and a class whose members have no names: one byte each.
    const QByteArray nulls(2 * maxValueCount, 1);
    EXPECT_THROW(parseAmf3(QByteArray::fromHex("09 ff8001 01") + nulls), ParseError);
    EXPECT_THROW(parseAmf3(QByteArray::fromHex("0a 83ff8003 01") + nulls + nulls), ParseError);
}

} // namespace
} // namespace data
