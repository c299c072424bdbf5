#include "Ratio.h"

#include "demo/DemoServer.h"
#include "session/YxFlexLib.h"
#include "theme/StartUp.h"
#include "viewer/tabs/TabRotation.h"
#include "viewer/viewer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QTimer>
#include <benchmark/benchmark.h>

using namespace yorvex;

namespace {

constexpr QSize screenSize(2048, 1536);

/// The viewer in its window, on the real clock, over the demonstration server.
class RestingWall {
public:
    RestingWall()
    {
        // As the programs do: the default media back end of Debian's Qt decodes nothing, and fails on the camera.
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        // That back end chatters about every film it opens.
        QLoggingCategory::setFilterRules("default.debug=false");
        m_server.data().load(demo::DemoServer::bundledData);
        m_server.listen();
        YxFlexLib::start(YxFlexLib::Mode::StandAlone,
                         {.alert = [this](const QString& title, const QString&, int) { m_alerts << title; },
                          .parameters = {{"hostServiceProvider", m_server.host()}}});
        window().resize(screenSize);
        QObject::connect(&window(), &QQuickWindow::afterRendering, &window(), [this] { ++m_frames; });
    }

    QQuickWindow& window() const { return m_window.window(); }

    QStringList dashboards()
    {
        QStringList uids;
        for (const data::Value& record : m_server.data().dashboardList().values())
            uids << record["uid"].toString();
        return uids;
    }

    /// Opens the dashboard in a tab of its own. False when it fails.
    bool open(const QString& uid)
    {
        m_application.loadRemoteDashboad(uid);
        const DashboardTab& tab = *m_application.tabs()->all().back();
        const QDeadlineTimer deadline(std::chrono::minutes(1));
        while (tab.isLoading() || m_application.chrome()->loading()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        return !tab.hasFailed() && m_alerts.empty();
    }

    void closeAll()
    {
        while (m_application.num() > 0)
            m_application.removeDashboard();
        rest(1500);
    }

    /// Periodic refresh on: the status refresh and the rotation of the tabs.
    void startRotating() { m_application.handleToolbarEvent("ToggleUpdate"); }

    struct Rest {
        double shareOfCore = 0;
        double framesPerSecond = 0;
    };

    /// What that many milliseconds in which nobody touches it cost, after it has settled: the server has heard nothing
    /// for a second, so that the map's tiles and the films have come.
    Rest restingCost(int milliseconds)
    {
        const QDeadlineTimer deadline(std::chrono::seconds(20));
        do {
            m_server.clearRequests();
            rest(1000);
        } while (!m_server.requests().empty() && !deadline.hasExpired());
        const int framesBefore = m_frames;
        const double seconds = bench::cpuSeconds([&] { rest(milliseconds); });
        return {.shareOfCore = seconds / (milliseconds / 1000.0),
                .framesPerSecond = (m_frames - framesBefore) / (milliseconds / 1000.0)};
    }

private:
    static void rest(int milliseconds)
    {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }

    demo::DemoServer m_server;
    QStringList m_alerts;
    viewer m_application;
    ThemedWindow m_window{QUrl("qrc:/qml/viewer/StandAloneWindow.qml"),
                          {{"application", QVariant::fromValue(&m_application)}}};
    int m_frames = 0;
};

/// The processor time of each demonstration dashboard at rest, with its pictures, films and ticker running, and of a
/// wall of all of them, rotating, in percent of a core. Real time on the scene graph that draws on the processor.
void Idle_DemonstrationDashboards(benchmark::State& state)
{
    constexpr int restEach = 3000;
    for ([[maybe_unused]] const auto pass : state) {
        RestingWall wall;
        // One whole round of the tabs: each is in front for as long as the others and every change of tab is paid
        // for once, wherever in the round the measure begins. Part of a round would weigh whichever tab it began on.
        const auto restOfWall = static_cast<int>(TabRotation::refreshInterval * wall.dashboards().size());
        bool drawn = false;
        for (const QString& uid : wall.dashboards()) {
            if (!wall.open(uid)) {
                state.SkipWithError("A demonstration dashboard did not open");
                return;
            }
            const RestingWall::Rest rest = wall.restingCost(restEach);
            state.counters[(uid + "_%core(max_5)").toStdString()] = 100 * rest.shareOfCore;
            drawn = drawn || rest.framesPerSecond > 0;
            wall.closeAll();
        }
        for (const QString& uid : wall.dashboards())
            wall.open(uid);
        wall.startRotating();
        const RestingWall::Rest rest = wall.restingCost(restOfWall);
        state.counters["wall_%core(max_5)"] = 100 * rest.shareOfCore;
        state.counters["wall_frames/s"] = rest.framesPerSecond;
        // A window that draws nothing would cost nothing, and would prove nothing.
        if (!drawn || rest.framesPerSecond == 0)
            state.SkipWithError("The window drew no frame at rest: nothing moved, or nothing was shown");
    }
}
BENCHMARK(Idle_DemonstrationDashboards)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
