#include "Ratio.h"
#include "runtime/ManualClock.h"
#include "runtime/display/Renderer.h"
#include "widgets/grid/YxDataGrid.h"

#include <benchmark/benchmark.h>

namespace {

using data::Value;

/// From handing a new grid its rows to having its pixels.
double paintingSeconds(int rowCount)
{
    const QStringList fields{"host", "service", "state", "load", "output"};
    Value rows = Value::list();
    for (int index = 0; index < rowCount; ++index) {
        Value row = Value::map();
        for (const QString& field : fields)
            row.set(field, QString("<b>%1</b> %2").arg(field).arg(index));
        rows.append(row);
    }

    return bench::bestCpuSeconds(
        [&] {
            const auto grid = runtime::make<yorvex::YxDataGrid>();
            grid->setSize(1000, 800);
            grid->setColumns(std::vector<yorvex::YxDataGridColumn>(fields.begin(), fields.end()));
            grid->setDataProvider(rows);
            grid->validateNow();
            benchmark::DoNotOptimize(runtime::snapshot(*grid, {1000, 800}));
        },
        10);
}

void DataGrid_PaintingManyRows(benchmark::State& state)
{
    const runtime::ManualClock clock;
    for ([[maybe_unused]] const auto pass : state) {
        const double few = paintingSeconds(100);
        state.counters["100_rows_ms"] = 1e3 * few;
        state.counters["10000/100(max_2)"] = paintingSeconds(10'000) / few;
    }
}
BENCHMARK(DataGrid_PaintingManyRows)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
