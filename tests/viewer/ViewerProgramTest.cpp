/*
 * Runs the built viewer as a separate process and judges it from outside, by its exit code, its
 * output and the requests that reach a DemoServer inside the test. Each test that needs a server
 * puts a dashboard on it, passes its host and the dashboard's uid as arguments, and waits for a
 * request as the sign of progress. A getsaveddashboard request shows that loading began, while
 * getstatus shows that the dashboard arrived and its symbols are being asked about.
 */
#include "demo/DemoServer.h"
#include "demo/Sketch.h"
#include "support/Matchers.h"
#include "support/Programs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

namespace yorvex {
namespace {

TEST(ViewerProgram, ExplainsItselfAndRefusesWhatItCannotRead)
{
    // Each row gives the arguments, the exit code and a piece of text the output must contain. The
    // refusals cover a missing host, an unknown option and an argument without the leading dashes.
    const struct {
        QStringList arguments;
        int exitCode;
        const char* says;
    } cases[] = {
        {{"--help"}, 0, "--shareduid"},
        {{"--shareduid=a"}, 1, "--hostServiceProvider"},
        {{"--colour=red"}, 1, "colour"},
        {{"shareduid"}, 1, "--name=value"},
    };
    for (const auto& row : cases) {
        QProcess program;
        // Help and error messages may go to different channels; merged, one readAll sees both.
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(VIEWER_PROGRAM, row.arguments);
        ASSERT_TRUE(program.waitForFinished());
        EXPECT_EQ(program.exitCode(), row.exitCode) << row.says;
        EXPECT_THAT(program.readAll().toStdString(), testing::HasSubstr(row.says));
    }
}

TEST(ViewerProgram, OpensTheDashboardThatItsArgumentsName)
{
    demo::DemoServer server;
    ASSERT_TRUE(server.listen());
    server.data().addDashboard(
        demo::Sketch("wall").add("a", "Server", {10, 10, 60, 60}, demo::Sketch::host("1")).dashboard());

    QProcess program;
    program.start(VIEWER_PROGRAM, {"--hostServiceProvider=" + server.host(), "--shareduid=wall", "--connector=yorvex"});
    EXPECT_TRUE(support::waitUntil([&] { return !server.requests("getstatus").empty(); }));
    // The dashboard is fetched once, not again for the statuses.
    EXPECT_EQ(server.requests("getsaveddashboard").size(), 1);
    program.kill();
    // Waiting after the kill lets the process end before its QProcess is destroyed.
    program.waitForFinished();
}

TEST(ViewerProgram, EndsCleanlyOnTerminationAndSweepsTheDownloadsOfKilledRuns)
{
    QTemporaryDir folder;
    const QString stale = support::leaveStaleDownload(folder.path());
    ASSERT_FALSE(stale.isEmpty());

    demo::DemoServer server;
    ASSERT_TRUE(server.listen());
    server.data().addDashboard(demo::Sketch("wall").dashboard());
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the child's temporary directory at the folder with the stale download, and must be
    // set before the start because a process receives its environment then.
    environment.insert("TMPDIR", folder.path());
    program.setProcessEnvironment(environment);
    program.start(VIEWER_PROGRAM, {"--hostServiceProvider=" + server.host(), "--shareduid=wall"});
    // This dashboard has no symbols, so its own request is the thing to wait for. By the time it
    // arrives the stale file must already be gone.
    EXPECT_TRUE(support::waitUntil([&] { return !server.requests("getsaveddashboard").empty(); }));
    EXPECT_FALSE(QFile::exists(stale));
    support::expectCleanEndOnTermination(program);
}

TEST(ViewerProgram, ADashboardWhoseServerStartsLaterShowsByItself)
{
    demo::DemoServer server;
    ASSERT_TRUE(server.listen());
    // Listening briefly obtains a port, which must be read before the close so that the same one
    // can be opened again later.
    const quint16 port = QUrl("http://" + server.host()).port();
    server.close();
    server.data().addDashboard(
        demo::Sketch("wall").add("a", "Server", {10, 10, 60, 60}, demo::Sketch::host("1")).dashboard());

    QElapsedTimer sinceStart;
    sinceStart.start();
    QProcess program;
    program.start(VIEWER_PROGRAM, {"--hostServiceProvider=" + server.host(), "--shareduid=wall"});
    // For five seconds nothing listens on the port, so the program's first attempts fail and it
    // has to try again unaided.
    ASSERT_TRUE(support::waitUntil([&] { return sinceStart.elapsed() >= 5000; }));
    ASSERT_TRUE(server.listen(port));

    EXPECT_TRUE(support::waitUntil([&] { return !server.requests("getstatus").empty(); }));
    // Measured from the start of the program, so the five seconds without a server count towards
    // the minute.
    EXPECT_LT(sinceStart.elapsed(), 60'000);
    EXPECT_EQ(program.state(), QProcess::Running);
    program.kill();
    program.waitForFinished();
}

} // namespace
} // namespace yorvex
