#include "Ratio.h"
#include "demo/DemoServer.h"
#include "shell/Main.h"
#include "theme/StartUp.h"
#include "viewer/viewer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

namespace {

using namespace yorvex;

class NoKeychain final : public SecretStore {
public:
    void read(std::function<void(const QString&)> done) override { done({}); }
    void write(const QString&, std::function<void(bool)> done) override { done(false); }
};

QByteArray thumbnail()
{
    QBuffer file;
    QImage(":/assets/shell/teaser-dashboard.svg").scaledToWidth(300, Qt::SmoothTransformation).save(&file, "png");
    return file.data();
}

/// The processor time of turning one page of a list of that many dashboards: new tiles, their pictures and a frame.
double pageTurnSeconds(int dashboards)
{
    demo::DemoServer server;
    const QByteArray picture = thumbnail();
    for (int number = 0; number < dashboards; ++number)
        server.data().addDashboard({.uid = QString("Dashboard %1").arg(number), .thumbnail = picture});
    server.listen();
    Configuration::current().defaultHostServiceProviderDemo = server.host();

    NoKeychain keychain;
    Main shell(keychain, [] { return std::make_unique<viewer>(); });
    const auto window = shell.openWindow();
    window->window().resize(ScreenMetrics::maxWidth, ScreenMetrics::maxHeight);
    shell.screens()->accessDemo();
    while (shell.activityIndicator()->shown() || window->window().findChild<QObject*>("teaserScreen")) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    auto* pages = window->window().findChild<QQuickItem*>("tilePages");
    int page = 0;
    return bench::bestCpuSeconds([&] {
        pages->setProperty("contentX", ++page * pages->width());
        QCoreApplication::processEvents();
        window->window().grabWindow();
    });
}

void DashboardList_Paging(benchmark::State& state)
{
    // Keeps the user's own list and settings out of it.
    QStandardPaths::setTestModeEnabled(true);
    for ([[maybe_unused]] const auto pass : state) {
        const double few = pageTurnSeconds(50);
        const double many = pageTurnSeconds(1000);
        state.counters["page_ms"] = 1e3 * many;
        state.counters["1000/50_dashboards"] = many / few;
    }
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    QStandardPaths::setTestModeEnabled(false);
}
BENCHMARK(DashboardList_Paging)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
