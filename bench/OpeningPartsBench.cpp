#include "Ratio.h"
#include "Shaping.h"

#include "data/Json.h"
#include "diagram/DiagramFactory.h"
#include "diagram/library/SVGAssetLibrary.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramView.h"
#include "runtime/ManualClock.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextLayout.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <malloc.h>

using namespace dravlo::diagram;

namespace {

constexpr int captionCount = 4000;

/// What the process's allocator hands out at the moment, in bytes.
double heldBytes()
{
    return static_cast<double>(mallinfo2().uordblks);
}

data::XmlElement captionElement(int index)
{
    data::XmlElement xml("annotation");
    xml.setAttribute("id", "c" + QString::number(index));
    xml.setAttribute("spriteid", "annotation");
    xml.setAttribute("box", QString("%1,%2,100,16").arg(index % 20 * 110).arg(index / 20 * 110));
    xml.appendText("host " + QString::number(index));
    return xml;
}

/// Reads captions as a drawing's annotations layer does, and weighs what each one keeps and costs until it is drawn
/// once.
void Diagram_Captions(benchmark::State& state)
{
    SVGAssetLibrary::loadBundled();
    std::vector<data::XmlElement> documents;
    for (int i = 0; i < captionCount; ++i)
        documents.push_back(captionElement(i));

    for ([[maybe_unused]] auto iteration : state) {
        runtime::ManualClock clock;
        const auto stage = runtime::make<runtime::Stage>(QSizeF(2560, 1536));
        const auto view = stage->addChild(runtime::make<DiagramView>());
        view->setSize(2560, 1536);
        const DiagramFactory& factory = DiagramFactory::getInstance();

        // The faces load with the first caption that a process reads, once; that is not what a caption costs.
        factory.create<DiagramAnnotation>("annotation", view.get())->fromXML(captionElement(captionCount));

        std::vector<std::shared_ptr<DiagramAnnotation>> captions;
        captions.reserve(captionCount);
        const double before = heldBytes();
        const double seconds = bench::cpuSeconds([&] {
            for (const data::XmlElement& xml : documents) {
                captions.push_back(factory.create<DiagramAnnotation>("annotation", view.get()));
                captions.back()->fromXML(xml);
            }
        });
        const double bytes = heldBytes() - before;
        if (captions.back()->text() != "host " + QString::number(captionCount - 1))
            state.SkipWithError("A caption lost its text");
        // What the letters alone cost: each caption's text shaped once by Qt's engine, in its font.
        const QFont font = runtime::TextFormat{.size = 12}.toFont();
        const double letters = bench::bestCpuSeconds([&] {
            for (int i = 0; i < captionCount; ++i) {
                benchmark::DoNotOptimize(bench::shapedWidth("host " + QString::number(i), font));
            }
        });

        state.counters["us_a_caption"] = 1e6 * seconds / captionCount;
        state.counters["caption/letters(max_8)"] = seconds / letters;
        state.counters["KB_a_caption(max_8)"] = bytes / captionCount / 1024;
    }
}
BENCHMARK(Diagram_Captions)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The text of a drawing of captioned symbols, with three links for every two of them, as a dashboard stores it.
QByteArray drawingText(int symbols)
{
    const auto uid = [](char kind, int index) {
        return QString("%1%2-0000-4000-8000-000000000000").arg(kind).arg(index, 7, 10, QChar('0'));
    };
    QString sprites;
    QString captions;
    QString links;
    for (int i = 0; i < symbols; ++i) {
        const QString box = QString("%1,%2").arg(i % 60 * 120).arg(i / 60 * 120);
        sprites += QString("<sprite id='%1' dataid='host%2' spriteid='Server' annotation='%3' box='%4,64,64' "
                           "selectable='true'><anchor id='%5' target='%3' dx='0' dy='0'/></sprite>")
                       .arg(uid('S', i), QString::number(i), uid('C', i), box, uid('A', i));
        captions += QString("<annotation id='%1' master='%2' spriteid='annotation' dx='-18' dy='64' "
                            "box='%3,100,16'><![CDATA[host %4]]></annotation>")
                        .arg(uid('C', i), uid('A', i), box, QString::number(i));
    }
    for (int i = 0; i < symbols * 3 / 2; ++i)
        links += QString("<link id='%1' master='%2' target='%3' behaviour='1' points='10,10 200,10 200,120'/>")
                     .arg(uid('L', i), uid('A', i % symbols), uid('A', (i + 1) % symbols));
    return QString("<diagram xmlns:k='urn:yorvex:svg-extension' width='7200' height='9000'><panels><panel><lane>"
                   "<links>%1</links><sprites>%2</sprites><annotations>%3</annotations></lane></panel></panels>"
                   "</diagram>")
        .arg(links, sprites, captions)
        .toUtf8();
}

/// Reads the text of a drawing of 4,000 symbols into a tree, and weighs the time and what the tree holds.
void Xml_ReadingADrawing(benchmark::State& state)
{
    const QByteArray text = drawingText(captionCount);
    for ([[maybe_unused]] auto iteration : state) {
        data::XmlElement root;
        const double before = heldBytes();
        const double seconds = bench::bestCpuSeconds([&] {
            root = {};
            root = data::parseXml(text);
        });
        const double held = heldBytes() - before;
        if (root.child("panels").child("panel").child("lane").child("sprites").children().size() != captionCount)
            state.SkipWithError("The drawing was not read whole");
        const double parsing = bench::bestCpuSeconds([&] {
            pugi::xml_document document;
            benchmark::DoNotOptimize(document.load_buffer(text.constData(), std::size_t(text.size())));
        });

        state.counters["read_ms"] = 1e3 * seconds;
        state.counters["read/parser(max_13)"] = seconds / parsing;
        state.counters["tree_MB"] = held / (1 << 20);
        state.counters["tree/text(max_6)"] = held / static_cast<double>(text.size());
    }
}
BENCHMARK(Xml_ReadingADrawing)->Iterations(1)->Unit(benchmark::kMillisecond);

/// A saved dashboard as the server sends it: the drawing as Base64 and its element records as JSON, both within the
/// JSON of the reply.
QByteArray replyText(int symbols)
{
    data::Value records = data::Value::map();
    for (int i = 0; i < symbols * 5 / 2; ++i) {
        records.set(
            "host" + QString::number(i),
            data::Value::map(
                {{"type", "symbol"}, {"value", "Symbol"}, {"objectType", 0}, {"selectedItem", QString::number(i)}}));
    }
    const data::Value reply = data::Value::map({{"id", 7},
                                                {"uid", "grid"},
                                                {"name", "A grid"},
                                                {"metadata", data::toJson(records)},
                                                {"diagram", QString::fromLatin1(drawingText(symbols).toBase64())},
                                                {"width", 7200},
                                                {"height", 9000}});
    return data::toJson(reply).toUtf8();
}

/// Reads the reply of a dashboard of 4,000 symbols, against decoding its bytes into text, which any reader must do.
void Json_ReadingAReply(benchmark::State& state)
{
    const QByteArray text = replyText(captionCount);
    for ([[maybe_unused]] auto iteration : state) {
        data::Value reply;
        const double seconds = bench::bestCpuSeconds([&] { reply = data::parseJson(text); });
        if (reply["metadata"].toString().size() < captionCount)
            state.SkipWithError("The reply was not read whole");
        const double decoding =
            bench::bestCpuSeconds([&] { benchmark::DoNotOptimize(QString::fromUtf8(text).size()); });

        state.counters["read_ms"] = 1e3 * seconds;
        state.counters["read/decoding(max_30)"] = seconds / decoding;
    }
}
BENCHMARK(Json_ReadingAReply)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
