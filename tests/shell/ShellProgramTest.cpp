#include "support/Fixtures.h"
#include "support/Programs.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yorvex {
namespace {

TEST(ShellProgram, EndsCleanlyOnTerminationAndSweepsTheDownloadsOfKilledRuns)
{
    QTemporaryDir folder;
    const QString stale = support::leaveStaleDownload(folder.path());
    ASSERT_FALSE(stale.isEmpty());

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Its settings and caches stay in the folder too.
    for (const char* name : {"TMPDIR", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.insert(name, folder.path());
    program.setProcessEnvironment(environment);
    program.start(SHELL_PROGRAM, {});
    EXPECT_TRUE(support::waitUntil([&] { return !QFile::exists(stale); }));
    support::expectCleanEndOnTermination(program);
}

} // namespace
} // namespace yorvex
