// Weeks on a wall in minutes: takes the real viewer, in its window, through refreshes with rotation over the
// demonstration dashboards and through rounds of opening and closing them, and watches memory and processor time.
// With --real-time it is a wall instead: the four dashboards rotate in a window of a wall's size on the display and
// the scene graph that the viewer would choose, in real time, and each minute's memory and processor time is told.

#include "demo/DemoServer.h"
#include "runtime/Clock.h"
#include "session/Configuration.h"
#include "session/YxFlexLib.h"
#include "theme/StartUp.h"
#include "viewer/viewer.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string_view>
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

enum class Time { Jumping, Real };

/// The viewer on show, and a server whose statuses keep changing.
class Wall final {
public:
    Wall(Time time, QSize size) : m_clock(time == Time::Jumping ? std::make_unique<JumpingClock>() : nullptr)
    {
        m_server.data().load(demo::DemoServer::bundledData);
        if (!m_server.listen())
            throw std::runtime_error("cannot listen on loopback");
        YxFlexLib::start(YxFlexLib::Mode::StandAlone,
                         {.alert = [this](const QString& title, const QString&, int) { m_alerts << title; },
                          .parameters = {{"hostServiceProvider", m_server.host()}}});
        m_window.window().resize(size);
        // A jumping clock sleeps through nothing; real time must not be woken up, or the wakings are what it costs.
        if (m_clock)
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

    const char* sceneGraph() const
    {
        return m_window.window().rendererInterface()->graphicsApi() == QSGRendererInterface::Software ? "software"
                                                                                                      : "opengl";
    }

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

    /// A real minute on the wall, in which a status changes on the server.
    void liveMinute()
    {
        ++m_minute;
        m_server.data().setStatus(YxFlexLib::HOST, QString::number(101 + m_minute % 23), m_minute % 4);
        letTimePass(60'000);
    }

private:
    void letTimePass(double milliseconds)
    {
        if (!m_clock) {
            QEventLoop rest;
            QTimer::singleShot(static_cast<int>(milliseconds), &rest, &QEventLoop::quit);
            rest.exec();
            throwOnAlert();
            return;
        }
        m_clock->jump(milliseconds);
        runUntil([&] { return m_viewer.statusRefresh().pendingRequests() == 0; });
        m_clock->jump(runtime::Clock::framePeriod);
        m_window.window().grabWindow();
        throwOnAlert();
    }

    void throwOnAlert() const
    {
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
            if (m_clock && m_viewer.statusRefresh().pendingRequests() == 0)
                m_clock->jump(runtime::Clock::framePeriod);
        } while (!done());
    }

    std::unique_ptr<JumpingClock> m_clock;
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
    Wall wall(Time::Jumping, {1024, 768});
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

double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// A wall of all the demonstration dashboards, rotating, for that many real minutes. Fails when memory grows by more
/// than 5% from the third minute to the last.
bool soakInRealTime(int minutes)
{
    Wall wall(Time::Real, {2048, 1536});
    wall.openAll();
    wall.toggleRefresh();
    std::cout << "real time, 2048 x 1536, rotating, on the " << wall.sceneGraph() << " scene graph" << std::endl;
    std::vector<double> megabytes;
    for (int minute = 1; minute <= minutes; ++minute) {
        const double start = processorSeconds();
        wall.liveMinute();
        const double busy = processorSeconds() - start;
        megabytes.push_back(residentMegabytes());
        std::cout << "minute " << minute << ": " << megabytes.back() << " MB, " << busy << " s of processor time ("
                  << 100 * busy / 60 << "% of a core)" << std::endl;
    }
    if (megabytes.size() < 4)
        return true;
    const double growth = megabytes.back() / megabytes[2];
    std::cout << "real time: memory x " << growth << " from the third minute to the last" << std::endl;
    return growth <= allowedGrowth;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const bool realTime = argc >= 2 && std::string_view(argv[1]) == "--real-time";
        if (realTime ? argc > 3 : argc != 1 && argc != 3)
            throw std::runtime_error("usage: soak [REFRESHES ROUNDS] | soak --real-time [MINUTES]");
        std::cout << std::fixed << std::setprecision(3);
        if (realTime) {
            const int minutes = argc == 3 ? std::stoi(argv[2]) : 10;
            prepareProcess();
            const QGuiApplication application(argc, argv);
            preferSceneGraph(sceneGraphNamed(Configuration::load().sceneGraph));
            return soakInRealTime(minutes) ? EXIT_SUCCESS : EXIT_FAILURE;
        }
        const int refreshes = argc == 3 ? std::stoi(argv[1]) : 10'000;
        const int rounds = argc == 3 ? std::stoi(argv[2]) : 200;

        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
        prepareProcess();
        const QGuiApplication application(argc, argv);
        return soak(refreshes, rounds) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::cerr << "soak: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
