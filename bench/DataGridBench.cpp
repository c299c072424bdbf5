/*
 * Checks that painting a grid hardly depends on how many rows it holds. Grids of the same size and
 * columns are painted by turns with 100 and with 10,000 rows, and the counter's name allows the
 * larger at most twice the time.
 */
#include "Ratio.h"
#include "runtime/ManualClock.h"
#include "runtime/display/Renderer.h"
#include "widgets/grid/YxDataGrid.h"

#include <benchmark/benchmark.h>

namespace {

using data::Value;

const QStringList fields{"host", "service", "state", "load", "output"};

Value rowsOf(int rowCount)
{
    Value rows = Value::list();
    for (int index = 0; index < rowCount; ++index) {
        Value row = Value::map();
        // Row 7 has <b>load</b> 7 under load, so cells carry markup and differ from row to row.
        for (const QString& field : fields)
            row.set(field, QString("<b>%1</b> %2").arg(field).arg(index));
        rows.append(row);
    }
    return rows;
}

/// From handing a new grid its rows to having its pixels.
void paint(const Value& rows)
{
    const auto grid = runtime::make<yorvex::YxDataGrid>();
    grid->setSize(1000, 800);
    grid->setColumns(std::vector<yorvex::YxDataGridColumn>(fields.begin(), fields.end()));
    grid->setDataProvider(rows);
    grid->validateNow();
    // Keeps the compiler from dropping a picture that nobody looks at.
    benchmark::DoNotOptimize(runtime::snapshot(*grid, {1000, 800}));
}

void DataGrid_PaintingManyRows(benchmark::State& state)
{
    const runtime::ManualClock clock;
    // Built outside the timed functions, so that making the rows does not count.
    const Value few = rowsOf(100);
    const Value many = rowsOf(10'000);
    for ([[maybe_unused]] const auto pass : state) {
        const auto [fewSeconds, manySeconds] =
            bench::bestCpuSecondsByTurns([&] { paint(few); }, [&] { paint(many); }, 10);
        state.counters["100_rows_ms"] = 1e3 * fewSeconds;
        state.counters["10000/100(max_2)"] = manySeconds / fewSeconds;
    }
}
BENCHMARK(DataGrid_PaintingManyRows)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
