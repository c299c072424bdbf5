/*
 * Reads DemoServer's answers from a raw socket, so that the length announced in the headers can be
 * compared with the bytes that arrive. fetch posts one request and gathers the answer in a Wire
 * until its predicate holds or the server hangs up; announcedLength then reads the header from it.
 * One server goes through all the faults in turn, and the length of its ordinary answer is the
 * measure for the stalled one.
 */
#include "demo/DemoServer.h"
#include "support/Fixtures.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace yorvex;
using demo::DemoServer;
using Fault = DemoServer::Fault;

namespace {

/// What a raw connection brings back for the dashboard list, until `enough` holds or the server hangs up.
struct Wire {
    QByteArray bytes;
    qint64 count = 0;
    bool isHungUp = false;
};

Wire fetch(const DemoServer& server, const std::function<bool(const Wire&)>& enough)
{
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", server.host().section(':', 1).toUShort());
    socket.write("POST /yorvex/ws/zkt.php?a=getdashboardinitial HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n"
                 "Content-Type: application/x-www-form-urlencoded\r\n\r\nmod=YXVIEW");
    Wire wire;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
        const QByteArray piece = socket.readAll();
        wire.count += piece.size();
        // Only the first 4096 bytes are kept, while count goes on, so a flood can be measured
        // without being stored.
        if (wire.bytes.size() < 4096)
            wire.bytes += piece.left(4096 - wire.bytes.size());
    });
    QObject::connect(&socket, &QTcpSocket::disconnected, [&] { wire.isHungUp = true; });
    EXPECT_TRUE(support::waitUntil([&] { return wire.isHungUp || enough(wire); }));
    // The socket closes after this point, and its signals must no longer reach lambdas that refer
    // to wire.
    socket.disconnect();
    return wire;
}

// Gives -1 where no length is announced. The 16 skips the header's name, colon and space: with the
// header at 0 and the line end at 18, two digits are read.
qint64 announcedLength(const QByteArray& bytes)
{
    const qsizetype at = bytes.indexOf("Content-Length: ");
    return at < 0 ? -1 : bytes.mid(at + 16, bytes.indexOf('\r', at) - at - 16).toLongLong();
}

} // namespace

TEST(DemoServer, SlowStalledAndHugeAnswersGoAsFarAsTheyAnnounce)
{
    DemoServer server;
    server.data().addDashboard({"one"});
    server.setGuestsAllowed(true);
    ASSERT_TRUE(server.listen());
    const auto hasBody = [](const Wire& wire) { return wire.bytes.contains("\r\n\r\n") && wire.bytes.endsWith("]"); };

    server.setDelay(std::chrono::milliseconds(300));
    server.setFault(Fault::Slow);
    QElapsedTimer clock;
    clock.start();
    const Wire slow = fetch(server, hasBody);
    EXPECT_GE(clock.elapsed(), 280);
    EXPECT_TRUE(hasBody(slow));

    server.setFault(Fault::None);
    const qint64 fullLength = announcedLength(fetch(server, hasBody).bytes);
    ASSERT_GT(fullLength, 10);

    // The stalled answer keeps the line open with half its body sent.
    server.setFault(Fault::Stall);
    clock.restart();
    // The predicate looks at the clock alone, so the full 300 ms pass and a hang-up in that time
    // would show.
    const Wire stalled = fetch(server, [&](const Wire&) { return clock.elapsed() > 300; });
    EXPECT_FALSE(stalled.isHungUp);
    EXPECT_EQ(announcedLength(stalled.bytes), fullLength);
    // The 4 is the blank line that ends the headers; an odd length rounds down, 101 to 50.
    EXPECT_EQ(stalled.bytes.size() - stalled.bytes.indexOf("\r\n\r\n") - 4, fullLength / 2);

    server.setFault(Fault::HugeLength);
    clock.restart();
    const Wire announced = fetch(server, [&](const Wire&) { return clock.elapsed() > 300; });
    EXPECT_FALSE(announced.isHungUp);
    EXPECT_EQ(announcedLength(announced.bytes), DemoServer::hugeLength);

    server.setFault(Fault::HugeBody);
    const Wire flood = fetch(server, [](const Wire& wire) { return wire.count > qint64{64} << 20; });
    EXPECT_FALSE(flood.isHungUp);
    EXPECT_EQ(announcedLength(flood.bytes), -1);
    EXPECT_TRUE(flood.bytes.contains("Connection: close"));
}
