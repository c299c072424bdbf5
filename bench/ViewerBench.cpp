#include "Ratio.h"

#include "data/Json.h"
#include "demo/DemoServer.h"
#include "demo/Sketch.h"
#include "diagram/view/DiagramView.h"
#include "runtime/ManualClock.h"
#include "session/YxFlexLib.h"
#include "support/PeakMemory.h"
#include "theme/StartUp.h"
#include "viewer/tabs/DashboardTab.h"
#include "viewer/viewer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>
#include <benchmark/benchmark.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace yorvex;
using data::Value;
using demo::Sketch;

namespace {

constexpr int manySymbols = 4000;
constexpr int hugeSymbols = 10'000;
constexpr QSize screenSize(2048, 1536);

QString symbolId(int index)
{
    return "s" + QString::number(index);
}

/// The record of a grid of captioned symbols, each bound to a host, with three links for every two of them.
Value gridRecord(int symbols)
{
    constexpr double cell = 80;
    const QStringList kinds = {"Server", "Router", "Switch", "Firewall", "Database"};
    const int columns = std::max(2, qRound(std::sqrt(symbols * 4 / 3.0)));
    const int rows = symbols / columns + 1;
    Sketch sketch("grid", {cell * columns, cell * rows});
    for (int index = 0; index < symbols; ++index) {
        const int row = index / columns;
        const QRectF box(cell * (index % columns) + 16, cell * row + 6, 48, 48);
        sketch.add(symbolId(index), kinds[index % kinds.size()], box, Sketch::host(QString::number(index)));
        sketch.caption(symbolId(index), "host " + QString::number(index));
    }
    for (int index = 0; index < symbols * 3 / 2; ++index) {
        const int from = index % symbols;
        const int step = index < symbols ? columns : 1;
        const int to = from + step < symbols ? from + step : from - step;
        sketch.link("l" + QString::number(index), symbolId(from), symbolId(to), Value::map({{"type", "link"}}));
    }

    demo::DemoData data;
    data.addDashboard(sketch.dashboard());
    return data.savedDashboard("grid");
}

/// The viewer in its window. The server keeps its replies, so that the benchmark can hand them in itself.
class Wall {
public:
    Wall()
    {
        m_server.listen();
        m_server.setFault(demo::DemoServer::Fault::Hold);
        YxFlexLib::start(YxFlexLib::Mode::StandAlone);
        YxFlexLib::defaultHostServiceProvider = m_server.host();
        window().resize(screenSize);
        serveEvents(200); // The content takes the size when the window has heard of it.
        drawFrame();
    }

    QQuickWindow& window() const { return m_window.window(); }

    void drawFrame()
    {
        m_clock.advanceFrames();
        window().grabWindow();
    }

    /// From the text of the reply to the final picture. As in the real window, every frame is painted, so that a
    /// picture that a later frame throws away is paid for.
    double openSeconds(const QByteArray& reply)
    {
        application.removeDashboard();
        return bench::cpuSeconds([&] {
            application.loadRemoteDashboardWithData(data::parseJson(reply));
            for (int frame = 0; frame < 4; ++frame)
                drawFrame();
            application.removeLoadingPopUp();
            drawFrame();
        });
    }

    /// From the close of the shown dashboard to the picture without it. Null when a symbol outlives the close, whose
    /// price would then be paid later.
    std::optional<double> closeSeconds(int symbols)
    {
        const auto* symbol = dynamic_cast<runtime::DisplayObject*>(
            application.tabs()->current()->view().getElementByDataObjectId(symbolId(symbols - 1)));
        const std::weak_ptr<const runtime::DisplayObject> watched = symbol ? runtime::share(symbol) : nullptr;
        const double seconds = bench::cpuSeconds([&] {
            application.removeDashboard();
            drawFrame();
        });
        return watched.expired() ? std::optional(seconds) : std::nullopt;
    }

    bool shows(int symbols)
    {
        const DashboardTab* tab = application.tabs()->current();
        return tab && tab->state() == DashboardTab::State::Shown
               && (symbols == 0 || tab->view().getElementByDataObjectId(symbolId(symbols - 1)));
    }

    /// From the text of a reply for all symbols to the picture that shows it.
    double statusSeconds(int symbols, int shift)
    {
        Value reply = Value::list();
        for (int index = 0; index < symbols; ++index) {
            reply.append(Value::map({{"oid", QString(application.tabs()->current()->name() + '!' + symbolId(index))},
                                     {"host_name", symbolId(index)},
                                     {"current_state", QString::number((index + shift) % 4)}}));
        }
        const QByteArray text = data::toJson(reply).toUtf8();
        return bench::cpuSeconds([&] {
            application.statusRefresh().updateElementStatusData(data::parseJson(text));
            drawFrame();
        });
    }

    /// One frame of a gesture, of which `step` makes the next move.
    double frameSeconds(const std::function<void()>& step)
    {
        constexpr int frames = 20;
        return bench::bestCpuSeconds([&] {
                   for (int frame = 0; frame < frames; ++frame) {
                       step();
                       drawFrame();
                   }
               })
               / frames;
    }

    double panSeconds()
    {
        settle();
        return frameSeconds([this] { application.setScroll(application.getScroll().x() + 1, 0); });
    }

    double pinchSeconds()
    {
        application.handleToolbarEvent("ToggleScale");
        application.handleToolbarEvent("ToggleScale");
        settle();
        return frameSeconds(
            [this] { application.setScale(0.002 * application.tabs()->current()->viewport().scale(), true); });
    }

    /// The frames that the window draws of itself in a second in which nothing happens.
    int idleFrames()
    {
        settle();
        serveEvents(1000);
        int frames = 0;
        const QObject context;
        QObject::connect(&window(), &QQuickWindow::afterRendering, &context, [&] { ++frames; });
        m_clock.advance(1000);
        serveEvents(1000);
        return frames;
    }

private:
    void settle()
    {
        m_clock.advance(2000);
        drawFrame();
    }

    static void serveEvents(int milliseconds)
    {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }

    runtime::ManualClock m_clock;
    demo::DemoServer m_server;

public:
    viewer application;

private:
    ThemedWindow m_window{QUrl("qrc:/qml/viewer/StandAloneWindow.qml"),
                          {{"application", QVariant::fromValue(&application)}}};
};

double peakMegabytes()
{
    return static_cast<double>(support::peakMemoryBytes()) / (1024 * 1024);
}

void returnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

/// The text of a reply, made when it is needed: a viewer holds no more than the one reply that it reads.
QByteArray replyText(int symbols)
{
    QByteArray text = data::toJson(gridRecord(symbols)).toUtf8();
    // Making it leaves freed heap in the process, which no viewer holds.
    returnFreedMemory();
    return text;
}

void Viewer_OpeningAndStatuses(benchmark::State& state)
{
    for ([[maybe_unused]] const auto pass : state) {
        Wall wall;
        QByteArray small = replyText(manySymbols / 10);
        const double tenth = std::min({wall.openSeconds(small), wall.openSeconds(small), wall.openSeconds(small)});
        wall.application.removeDashboard();
        support::forgetPeakMemory();
        wall.openSeconds(small);
        const double tenthPeak = peakMegabytes();
        small.clear();

        QByteArray large = replyText(manySymbols);
        const double whole = std::min(wall.openSeconds(large), wall.openSeconds(large));
        wall.application.removeDashboard();
        support::forgetPeakMemory();
        wall.openSeconds(large);
        const double wholePeak = peakMegabytes();
        const double firstStatus = wall.statusSeconds(manySymbols, 0);
        const QImage before = wall.window().grabWindow();
        const double changedStatus = wall.statusSeconds(manySymbols, 1);
        if (wall.window().grabWindow() == before)
            state.SkipWithError("The statuses did not reach the screen");

        wall.application.removeDashboard();
        large.clear();
        const QByteArray huge = replyText(hugeSymbols);
        support::forgetPeakMemory();
        double most = wall.openSeconds(huge);
        const double mostPeak = peakMegabytes();
        if (!wall.shows(hugeSymbols))
            state.SkipWithError("The largest dashboard did not open");
        std::optional<double> close = wall.closeSeconds(hugeSymbols);
        // Each twice more, and the best of the three counts: a single run of either moves by a fifth from run to run.
        for (int round = 0; round < 2 && close; ++round) {
            most = std::min(most, wall.openSeconds(huge));
            const std::optional<double> again = wall.closeSeconds(hugeSymbols);
            close = again ? std::optional(std::min(*close, *again)) : std::nullopt;
        }
        if (!close)
            state.SkipWithError("The closed dashboard outlived its close");

        state.counters["open_400_ms"] = 1e3 * tenth;
        // What a viewer may spend on these opens at most, from the reply to the final picture.
        state.counters["open_4000_ms(max_400)"] = 1e3 * whole;
        state.counters["open_10000_ms(max_1000)"] = 1e3 * most;
        state.counters["open/tenth(max_13)"] = whole / tenth;
        state.counters["status/open(max_0.5)"] = std::max(firstStatus, changedStatus) / whole;
        state.counters["close/open(max_0.2)"] = close.value_or(0) / most;
        // Of the whole process while it opens, so run this benchmark by itself.
        state.counters["peak_400_MB"] = tenthPeak;
        state.counters["peak_4000_MB(max_450)"] = wholePeak;
        state.counters["peak_10000_MB(max_650)"] = mostPeak;
    }
}
BENCHMARK(Viewer_OpeningAndStatuses)->Iterations(1)->Unit(benchmark::kMillisecond);

void Viewer_GesturesAndRest(benchmark::State& state)
{
    Value empty = gridRecord(0);
    const Value large = gridRecord(manySymbols);
    empty.set("width", large["width"]);
    empty.set("height", large["height"]);
    for ([[maybe_unused]] const auto pass : state) {
        Wall wall;
        wall.openSeconds(data::toJson(empty).toUtf8());
        const double emptyPan = wall.panSeconds();
        const double emptyPinch = wall.pinchSeconds();

        wall.openSeconds(data::toJson(large).toUtf8());
        wall.statusSeconds(manySymbols, 0);
        state.counters["pan/empty(max_1.5)"] = wall.panSeconds() / emptyPan;
        state.counters["pinch/empty(max_1.5)"] = wall.pinchSeconds() / emptyPinch;
        state.counters["idle_frames(max_0)"] = wall.idleFrames();
    }
}
BENCHMARK(Viewer_GesturesAndRest)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
