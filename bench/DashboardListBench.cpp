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

#include <algorithm>
#include <vector>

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

/// The value below which a quarter of them lie: what a turn costs when other work on the machine leaves it alone.
double lowerQuartile(std::vector<double> values)
{
    const auto quartile = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 4);
    std::nth_element(values.begin(), quartile, values.end());
    return *quartile;
}

/// Whether every tile under `item` shows its picture.
bool allPicturesShown(const QQuickItem& item)
{
    if (item.objectName() == u"thumbnail" && !item.property("ready").toBool())
        return false;
    const QList<QQuickItem*> children = item.childItems();
    return std::all_of(children.begin(), children.end(),
                       [](const QQuickItem* child) { return allPicturesShown(*child); });
}

/// The processor time of turning one page of a list of that many dashboards, until its new tiles show their pictures,
/// in the lower quartile of many turns. The turns go back and forth between the third page and the fourth, so that
/// each makes a full page of tiles and drops one, in a short list as in a long one: neither comes near the last page,
/// which is partly empty, nor counts a turn to pages that were made before the clock started.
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
    int page = 2;
    const auto turn = [&] {
        page = page == 2 ? 3 : 2;
        pages->setProperty("contentX", page * pages->width());
        do {
            QCoreApplication::processEvents();
            window->window().grabWindow();
        } while (!allPicturesShown(*pages));
    };
    // The first turns compile what the tiles run and fill the caches.
    for (int warmUp = 0; warmUp < 4; ++warmUp)
        turn();
    std::vector<double> seconds(24);
    std::generate(seconds.begin(), seconds.end(), [&] { return bench::cpuSeconds(turn); });
    return lowerQuartile(seconds);
}

void DashboardList_Paging(benchmark::State& state)
{
    // Keeps the user's own list and settings out of it.
    QStandardPaths::setTestModeEnabled(true);
    for ([[maybe_unused]] const auto pass : state) {
        // Each list twice, in turn, so that a busy moment of the machine weighs on one of each at most.
        const double few1 = pageTurnSeconds(50);
        const double many1 = pageTurnSeconds(1000);
        const double few = std::min(few1, pageTurnSeconds(50));
        const double many = std::min(many1, pageTurnSeconds(1000));
        state.counters["page_ms"] = 1e3 * many;
        state.counters["1000/50_dashboards(max_1.25)"] = many / few;
    }
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    QStandardPaths::setTestModeEnabled(false);
}
BENCHMARK(DashboardList_Paging)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
