/*
 * Checks which leftover download files a sweep removes, and that a termination signal ends the
 * event loop normally. The process number in a file's name decides: files of a process that has
 * ended go, the others stay.
 */
#include "runtime/net/DownloadedFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

using namespace runtime;

TEST(DownloadedFiles, OnlyThoseOfEndedProcessesAreSwept)
{
    QProcess ended;
    ended.start("true");
    ASSERT_TRUE(ended.waitForStarted());
    // Read while the process still counts as running, since QProcess gives 0 afterwards.
    const qint64 deadPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());

    QTemporaryDir folder;
    const QString own = "yorvex-download-" + QString::number(QCoreApplication::applicationPid()) + "-abc";
    const QString stale = "yorvex-download-" + QString::number(deadPid) + "-abc";
    const QStringList names = {own, stale, "yorvex-download-x-abc", "other-" + QString::number(deadPid) + "-abc"};
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Only the stale file goes: the others name a running process, no number, or another prefix.
    EXPECT_EQ(sweepDownloadedFiles(folder.path()), 1);
    QStringList left = QDir(folder.path()).entryList(QDir::Files);
    left.sort();
    QStringList expected = names;
    expected.removeOne(stale);
    expected.sort();
    EXPECT_EQ(left, expected);

    // The process's own files are made under that form.
    QTemporaryFile download(downloadedFileTemplate());
    ASSERT_TRUE(download.open());
    EXPECT_TRUE(QFileInfo(download.fileName()).fileName().startsWith(own.chopped(3)));
}

TEST(DownloadedFiles, TerminationEndsTheEventLoop)
{
    quitOnTermination();
    // Raised from a timer, so that the signal comes once exec() is running.
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    std::signal(SIGTERM, SIG_DFL);
}
