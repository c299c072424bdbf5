/*
 * Checks how LoaderManager treats superseded loads and content of the wrong kind, for pictures and
 * for modules. Each test collects the session's alerts through a callback to a local list, waits
 * for the outcome, and ends by starting the session anew without that callback.
 */
#include "session/LoaderManager.h"
#include "session/YxFlexLib.h"
#include "support/Fixtures.h"

#include <QCoreApplication>
#include <QTemporaryFile>
#include <gtest/gtest.h>

using namespace yorvex;
using support::waitUntil;

TEST(LoaderManager, OnlyTheLastLoadCountsAndWhatIsNoPictureIsAnError)
{
    QStringList alerts;
    YxFlexLib::start(YxFlexLib::Mode::Tablet,
                     {.alert = [&](const QString& title, const QString&, int) { alerts.append(title); }});
    const QString picture = "data:;base64," + support::readFixture("runtime/net/red-then-blue.gif").toBase64();
    LoaderManager loader;
    int loads = 0;
    const auto count = [&](const runtime::Picture&) { ++loads; };

    loader.makeLoader(picture, count);
    // Follows before events are processed, so it replaces the picture's load; its text is no
    // image, which gives one alert and no call to count.
    loader.makeLoader("data:,#!/bin/sh", count);
    EXPECT_TRUE(waitUntil([&] { return !alerts.isEmpty(); }));
    EXPECT_EQ(loads, 0);

    // The same loader must still work after an error.
    loader.makeLoader(picture, count);
    EXPECT_TRUE(waitUntil([&] { return loads == 1; }));

    EXPECT_EQ(alerts, QStringList{"Error connecting to server"});
    YxFlexLib::start(YxFlexLib::Mode::Tablet);
}

TEST(LoaderManager, AModuleThatIsNoBundleIsAnError)
{
    QStringList alerts;
    YxFlexLib::start(YxFlexLib::Mode::Tablet,
                     {.alert = [&](const QString& title, const QString&, int) { alerts.append(title); }});
    QTemporaryFile notABundle;
    ASSERT_TRUE(notABundle.open());
    notABundle.write("qres and then nothing that points anywhere");
    // Closing flushes the text to disk; the file itself stays until notABundle is destroyed.
    notABundle.close();

    LoaderManager loader;
    int loaded = 0;
    int failed = 0;
    for (const QString& url : {notABundle.fileName(), QString("/no/such/module.rcc")}) {
        loader.makeLoader(
            url, [&] { ++loaded; }, [&] { ++failed; });
        // Waits for both the alert and the failure callback, in whichever order they come, and
        // requires one alert for each failure.
        EXPECT_TRUE(waitUntil([&] { return alerts.size() == failed && failed > 0; }));
        alerts.clear();
        failed = 0;
    }
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(LoaderManager::openModule(notABundle.fileName()));
    YxFlexLib::start(YxFlexLib::Mode::Tablet);
}
