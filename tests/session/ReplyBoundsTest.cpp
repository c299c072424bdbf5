#include "demo/DemoServer.h"
#include "runtime/net/Http.h"
#include "runtime/net/Picture.h"
#include "session/YxFlexLib.h"
#include "support/Fixtures.h"
#include "support/PeakMemory.h"

#include <QSemaphore>
#include <QThread>
#include <gtest/gtest.h>

using namespace yorvex;
using data::Value;
using demo::DemoServer;

namespace {

double peakMegabytes()
{
    return static_cast<double>(support::peakMemoryBytes()) / (1024 * 1024);
}

/// A server with one fault, on a thread of its own, so that it goes on sending while this one is busy.
class ServerThread final : public QThread {
public:
    explicit ServerThread(DemoServer::Fault fault) : m_fault(fault)
    {
        start();
        m_ready.acquire();
    }
    ~ServerThread() override
    {
        quit();
        wait();
    }

    QString host() const { return m_host; }

private:
    void run() override
    {
        DemoServer server;
        server.data().addDashboard({"one"});
        server.data().addResource("7", QByteArray(1000, 'p'));
        server.setFault(m_fault);
        server.listen();
        m_host = server.host();
        m_ready.release();
        exec();
    }

    DemoServer::Fault m_fault;
    QString m_host;
    QSemaphore m_ready;
};

} // namespace

// Each of the server's answers is 2 GB, announced or streamed at loopback speed; all are asked for at once, and the
// program is busy for a while, as it is when it paints or decodes.
TEST(ReplyBounds, TwoGigabyteRepliesLeaveTheProcessWithinItsBudget)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "The sanitizer's own bookkeeping would count towards the peak.";
#endif
    for (const DemoServer::Fault fault : {DemoServer::Fault::HugeBody, DemoServer::Fault::HugeLength}) {
        const ServerThread server(fault);
        YxFlexLib::start(YxFlexLib::Mode::StandAlone, {.parameters = {{"hostServiceProvider", server.host()}}});
        ASSERT_TRUE(support::forgetPeakMemory());
        const double before = peakMegabytes();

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
        QThread::msleep(1500);
        EXPECT_TRUE(support::waitUntil([&] { return failures == 11; })) << failures;
        RecordProperty(fault == DemoServer::Fault::HugeBody ? "streamedPeakMB" : "announcedPeakMB",
                       int(peakMegabytes()));
        EXPECT_LT(peakMegabytes() - before, 500);
        EXPECT_LT(peakMegabytes(), 500);
    }
    YxFlexLib::start(YxFlexLib::Mode::Tablet);
}
