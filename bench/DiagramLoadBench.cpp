#include "Ratio.h"

#include "diagram/library/SVGAssetLibrary.h"
#include "diagram/proxies/MVRProxy.h"
#include "diagram/view/DiagramView.h"
#include "runtime/ManualClock.h"
#include "runtime/display/Stage.h"

#include <benchmark/benchmark.h>

using namespace dravlo::diagram;

namespace {

constexpr int spritesPerRow = 20;
constexpr double pitch = 110;
constexpr double side = 64;

QString spriteKey(int index)
{
    return "s" + QString::number(index);
}

QPointF cornerOf(int index)
{
    return pitch * QPointF(QPoint(index % spritesPerRow, index / spritesPerRow));
}

data::XmlElement addElement(data::XmlElement parent, const QString& tag,
                            std::initializer_list<std::pair<const char*, QString>> attributes)
{
    data::XmlElement element = parent.appendChild(tag);
    for (const auto& [name, value] : attributes)
        element.setAttribute(name, value);
    return element;
}

QString boxText(const QRectF& box)
{
    return QString("%1,%2,%3,%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

/// Rows of captioned sprites, with three links to neighbours for every two of them.
data::XmlElement drawing(int spriteCount)
{
    data::XmlElement root("diagram");
    data::XmlElement lane =
        addElement(root, "panels", {{"multipanel", "false"}}).appendChild("panel").appendChild("lane");
    const data::XmlElement links = lane.appendChild("links");
    const data::XmlElement spritesLayer = lane.appendChild("sprites");
    const data::XmlElement captions = lane.appendChild("annotations");

    std::vector<data::XmlElement> sprites;
    for (int i = 0; i < spriteCount; ++i) {
        const QString key = spriteKey(i);
        const QRectF box(cornerOf(i), QSizeF(side, side));
        sprites.push_back(addElement(
            spritesLayer, "sprite",
            {{"id", key}, {"dataid", key}, {"annotation", key + "c"}, {"spriteid", "Router"}, {"box", boxText(box)}}));
        addElement(sprites.back(), "anchor", {{"id", key + "a"}, {"target", key + "c"}});
        addElement(captions, "annotation",
                   {{"id", key + "c"},
                    {"master", key + "a"},
                    {"dy", "64"},
                    {"spriteid", "annotation"},
                    {"box", boxText({box.bottomLeft(), QSizeF(100, 16)})}})
            .appendText("Host " + key);
    }

    for (int i = 0; i < spriteCount * 3 / 2; ++i) {
        const int from = i % spriteCount;
        const int to = (from + (i < spriteCount ? spritesPerRow : 1)) % spriteCount;
        const QString key = "l" + QString::number(i);
        const QPointF start = cornerOf(from) + QPointF(side, side) / 2;
        const QPointF end = cornerOf(to) + QPointF(side, side) / 2;
        addElement(sprites[from], "anchor", {{"id", key + "s"}, {"dx", "32"}, {"dy", "32"}, {"target", key}});
        addElement(sprites[to], "anchor", {{"id", key + "t"}, {"dx", "32"}, {"dy", "32"}, {"target", key}});
        const QString points = QString("%1,%2 %3,%4").arg(start.x()).arg(start.y()).arg(end.x()).arg(end.y());
        addElement(links, "link",
                   {{"id", key}, {"master", key + "s"}, {"target", key + "t"}, {"behaviour", "1"}, {"points", points}});
    }
    return root;
}

/// Reads the drawing, routes its links, mirrors it into a graph and finds every sprite by its key.
double secondsToLoad(const data::XmlElement& document, int spriteCount, benchmark::State& state)
{
    runtime::ManualClock clock;
    const auto stage = runtime::make<runtime::Stage>(QSizeF(2560, 1536));
    const auto view = stage->addChild(runtime::make<DiagramView>());
    view->setSize(2560, 1536);
    MVRProxy proxy(view.get());
    return bench::cpuSeconds([&] {
        view->fromXML(document);
        clock.advanceFrames(3);
        proxy.importGraph();
        for (int i = 0; i < spriteCount; ++i) {
            if (!view->getElementByDataObjectId(spriteKey(i)))
                state.SkipWithError("A sprite is missing");
        }
    });
}

/// Ten times the drawing should take no more than n log n work would. Each pass weighs one large drawing against
/// as many small ones as make up its size, half before it and half after, so that both meet the same disturbances: a
/// best time would favour the small drawing, whose short runs find a quiet moment far more often.
void loadDiagram(benchmark::State& state)
{
    constexpr int small = 400;
    constexpr int factor = 10;
    SVGAssetLibrary::loadBundled();
    const data::XmlElement smallDrawing = drawing(small);
    const data::XmlElement largeDrawing = drawing(factor * small);
    // The first reading also prepares what all the readings after it share, such as the symbols' drawings.
    secondsToLoad(smallDrawing, small, state);
    std::vector<double> smallTimes;
    std::vector<double> largeTimes;
    std::vector<double> ratios;
    for ([[maybe_unused]] auto iteration : state) {
        double smallTime = 0;
        for (int run = 0; run < factor; ++run) {
            if (run == factor / 2)
                largeTimes.push_back(secondsToLoad(largeDrawing, factor * small, state));
            smallTime += secondsToLoad(smallDrawing, small, state) / factor;
        }
        smallTimes.push_back(smallTime);
        ratios.push_back(largeTimes.back() / smallTime);
    }
    state.counters["ms_400"] = 1e3 * bench::median(smallTimes);
    state.counters["ms_4000"] = 1e3 * bench::median(largeTimes);
    state.counters["4000/400"] = bench::median(ratios);
    state.counters["growth/(n_log_n)(max_1.25)"] = bench::median(ratios) / bench::nLogNGrowth(small, factor * small);
}

} // namespace

BENCHMARK(loadDiagram)->Iterations(5)->Unit(benchmark::kMillisecond);
