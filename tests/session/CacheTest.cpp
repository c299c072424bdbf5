/*
 * Checks that a write which fails in the middle leaves the previously saved value readable, for
 * both Cache::save and Cache::saveDeep. Both tests cause the failure with the process's file size
 * limit, set at 50,000 bytes against a text of 200,000 characters. The first lets SIGXFSZ kill a
 * child process; the second ignores that signal, so that the write fails with an error in the test
 * process itself, which must then restore its limit and handler.
 */
#include "session/Cache.h"
#include "session/YxFlexLib.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace yorvex {
namespace {

using data::Value;

/// The system ends the process once it has written this much to a file: a kill in the middle of a write.
void dieAfterWriting(rlim_t bytes)
{
    const rlimit noCoreFile{0, 0};
    const rlimit limit{bytes, bytes};
    // SIGXFSZ dumps core by default, so core files are switched off before the limit can strike.
    setrlimit(RLIMIT_CORE, &noCoreFile);
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST(CacheDeathTest, AKillDuringAWriteLeavesTheOldValue)
{
    const Value old = Value::map({{"text", "old"}});
    const Value large = Value::map({{"text", QString(200'000, 'x')}});
    for (const auto& [name, save] : {std::pair("store", &Cache::save), std::pair("file", &Cache::saveDeep)}) {
        ASSERT_TRUE(save(old, name));
        const auto saveAndDie = [&, name = name, save = save] {
            dieAfterWriting(50'000);
            save(large, name);
        };
        // The statement runs in a child process, so the lowered limits end with it and the load
        // below is unaffected.
        EXPECT_EXIT(saveAndDie(), testing::KilledBySignal(SIGXFSZ), "");
        EXPECT_TRUE(Cache::load(name)["text"] == "old") << name;
    }
}

TEST(Cache, AFullDiskKeepsWhatWasSavedAndTellsTheUserOnce)
{
    QStringList alerts;
    YxFlexLib::start(YxFlexLib::Mode::Tablet, {.alert = [&](const QString& title, const QString& message, int) {
                         alerts.append(title + ": " + message);
                     }});
    const Value old = Value::map({{"server", "old.example"}});
    const Value large = Value::map({{"server", QString(200'000, 'x')}});
    ASSERT_TRUE(Cache::save(old, "settings"));
    ASSERT_TRUE(Cache::saveDeep(old, "dashboardlist"));

    // Writing past the limit fails as a full disk does, short and with an error.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Only the soft limit is lowered, because an unprivileged process cannot raise its hard limit
    // again.
    const rlimit limit{50'000, saved.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool isStored = Cache::save(large, "settings");
    const bool isFiled = Cache::saveDeep(large, "dashboardlist");
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(isStored);
    EXPECT_FALSE(isFiled);
    EXPECT_TRUE(Cache::load("settings")["server"] == "old.example");
    EXPECT_TRUE(Cache::load("dashboardlist")["server"] == "old.example");
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().toStdString(),
              "The settings could not be saved: File too large. What was saved before is kept.");
    YxFlexLib::start(YxFlexLib::Mode::Tablet);
}

} // namespace
} // namespace yorvex
