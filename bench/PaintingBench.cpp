#include "Ratio.h"

#include "runtime/display/Renderer.h"
#include "runtime/quick/StageItem.h"

#include <QPainter>
#include <QQuickWindow>
#include <benchmark/benchmark.h>

#include <random>

using namespace runtime;

namespace {

/// 2,000 six-shape symbols in a 2048 x 1536 window.
class SymbolWall {
public:
    SymbolWall()
    {
        window.resize(2048, 1536);
        item.setSize(window.size());
        item.setColor(Qt::white);
        item.stage()->addChild(layer);
        for (int index = 0; index < 2000; ++index) {
            const auto symbol = layer->addChild(make<Sprite>());
            symbol->setPosition(QPointF(8 + 40.7 * (index % 50), 6 + 38.1 * std::floor(index / 50.0)));
            for (int part = 0; part < 6; ++part) {
                Graphics& graphics = symbol->addChild(make<Shape>())->graphics();
                graphics.lineStyle(1, 0x303840);
                graphics.beginFill(0x607080 + 0x101010 * part);
                graphics.drawRoundRect(2 * part, 2 * part, 28 - 4 * part, 26 - 4 * part, 6, 6);
            }
        }
    }

    void showStatus(int index, int status)
    {
        constexpr std::array<Rgb, 4> colors{0x5DBC5E, 0xF1CD5D, 0xE64747, 0xB2B2B2};
        const Rgb color = colors[status % colors.size()];
        const ColorTransform tint{qRed(color) / 160.0, qGreen(color) / 160.0, qBlue(color) / 160.0};
        layer->getChildAt(index)->setFilters({tint.toFilter(), GlowFilter{color, 1, 8, 8}});
    }

    double fullRepaintSeconds()
    {
        return bench::bestCpuSeconds([this] {
            layer->setX(1 - layer->x());
            item.picture();
        });
    }

    QQuickWindow window;
    StageItem item{window.contentItem()};
    std::shared_ptr<Sprite> layer = make<Sprite>();
};

void Painting_FiltersAndSmallChanges(benchmark::State& state)
{
    for ([[maybe_unused]] const auto pass : state) {
        SymbolWall wall;
        const double plain = wall.fullRepaintSeconds();
        for (int index = 0; index < wall.layer->numChildren(); ++index)
            wall.showStatus(index, index);
        const double filtered = wall.fullRepaintSeconds();

        constexpr int changes = 200;
        int status = 0;
        const double oneSymbol = bench::bestCpuSeconds([&] {
                                     for (int change = 0; change < changes; ++change) {
                                         wall.showStatus(1025, ++status);
                                         wall.item.picture();
                                     }
                                 })
                                 / changes;

        state.counters["plain_ms"] = 1e3 * plain;
        state.counters["filtered/plain(max_1.5)"] = filtered / plain;
        state.counters["one/full(max_0.02)"] = oneSymbol / std::min(plain, filtered);
    }
}
BENCHMARK(Painting_FiltersAndSmallChanges)->Iterations(1)->Unit(benchmark::kMillisecond);

void Painting_MovingTheShownTree(benchmark::State& state)
{
    SymbolWall wall;
    wall.window.show();
    wall.window.grabWindow();
    const auto before = Renderer::paintedNodeCount();
    for ([[maybe_unused]] const auto pass : state) {
        wall.item.setX(wall.item.x() + 1);
        wall.item.followGesture(*wall.layer);
        wall.layer->setY(wall.layer->y() + 1);
        wall.window.grabWindow();
    }
    state.counters["painted_nodes(max_0)"] = static_cast<double>(Renderer::paintedNodeCount() - before);
}
BENCHMARK(Painting_MovingTheShownTree)->Iterations(20)->Unit(benchmark::kMillisecond);

/// A line of `count` points that wanders over a 2048 x 1536 picture in steps of up to 100 pixels, crossing itself
/// again and again.
QPainterPath wanderingLine(int count)
{
    std::mt19937 random(1);
    std::uniform_real_distribution<double> step(-100, 100);
    QPainterPath path(QPointF(1024, 768));
    for (int point = 1; point < count; ++point)
        path.lineTo(std::clamp(path.currentPosition().x() + step(random), 0.0, 2048.0),
                    std::clamp(path.currentPosition().y() + step(random), 0.0, 1536.0));
    return path;
}

double paintingSeconds(const std::function<void(QPainter&)>& paint, int runs)
{
    QImage image(2048, 1536, QImage::Format_ARGB32_Premultiplied);
    return bench::bestCpuSeconds(
        [&] {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            paint(painter);
        },
        runs);
}

void Painting_LinkThatCrossesItself(benchmark::State& state)
{
    for ([[maybe_unused]] const auto pass : state) {
        const QPainterPath path = wanderingLine(3000);
        const QPen pen(QColor(0x87, 0x87, 0xde), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        const auto line = [&](double alpha) {
            const auto shape = make<Shape>();
            shape->graphics().lineStyle(2, 0x8787de, alpha);
            shape->graphics().drawPath(path);
            return shape;
        };
        const auto opaque = line(1);
        const auto translucent = line(0.5);

        const double ours = bench::bestCpuSeconds([&] { snapshot(*opaque, {2048, 1536}); });
        const double oursTranslucent = bench::bestCpuSeconds([&] { snapshot(*translucent, {2048, 1536}); });
        const double segments = paintingSeconds(
            [&](QPainter& painter) {
                painter.setPen(pen);
                for (int i = 1; i < path.elementCount(); ++i)
                    painter.drawLine(QPointF(path.elementAt(i - 1)), QPointF(path.elementAt(i)));
            },
            5);
        const double outline = paintingSeconds([&](QPainter& painter) { painter.strokePath(path, pen); }, 1);

        state.counters["ours_ms"] = 1e3 * ours;
        state.counters["ours/segments(max_1.5)"] = ours / segments;
        state.counters["translucent/segments(max_3)"] = oursTranslucent / segments;
        state.counters["ours/one_outline(max_0.1)"] = ours / outline;
    }
}
BENCHMARK(Painting_LinkThatCrossesItself)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
