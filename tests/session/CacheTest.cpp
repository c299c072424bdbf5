#include "session/Cache.h"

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
        EXPECT_EXIT(saveAndDie(), testing::KilledBySignal(SIGXFSZ), "");
        EXPECT_TRUE(Cache::load(name)["text"] == "old") << name;
    }
}

} // namespace
} // namespace yorvex
