// Opens every dashboard of a data folder of the demonstration server, and saves a picture of it as its thumbnail.

#include "demo/DemoServer.h"
#include "runtime/Clock.h"
#include "session/YxFlexLib.h"
#include "theme/StartUp.h"
#include "viewer/tabs/TabSnapshots.h"
#include "viewer/viewer.h"

#include <QGuiApplication>

#include <iostream>

namespace {

using namespace yorvex;

/// Long enough for pictures, statuses, legends and the widgets' opening animations.
constexpr double settlingTime = 6000;
/// The width of a tile on a screen of the design size.
constexpr int thumbnailWidth = 600;
constexpr int jpegQuality = 90;

int saveThumbnails(viewer& module, const QString& folder)
{
    int savedCount = 0;
    for (const auto& [image, uid] : exportAllImage(*module.tabs(), thumbnailWidth))
        savedCount += image.save(folder + "/dashboards/" + uid + "/thumbnail.jpg", nullptr, jpegQuality);
    std::cout << "Saved " << savedCount << " of " << module.num() << " thumbnails\n";
    return savedCount == module.num() ? EXIT_SUCCESS : EXIT_FAILURE;
}

int run(const QString& folder)
{
    demo::DemoServer server;
    server.data().load(folder);
    if (!server.listen())
        throw std::runtime_error("Cannot listen on loopback");
    YxFlexLib::start(YxFlexLib::Mode::StandAlone, {.parameters = {{"hostServiceProvider", server.host()}}});

    viewer module;
    module.setSize({2048, 1536});
    for (const data::Value& record : server.data().dashboardList().values())
        module.loadRemoteDashboad(record["uid"].toString());

    const runtime::Trackable owner;
    runtime::delay(&owner, settlingTime, [&] { QGuiApplication::exit(saveThumbnails(module, folder)); });
    return QGuiApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    try {
        if (argc != 2)
            throw std::runtime_error("usage: demo-thumbnails DATA_FOLDER");
        qputenv("QT_QPA_PLATFORM", "offscreen");
        prepareProcess();
        const QGuiApplication application(argc, argv);
        return run(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& error) {
        std::cerr << "demo-thumbnails: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
