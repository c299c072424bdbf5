#include "support/Fixtures.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace yorvex {
namespace {

TEST(ShellProgram, EndsCleanlyOnTerminationAndSweepsTheDownloadsOfKilledRuns)
{
    QProcess killed;
    killed.start("true");
    ASSERT_TRUE(killed.waitForStarted());
    const QString stale = "yorvex-download-" + QString::number(killed.processId()) + "-Ab12Cd";
    ASSERT_TRUE(killed.waitForFinished());
    QTemporaryDir folder;
    QFile file(folder.filePath(stale));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Its settings and caches stay in the folder too.
    for (const char* name : {"TMPDIR", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        environment.insert(name, folder.path());
    program.setProcessEnvironment(environment);
    program.start(SHELL_PROGRAM, {});
    EXPECT_TRUE(support::waitUntil([&] { return !QFile::exists(folder.filePath(stale)); }));

    program.terminate();
    EXPECT_TRUE(support::waitUntil([&] { return program.state() == QProcess::NotRunning; }));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

} // namespace
} // namespace yorvex
