#include "data/ReaderLimits.h"
#include "data/Amf3.h"
#include "data/Json.h"
#include "data/Xml.h"
#include "support/PeakMemory.h"

#include <gtest/gtest.h>

#include <functional>
#include <malloc.h>

namespace data {
namespace {

/// Whether `read` refuses its input, and for its size rather than for its form.
template <typename Read>
bool isRefusedForSize(Read read)
{
    try {
        read();
    } catch (const ParseError& error) {
        return error.isTooLarge();
    }
    ADD_FAILURE() << "not refused";
    return false;
}

TEST(ReaderLimits, ShortInputsThatWouldFillTheMemoryAreRefused)
{
    EXPECT_TRUE(isRefusedForSize([] { parseJson('[' + QByteArray("0,").repeated(maxValueCount) + "0]"); }));
    EXPECT_TRUE(isRefusedForSize([] { parseJson('"' + QByteArray(maxJsonTextBytes + 1, 'x') + '"'); }));
    EXPECT_TRUE(isRefusedForSize([] { parseJson(QByteArray(maxNestingDepth + 1, '[')); }));
    EXPECT_TRUE(isRefusedForSize([] { parseXml("<a>" + QByteArray("<b/>").repeated(maxXmlMarkupCount) + "</a>"); }));

    // A list of nulls, and a class whose members have no names: one byte each.
    const QByteArray nulls(2 * maxValueCount, 1);
    EXPECT_TRUE(isRefusedForSize([&] { parseAmf3(QByteArray::fromHex("09 ff8001 01") + nulls); }));
    EXPECT_TRUE(isRefusedForSize([&] { parseAmf3(QByteArray::fromHex("0a 83ff8003 01") + nulls + nulls); }));

    // What is merely broken says so.
    EXPECT_FALSE(isRefusedForSize([] { parseJson("[0,"); }));
    EXPECT_FALSE(isRefusedForSize([] { parseXml("<a><b></a>"); }));
    EXPECT_FALSE(isRefusedForSize([] { parseAmf3(QByteArray::fromHex("7f")); }));
}

/// How much more than it held before the process needed at most for `work`, as a multiple of `size`.
double peakRatio(qint64 size, const std::function<void()>& work)
{
    // What was freed goes back to the system, or the peak would start where the last one ended.
    malloc_trim(0);
    EXPECT_TRUE(support::forgetPeakMemory());
    const auto before = support::peakMemoryBytes();
    work();
    return double(support::peakMemoryBytes() - before) / double(size);
}

/// A status reply of the size that a wall of 25,000 elements brings.
QByteArray statusReply(int results)
{
    QByteArray reply = "[";
    for (int index = 0; index < results; ++index) {
        if (index > 0)
            reply += ',';
        const QByteArray n = QByteArray::number(index);
        reply +=
            R"({"oid":"wall!e)" + n + R"(","objectId":")" + n + R"(!7","host_id":")" + n
            + R"(","service_id":"7","current_state":"1","state_type":"1","output":"PING WARNING - Packet loss = 0%, RTA = 512.33 ms","last_check":"1767000000","last_state_change":"1766990000","problem_has_been_acknowledged":"0","scheduled_downtime_depth":"0","is_flapping":"0","perf_data":"rta=512.330000ms;500.000000;800.000000;0.000000 pl=0%;20;60;0","metrics":{"1":{"metric":"rta","value":"512.33","unit":"ms","warning":"500","critical":"800"},"2":{"metric":"pl","value":"0","unit":"%","warning":"20","critical":"60"}},"host_name":"router-)"
            + n + R"(.example","service_description":"PING"})";
    }
    return reply + ']';
}

TEST(ReaderLimits, DecodingAReplyCostsASmallMultipleOfItsSize)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "The sanitizer's own bookkeeping would count towards the peak.";
#endif
    const QByteArray reply = statusReply(27'000);
    ASSERT_GT(reply.size(), 16 << 20);
    std::size_t kept = 0;
    const double all = peakRatio(reply.size(), [&] { kept = parseJson(reply).size(); });
    EXPECT_EQ(kept, 27'000u);
    const double few = peakRatio(reply.size(), [&] {
        kept = parseJson(reply, [](const Value& result) { return result["oid"].toString().endsWith("00"); }).size();
    });
    EXPECT_EQ(kept, 269u);
    // A text far beyond the limit is refused before it is read into memory.
    const QByteArray longText = '"' + QByteArray(60 << 20, 'x') + '"';
    const double refused = peakRatio(longText.size(), [&] { EXPECT_THROW(parseJson(longText), ParseError); });
    EXPECT_LT(all, 5);
    EXPECT_LT(few, 0.5);
    EXPECT_LT(refused, 0.5);
}

} // namespace
} // namespace data
