/*
 * Measures the memory and processor time that a caption takes to be created and read from XML. The
 * documents are built before the loop, so they count in neither figure. A pass then fills a fresh
 * view through the factory and divides the totals by the number of captions.
 */
#include "Ratio.h"

#include "diagram/DiagramFactory.h"
#include "diagram/library/SVGAssetLibrary.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramView.h"
#include "runtime/ManualClock.h"
#include "runtime/display/Stage.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace dravlo::diagram;

namespace {

constexpr int captionCount = 4000;

/// What the process's allocator hands out at the moment, in bytes.
double heldBytes()
{
    // Counts blocks in use, without those that were freed and kept for reuse, so two readings
    // differ by what was retained in between.
    return static_cast<double>(mallinfo2().uordblks);
}

data::XmlElement captionElement(int index)
{
    data::XmlElement xml("annotation");
    xml.setAttribute("id", "c" + QString::number(index));
    xml.setAttribute("spriteid", "annotation");
    // Twenty to a row, 110 apart: caption 41 is in column 1 of row 2, with the box 110,220,100,16.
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

        std::vector<std::shared_ptr<DiagramAnnotation>> captions;
        // Reserved before the first reading, so that the array of pointers is not weighed with the
        // captions.
        captions.reserve(captionCount);
        const double before = heldBytes();
        const double seconds = bench::cpuSeconds([&] {
            for (const data::XmlElement& xml : documents) {
                captions.push_back(factory.create<DiagramAnnotation>("annotation", view.get()));
                captions.back()->fromXML(xml);
            }
        });
        const double bytes = heldBytes() - before;
        // The last caption has to read host 3999; otherwise the figures would describe captions
        // that were never filled.
        if (captions.back()->text() != "host " + QString::number(captionCount - 1))
            state.SkipWithError("A caption lost its text");

        state.counters["us_a_caption"] = 1e6 * seconds / captionCount;
        state.counters["KB_a_caption"] = bytes / captionCount / 1024;
    }
}
BENCHMARK(Diagram_Captions)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
