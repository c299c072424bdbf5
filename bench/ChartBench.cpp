#include "Ratio.h"
#include "Shaping.h"
#include "charting/layout/SerialLayout.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextFormat.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

using namespace charting;
using data::Value;

constexpr int ROW_COUNT = 10'000;
constexpr QSize CHART_SIZE(1024, 600);

/// A metric as monitoring sees it: a daily swing with noise on top, one row a minute.
Value metricRows()
{
    QRandomGenerator random(1);
    Value rows = Value::list();
    for (int i = 0; i < ROW_COUNT; ++i) {
        const double value = 50 + 30 * std::sin(i / 229.0) + random.bounded(10.0);
        rows.append(Value::map({{"label", Value::date(1.7e12 + i * 6e4)}, {"load", value}}));
    }
    return rows;
}

/// The whole way from the rows to the pixels, axes and labels included, against Qt drawing the line alone.
/// The argument is the line's thickness.
void Chart_LineOfTenThousandRows(benchmark::State& state)
{
    const Value rows = metricRows();
    const auto thickness = double(state.range(0));
    SerialModel model{.graphs = {std::make_shared<Graph>()}, .bounds = QRectF({}, CHART_SIZE)};
    model.graphs[0]->valueField = "load";
    model.graphs[0]->lineThickness = thickness;
    QImage image(CHART_SIZE, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);

    for ([[maybe_unused]] const auto pass : state) {
        SerialPlot plot;
        const double chart = bench::bestCpuSeconds([&] {
            model.rows = std::make_shared<SerialData>(rows, "label", true);
            model.shown = model.rows->all();
            Scene scene;
            plot = layOutSerial(model, scene);
            QPainter painter(&image);
            scene.paint(painter);
        });

        QPolygonF points;
        for (int row = 0; row < ROW_COUNT; ++row)
            points << plot.anchor({&plot.graphs[0], row});
        const double bare = bench::bestCpuSeconds([&] {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::black, thickness));
            painter.drawPolyline(points);
        });

        state.counters["chart_ms"] = 1e3 * chart;
        state.counters["chart/polyline(max_2)"] = chart / bare;
    }
}
BENCHMARK(Chart_LineOfTenThousandRows)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Laying out 4,000 captions in text fields, from their markup to their width, against Qt's engine shaping the same
/// texts in the same font, timed by turns.
void Text_FourThousandCaptions(benchmark::State& state)
{
    constexpr int captionCount = 4000;
    const QFont font = runtime::TextFormat{}.toFont();
    for ([[maybe_unused]] const auto pass : state) {
        // The faces load with the first text that a process lays out, once; that is not what a caption costs.
        runtime::make<runtime::TextField>()->setHtmlText("<body>Server</body>");
        const auto [fields, letters] = bench::bestCpuSecondsByTurns(
            [&] {
                std::vector<std::shared_ptr<runtime::TextField>> made;
                made.reserve(captionCount);
                for (int i = 0; i < captionCount; ++i) {
                    made.push_back(runtime::make<runtime::TextField>());
                    made.back()->setHtmlText(QString("<body>Server %1</body>").arg(i));
                    benchmark::DoNotOptimize(made.back()->textWidth());
                }
            },
            [&] {
                for (int i = 0; i < captionCount; ++i) {
                    benchmark::DoNotOptimize(bench::shapedWidth(QString("Server %1").arg(i), font));
                }
            },
            3);
        state.counters["fields_ms"] = 1e3 * fields;
        state.counters["fields/letters(max_2)"] = fields / letters;
    }
}
BENCHMARK(Text_FourThousandCaptions)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
