#include "runtime/Trace.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Tests need no display, and each process has a home of its own so that they can run side by side.
    const QTemporaryDir home;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    // Otherwise the moves of a finger are merged until the next frame, whenever that happens to come.
    qputenv("QML_NO_TOUCH_COMPRESSION", "1");
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");

    testing::InitGoogleTest(&argc, argv);
    const QGuiApplication application(argc, argv);
    runtime::setUncaughtErrorHandler([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    return RUN_ALL_TESTS();
}
