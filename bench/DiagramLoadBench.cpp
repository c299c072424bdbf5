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
double secondsToLoad(int spriteCount, benchmark::State& state)
{
    const data::XmlElement document = drawing(spriteCount);
    double best = data::infinity;
    for (int run = 0; run < 3; ++run) {
        runtime::ManualClock clock;
        const auto stage = runtime::make<runtime::Stage>(QSizeF(2560, 1536));
        const auto view = stage->addChild(runtime::make<DiagramView>());
        view->setSize(2560, 1536);
        MVRProxy proxy(view.get());
        const auto load = [&] {
            view->fromXML(document);
            clock.advanceFrames(3);
            proxy.importGraph();
            for (int i = 0; i < spriteCount; ++i) {
                if (!view->getElementByDataObjectId(spriteKey(i)))
                    state.SkipWithError("A sprite is missing");
            }
        };
        best = std::min(best, bench::cpuSeconds(load));
    }
    return best;
}

/// Ten times the drawing should take at most 13 times as long.
void loadDiagram(benchmark::State& state)
{
    SVGAssetLibrary::loadBundled();
    for ([[maybe_unused]] auto iteration : state) {
        const double small = secondsToLoad(400, state);
        const double large = secondsToLoad(4000, state);
        state.counters["ms_400"] = small * 1000;
        state.counters["ms_4000"] = large * 1000;
        state.counters["ratio(max_13)"] = large / small;
    }
}

} // namespace

BENCHMARK(loadDiagram)->Iterations(1)->Unit(benchmark::kMillisecond);
