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

TEST(ReaderLimits, TheMarkupOfADocumentIsCountedExactly)
{
    // Text keeps the parser's work small. Both characters count wherever they stand, and the padding moves them
    // against the blocks of eight and sixteen bytes that are looked at together.
    const auto document = [](qsizetype markup, qsizetype padding) {
        const qsizetype inText = markup - 3; // "<a>", "<![CDATA[" and "</a>"
        return "<a><![CDATA[" + QByteArray(padding, ' ') + QByteArray("<=").repeated(inText / 2)
               + QByteArray(inText % 2, '=') + "]]></a>";
    };
    for (const qsizetype padding : {0, 3, 11}) {
        EXPECT_EQ(parseXml(document(maxXmlMarkupCount, padding)).text().size(), padding + maxXmlMarkupCount - 3);
        EXPECT_TRUE(isRefusedForSize([&] { parseXml(document(maxXmlMarkupCount + 1, padding)); }));
    }
}

/// The text of a drawing as a server stores it: `symbols` captioned symbols, each with an anchor for its caption and
/// one for each end of its links, and three links for every two symbols.
QByteArray storedDrawing(int symbols)
{
    const int links = symbols * 3 / 2;
    std::vector<QByteArray> anchors(static_cast<std::size_t>(symbols));
    QByteArray linkText;
    for (int index = 0; index < links; ++index) {
        const QByteArray id = 'l' + QByteArray::number(index);
        const int from = index % symbols;
        const int to = (from + 1 + index / symbols) % symbols;
        anchors[std::size_t(from)] += R"(<anchor id=")" + id + R"(-from" dx="24" dy="24" target=")" + id + R"("/>)";
        anchors[std::size_t(to)] += R"(<anchor id=")" + id + R"(-to" dx="24" dy="24" target=")" + id + R"("/>)";
        linkText += R"(<link id=")" + id + R"(" dataid=")" + id + R"(" master=")" + id + R"(-from" target=")" + id
                    + R"(-to" behaviour="1" geometry="0" x="0" y="0" points="40,30 120,30"/>)";
    }
    QByteArray sprites;
    QByteArray captions;
    for (int index = 0; index < symbols; ++index) {
        const QByteArray id = 's' + QByteArray::number(index);
        sprites += R"(<sprite id=")" + id + R"(" dataid=")" + id + R"(" annotation=")" + id
                   + R"(-caption" box="16,6,48,48" spriteid="Server">)" + anchors[std::size_t(index)]
                   + R"(<anchor id=")" + id + R"(-captioned" dx="0" dy="0" target=")" + id + R"(-caption"/></sprite>)";
        captions += R"(<annotation id=")" + id + R"(-caption" master=")" + id
                    + R"(-captioned" dx="-16" dy="50" box="0,56,80,20" spriteid="annotation">host )"
                    + QByteArray::number(index) + "</annotation>";
    }
    return R"(<diagram version="0" width="8000" height="6000"><panels multipanel="false"><panel><lane><links>)"
           + linkText + "</links><sprites>" + sprites + "</sprites><annotations>" + captions
           + "</annotations></lane></panel></panels></diagram>";
}

TEST(ReaderLimits, TheLargestDashboardsThatAreShownAreRead)
{
    // Ten thousand captioned symbols with fifteen thousand links, which the viewer is to open.
    const XmlElement drawing = parseXml(storedDrawing(10'000));
    const XmlElement lane = drawing.children().front().children().front().children().front();
    ASSERT_EQ(lane.children().size(), 3u);
    EXPECT_EQ(lane.children()[0].children().size(), 15'000u);
    EXPECT_EQ(lane.children()[1].children().size(), 10'000u);
    EXPECT_EQ(lane.children()[2].children().size(), 10'000u);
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
