// Weeks on a wall in minutes: takes the real viewer, in its window, through refreshes with rotation over the
// demonstration dashboards and through rounds of opening and closing them, and watches memory and processor time.

#include "demo/DemoServer.h"
#include "runtime/Clock.h"
#include "session/YxFlexLib.h"
#include "theme/StartUp.h"
#include "viewer/viewer.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <unistd.h>

namespace {

using namespace yorvex;

/// A run is measured in tenths. The first two warm up, and the last is held against the third.
constexpr int stretchCount = 10;
constexpr int warmUpStretches = 2;
constexpr double allowedGrowth = 1.05;
/// Processor time wavers far more than memory does, even in the lower quartile.
constexpr double allowedSlowdown = 1.25;

/// Jumps ahead as time does for a suspended program: whatever fell due runs once, so that a minute does not cost a
/// minute's marquee steps and GIF frames.
class JumpingClock final : public runtime::Clock {
public:
    JumpingClock() { install(this); }
    ~JumpingClock() override { install(nullptr); }

    double now() const override { return m_now; }

    void jump(double milliseconds)
    {
        m_now += milliseconds;
        for (auto due = nextDue(); due && *due <= m_now; due = nextDue())
            runNext();
    }

private:
    double m_now = 0;
};

/// The viewer on show, and a server whose statuses keep changing.
class Wall final {
public:
    Wall()
    {
        m_server.data().load(demo::DemoServer::bundledData);
        if (!m_server.listen())
            throw std::runtime_error("cannot listen on loopback");
        YxFlexLib::start(YxFlexLib::Mode::StandAlone,
                         {.alert = [this](const QString& title, const QString&, int) { m_alerts << title; },
                          .parameters = {{"hostServiceProvider", m_server.host()}}});
        m_window.window().resize(1024, 768);
        m_wakeUp.start(5);
    }

    void openAll()
    {
        for (const data::Value& record : m_server.data().dashboardList().values()) {
            m_viewer.loadRemoteDashboad(record["uid"].toString());
            const DashboardTab& tab = *m_viewer.tabs()->all().back();
            runUntil([&] { return !tab.isLoading() && !m_viewer.chrome()->loading(); });
            if (tab.hasFailed())
                throw std::runtime_error("a dashboard did not open");
            letTimePass(2500);
        }
    }

    void closeAll()
    {
        while (m_viewer.num() > 0) {
            m_viewer.removeDashboard();
            letTimePass(1500);
        }
    }

    void toggleRefresh() { m_viewer.handleToolbarEvent("ToggleUpdate"); }

    /// A minute passes: the timer asks for all statuses, and the next dashboard comes to the front.
    void refresh()
    {
        ++m_minute;
        m_server.data().setStatus(YxFlexLib::HOST, QString::number(101 + m_minute % 23), m_minute % 4);
        m_server.clearRequests();
        letTimePass(StatusRefresh::DEFAULT_TIMER_INTERVAL);
        if (m_server.requests("getstatus").empty())
            throw std::runtime_error("a minute passed without a refresh");
    }

private:
    void letTimePass(double milliseconds)
    {
        m_clock.jump(milliseconds);
        runUntil([&] { return m_viewer.statusRefresh().pendingRequests() == 0; });
        m_clock.jump(runtime::Clock::framePeriod);
        m_window.window().grabWindow();
        if (!m_alerts.empty())
            throw std::runtime_error("the viewer alerted: " + m_alerts.front().toStdString());
    }

    void runUntil(const std::function<bool()>& done)
    {
        const QDeadlineTimer deadline(std::chrono::minutes(2));
        do {
            if (deadline.hasExpired())
                throw std::runtime_error("the viewer is stuck");
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (m_viewer.statusRefresh().pendingRequests() == 0)
                m_clock.jump(runtime::Clock::framePeriod);
        } while (!done());
    }

    JumpingClock m_clock;
    demo::DemoServer m_server;
    QStringList m_alerts;
    viewer m_viewer;
    ThemedWindow m_window{QUrl("qrc:/qml/viewer/StandAloneWindow.qml"),
                          {{"application", QVariant::fromValue(&m_viewer)}}};
    QTimer m_wakeUp;
    int m_minute = 0;
};

double residentMegabytes()
{
    double size = 0;
    double resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

/// What a step costs when the machine leaves it alone. Other work on the machine makes some steps dearer for a while,
/// which moves an average far more than it moves the quicker quarter of the steps; a step that really does more work
/// moves both.
double lowerQuartile(std::vector<double> times)
{
    const auto quartile = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 4);
    std::nth_element(times.begin(), quartile, times.end());
    return *quartile;
}

/// Runs `step` about `count` times and tells whether memory and cost stayed level.
bool staysLevel(const char* name, int count, const std::function<void()>& step)
{
    struct Stretch {
        double megabytes = 0;
        double milliseconds = 0;
        double usualMilliseconds = 0;
    };
    const int steps = std::max(count / stretchCount, 1);
    std::vector<Stretch> stretches(stretchCount);
    std::vector<double> stepTimes(static_cast<std::size_t>(steps));
    int done = 0;
    for (Stretch& stretch : stretches) {
        for (double& stepTime : stepTimes) {
            const std::clock_t start = std::clock();
            step();
            stepTime = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
            stretch.megabytes += residentMegabytes() / steps;
            stretch.milliseconds += stepTime / steps;
        }
        stretch.usualMilliseconds = lowerQuartile(stepTimes);
        std::cout << name << ' ' << (done += steps) << ": " << stretch.megabytes << " MB, " << stretch.milliseconds
                  << " ms each on average, " << stretch.usualMilliseconds << " ms in the lower quartile" << std::endl;
    }

    const Stretch& first = stretches[warmUpStretches];
    const Stretch& last = stretches.back();
    const double growth = last.megabytes / first.megabytes;
    const double slowdown = last.usualMilliseconds / first.usualMilliseconds;
    std::cout << name << ": memory x " << growth << ", cost x " << slowdown << " (x "
              << last.milliseconds / first.milliseconds << " on average)" << std::endl;
    return growth <= allowedGrowth && slowdown <= allowedSlowdown;
}

bool soak(int refreshes, int rounds)
{
    Wall wall;
    bool isLevel = true;
    if (refreshes > 0) {
        wall.openAll();
        wall.toggleRefresh();
        isLevel = staysLevel("refreshes", refreshes, [&] { wall.refresh(); });
        wall.toggleRefresh();
        wall.closeAll();
    }
    const auto round = [&] {
        wall.openAll();
        wall.closeAll();
    };
    return (rounds <= 0 || staysLevel("rounds", rounds, round)) && isLevel;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc != 1 && argc != 3)
            throw std::runtime_error("usage: soak [REFRESHES ROUNDS]");
        const int refreshes = argc == 3 ? std::stoi(argv[1]) : 10'000;
        const int rounds = argc == 3 ? std::stoi(argv[2]) : 200;

        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
        prepareProcess();
        const QGuiApplication application(argc, argv);
        std::cout << std::fixed << std::setprecision(3);
        return soak(refreshes, rounds) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::cerr << "soak: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
