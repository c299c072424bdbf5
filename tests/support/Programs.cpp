/*
 * Arranges what an ended process leaves behind, and checks that a running one ends well when
 * asked.
 */
#include "support/Programs.h"

#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace support {

QString leaveStaleDownload(const QString& folder)
{
    // The number of a process that has surely ended.
    QProcess ended;
    ended.start("true");
    if (!ended.waitForStarted())
        return {};
    // The number has to be read before waitForFinished(), since processId() is 0 once the process
    // has ended.
    const QString path = QDir(folder).filePath("yorvex-download-" + QString::number(ended.processId()) + "-Ab12Cd");
    if (!ended.waitForFinished())
        return {};
    QFile file(path);
    return file.open(QIODevice::WriteOnly) ? path : QString();
}

void expectCleanEndOnTermination(QProcess& program)
{
    program.terminate();
    EXPECT_TRUE(waitUntil([&] { return program.state() == QProcess::NotRunning; }));
    // Death by the signal itself would count as a crash, so the program has to catch the request
    // and return 0.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

} // namespace support
