/*
 * Prepares the process that fuzz targets run in and gives them shared tools. libFuzzer calls
 * LLVMFuzzerInitialize once, before the first input; it sets the environment ahead of creating the
 * application, because Qt picks its platform at that point. Uncaught runtime errors and unmet
 * expectations both end in qFatal, which aborts, so libFuzzer reports the input at fault.
 */
#include "support/Harness.h"

#include "runtime/Trace.h"
#include "runtime/display/Renderer.h"

#include <QGuiApplication>
#include <QNetworkProxy>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** argv)
{
    // Static, because QTemporaryDir deletes its folder when it is destroyed and the targets need
    // it after this function returns.
    static const QTemporaryDir home;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    // Drops all but fatal messages, so that warnings about odd inputs do not flood the log.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });

    // Never destroyed, because libFuzzer ends the process from wherever it is.
    static int programNameOnly = 1;
    // QGuiApplication keeps a reference to the count, which therefore has to outlive this
    // function. A count of 1 hides libFuzzer's own options from Qt.
    [[maybe_unused]] static const auto* const application = new QGuiApplication(programNameOnly, *argv);
    fuzz::clock();

    // This kind of proxy cannot carry HTTP, so a request for an address that an input names fails before it leaves.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::FtpCachingProxy));
    runtime::setUncaughtErrorHandler([](const QString& message) { qFatal("%s", qPrintable(message)); });
    return 0;
}

namespace fuzz {

QByteArray toByteArray(const std::uint8_t* bytes, std::size_t size)
{
    return {reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size)};
}

void require(bool condition, const char* expectation)
{
    if (!condition)
        qFatal("Expected: %s", expectation);
}

runtime::ManualClock& clock()
{
    static auto* const instance = new runtime::ManualClock;
    return *instance;
}

void settle()
{
    constexpr int frames = 4;
    QCoreApplication::processEvents();
    clock().advanceFrames(frames);
    // Without a running event loop, processEvents leaves objects given to deleteLater alive. They
    // are deleted here, after the frames, which may have released more of them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void paint(const runtime::DisplayObject& node, QSizeF size)
{
    constexpr QSize picture(256, 192);
    // A size of 400 by 300 is scaled by 0.64 both ways; one of another shape is stretched to fit.
    runtime::snapshot(node, picture,
                      QTransform::fromScale(picture.width() / size.width(), picture.height() / size.height()));
}

} // namespace fuzz
