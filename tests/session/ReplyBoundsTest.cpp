#include "demo/DemoServer.h"
#include "runtime/net/Http.h"
#include "runtime/net/Picture.h"
#include "session/YxFlexLib.h"
#include "support/Fixtures.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace yorvex;
using data::Value;
using demo::DemoServer;

namespace {

/// The most memory that the process has held since the last reset, in MB.
qint64 peakMegabytes()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() / 1024;
    }
    return -1;
}

bool resetPeak()
{
    QFile clear("/proc/self/clear_refs");
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace

// Each of the server's answers is 2 GB, announced or streamed at loopback speed; all are asked for at once.
TEST(ReplyBounds, TwoGigabyteRepliesLeaveTheProcessWithinItsBudget)
{
    DemoServer server;
    server.data().addDashboard({"one"});
    server.data().addResource("7", QByteArray(1000, 'p'));
    ASSERT_TRUE(server.listen());
    YxFlexLib::start(YxFlexLib::Mode::StandAlone, {.parameters = {{"hostServiceProvider", server.host()}}});

    for (const DemoServer::Fault fault : {DemoServer::Fault::HugeBody, DemoServer::Fault::HugeLength}) {
        server.setFault(fault);
        ASSERT_TRUE(resetPeak());
        const qint64 before = peakMegabytes();

        int failures = 0;
        std::vector<runtime::Request> requests;
        for (const char* action : {"getdashboardinitial", "getsaveddashboard", "getstatus"}) {
            requests.push_back(YxFlexLib::makeWSRequest(
                QString("/yorvex/ws/zkt.php?a=") + action, [](const Value&) { ADD_FAILURE(); },
                Value::map({{"id", "one"}}), [&](RequestFailure) { ++failures; }));
        }
        for (int picture = 0; picture < 8; ++picture) {
            requests.push_back(
                runtime::loadPicture("http://" + server.host() + "/media/7-a.png", [&](const runtime::Picture& result) {
                    EXPECT_EQ(result.error, "the reply is too large");
                    ++failures;
                }));
        }
        EXPECT_TRUE(support::waitUntil([&] { return failures == 11; })) << failures;
        EXPECT_LT(peakMegabytes() - before, 500);
        EXPECT_LT(peakMegabytes(), 500);
    }
    YxFlexLib::start(YxFlexLib::Mode::Tablet);
}
