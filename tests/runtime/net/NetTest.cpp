/*
 * Exercises HTTP requests, the decoding of pictures and their display, with servers on the local
 * host. A CannedServer answers from the test's own thread, so it makes progress only while
 * waitUntil() lets events through. load() and get() turn callbacks into plain results by waiting,
 * and hold the request's handle meanwhile. The node tests move a clock by hand and read pixels of
 * the drawn stage. The HTTP limits are shared state, so a test that shortens them puts them back
 * through TightLimits.
 */
#include "runtime/net/Http.h"
#include "runtime/net/PictureNode.h"
#include "runtime/text/TextField.h"
#include "support/Fixtures.h"
#include "support/StageTest.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QtEndian>

using namespace runtime;
using support::waitUntil;

namespace {

/// Answers every request with the same bytes, or not at all.
class CannedServer final : public QTcpServer {
public:
    explicit CannedServer(const QByteArray& response)
    {
        listen(QHostAddress::LocalHost);
        // The response is captured by value, as the handlers run after the constructor's argument
        // may be gone. An empty one writes nothing, which leaves the client waiting on an open
        // connection.
        connect(this, &QTcpServer::newConnection, this, [this, response] {
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, response] {
                received += socket->readAll();
                socket->write(response);
            });
            connect(socket, &QTcpSocket::disconnected, this, [this] { wasHungUpOn = true; });
        });
    }
    // Deleting an open socket can emit disconnected, whose handler writes to wasHungUpOn, so the
    // sockets go while the members still exist.
    ~CannedServer() override { qDeleteAll(findChildren<QTcpSocket*>()); }

    QUrl url() const { return QString("http://127.0.0.1:%1/").arg(serverPort()); }

    QByteArray received;
    bool wasHungUpOn = false;
};

QByteArray gif()
{
    return support::readFixture("runtime/net/red-then-blue.gif");
}

Picture load(const QString& address)
{
    std::optional<Picture> result;
    // The handle is named so that it lives through the wait; a temporary would be dropped at the
    // end of this statement.
    const Request request = loadPicture(address, [&](const Picture& picture) { result = picture; });
    // Addresses that are refused are held to this too: their error has to come later, not during
    // the call.
    EXPECT_FALSE(result) << "answered inside the call";
    EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
    return result.value_or(Picture());
}

using PictureNodeTest = support::StageTest;

HttpReply get(const QUrl& url)
{
    std::optional<HttpReply> result;
    const Request request = httpGet(url, [&](const HttpReply& reply) { result = reply; });
    EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
    return result.value_or(HttpReply());
}

/// Limits short enough for a test, for as long as it lives.
class TightLimits final {
public:
    explicit TightLimits(int connectMs, int stallMs) : m_saved(httpLimits())
    {
        // httpLimits() gives a reference to the settings in use, so these writes act on requests
        // made elsewhere. The copy taken first is what the destructor restores.
        httpLimits().connectMs = connectMs;
        httpLimits().stallMs = stallMs;
    }
    ~TightLimits() { httpLimits() = m_saved; }

private:
    HttpLimits m_saved;
};

/// The names of this process's threads.
QByteArrayList threadNames()
{
    QByteArrayList names;
    for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Linux keeps at most 15 characters of a thread's name here, so names are to be compared
        // by their beginning. A thread that ends before its file is opened is left out.
        QFile name("/proc/self/task/" + task + "/comm");
        if (name.open(QIODevice::ReadOnly))
            names.append(name.readAll().trimmed());
    }
    return names;
}

} // namespace

TEST(Http, TheNetworkEndsBeforeTheApplicationDoes)
{
    // Run again in a process of its own, whose application then goes as a program's does.
    constexpr const char* child = "YORVEX_TEST_NETWORK_AT_EXIT";
    // The variable tells the child from the parent; without it the child would start a child in
    // turn.
    if (!qEnvironmentVariableIsSet(child)) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(child, "1");
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationFilePath(),
                      {"--gtest_filter=Http.TheNetworkEndsBeforeTheApplicationDoes"});
        ASSERT_TRUE(program.waitForFinished(30'000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardOutput().toStdString();
        return;
    }
    // The network reads its sockets in a thread of its own. Were that thread still there as the application goes, a
    // connection closing meanwhile would be handled against an application half gone. Routines added later run
    // earlier, so this check runs after the network's own.
    static const auto isNetworkThread = [](const QByteArray& name) { return name.startsWith("QNetworkAccess"); };
    // Code 3 reaches the parent as a failed exit, since by now no test is running that could
    // report it. The routine is passed as a plain function and can capture nothing, hence the
    // static lambda above.
    qAddPostRoutine([] {
        if (std::ranges::any_of(threadNames(), isNetworkThread))
            std::_Exit(3);
    });
    CannedServer server({});
    const Request request = httpGet(server.url(), [](const HttpReply&) {});
    ASSERT_TRUE(waitUntil([&] { return !server.received.isEmpty(); }));
    // Were the thread not seen here, the check at exit could pass without showing anything.
    ASSERT_TRUE(std::ranges::any_of(threadNames(), isNetworkThread));
}

TEST(Http, AnOverlongReplyFailsAndLeavesRoomForTheNext)
{
    // No length is announced, so only the arriving bytes, one more than allowed, can show the
    // excess. The second round and the modest reply after it show that a failed reply does not use
    // up room for good.
    CannedServer flood("HTTP/1.1 200 OK\r\n\r\n" + QByteArray(maxReplyBytes + 1, 'x'));
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(load(flood.url().toString()).error, "the reply is too large");

    CannedServer modest("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(gif().size()) + "\r\n\r\n" + gif());
    EXPECT_FALSE(load(modest.url().toString()).isNull());
}

TEST(Http, AServerThatStopsFailsSoonAndAnErrorStatusIsNoSilence)
{
    // A limit of 300 ms appears in the expected messages as 1 s.
    const TightLimits limits(300, 300);
    struct Case {
        const char* scheme;
        QByteArray response;
        HttpFailure failure;
        QString error;
    };
    const Case cases[] = {
        // It takes the connection, and never makes it a secure one.
        {"https", {}, HttpFailure::NoAnswer, "the server did not answer: no connection within 1 s"},
        {"http", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n[1,", HttpFailure::NoAnswer,
         "the server did not answer: nothing came for 1 s"},
        {"http", {}, HttpFailure::NoAnswer, "the server did not answer: nothing came for 1 s"},
        {"http", "HTTP/1.1 500 Internal error\r\nContent-Length: 5\r\n\r\nOops!", HttpFailure::ServerError,
         "HTTP status 500"},
    };
    // The reply that stops after 3 of its 100 bytes ends as a stall, while status 500 with its
    // whole body of 5 is reported as the server's error. The bound of 3 s is ten times the limit,
    // to allow for slow machines.
    for (const Case& test : cases) {
        CannedServer server(test.response);
        QUrl url = server.url();
        url.setScheme(test.scheme);
        QElapsedTimer clock;
        clock.start();
        const HttpReply reply = get(url);
        EXPECT_EQ(reply.failure, test.failure) << test.response.toStdString();
        EXPECT_EQ(reply.error, test.error);
        EXPECT_LT(clock.elapsed(), 3000);
    }
}

TEST(Http, AnAnnouncedLengthOverTheLimitFailsWhenTheHeadersCome)
{
    // Were it read, the stall would end it only after a minute.
    const TightLimits limits(60'000, 60'000);
    // 2147483648 is one more than a signed 32-bit integer can hold, so the length has to be read
    // into a wider type to be found too large.
    CannedServer server("HTTP/1.1 200 OK\r\nContent-Length: 2147483648\r\n\r\n[1,");
    QElapsedTimer clock;
    clock.start();
    const HttpReply reply = get(server.url());
    EXPECT_EQ(reply.failure, HttpFailure::TooLarge);
    EXPECT_LT(clock.elapsed(), 3000);
}

TEST(Http, EncodesEveryReservedCharacterOfAForm)
{
    // A space becomes %20 rather than a plus sign, and ñ becomes its two UTF-8 bytes. A pair with
    // an empty value keeps its equals sign.
    EXPECT_EQ(encodeForm({{"a b", "1+1=2&ñ"}, {"e", ""}}), "a%20b=1%2B1%3D2%26%C3%B1&e=");
    const QString text = "Az09-._~ \"!*/%\n";
    EXPECT_EQ(encodeForm({{"", text}, {"", ""}}), "=" + QUrl::toPercentEncoding(text) + "&=");
    EXPECT_EQ(encodeForm({}), "");
}

TEST(Http, DroppingTheHandleHangsUpAndCallsNobody)
{
    CannedServer server({});
    Request request = httpGet(server.url(), [](const HttpReply&) { ADD_FAILURE(); });
    // The request must have reached the server first, or there might be no connection to hang up.
    ASSERT_TRUE(waitUntil([&] { return !server.received.isEmpty(); }));
    request.cancel();
    EXPECT_TRUE(waitUntil([&] { return server.wasHungUpOn; }));
}

TEST(Http, AFormIsNeverRedirectedToAnotherServer)
{
    const CannedServer other("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    // Status 307 asks for the same method and body again, so following it would hand the token to
    // the other server. The two differ only in their port.
    const CannedServer server("HTTP/1.1 307 Moved\r\nContent-Length: 0\r\nLocation: " + other.url().toEncoded()
                              + "\r\n\r\n");
    Request request;
    request = httpPost(server.url(), {{"token", "secret"}}, [&](const HttpReply& reply) {
        EXPECT_FALSE(reply.succeeded());
        request = {}; // A callback may drop its own handle.
    });
    ASSERT_TRUE(waitUntil([&] { return !request.isPending(); }));
    EXPECT_TRUE(other.received.isEmpty());
}

TEST(Picture, LoadsFromTheWebAndFromDataAddressesButNoLocalFile)
{
    const CannedServer server("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(gif().size()) + "\r\n\r\n"
                              + gif());
    EXPECT_TRUE(load(server.url().toString()).isAnimated());
    EXPECT_EQ(load("data:image/gif;base64," + gif().toBase64()).image.size(), QSize(4, 4));

    // The addresses are a bare path, a file address, a resource path that climbs out of its
    // folder, and an empty one. Each has to end in an error.
    const QString path = support::fixturePath("runtime/net/red-then-blue.gif");
    for (const QString& address : {path, "file://" + path, ":/assets/../.." + path, QString()})
        EXPECT_FALSE(load(address).error.isEmpty()) << address.toStdString();
}

TEST(Picture, RefusesVectorDrawingsAndHugeSizes)
{
    EXPECT_TRUE(decodePicture(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)").isNull());

    QByteArray huge = gif();
    // A GIF's screen size is two 16-bit little-endian numbers after its 6-byte signature; both
    // become 0x3000, which is 12288. The first frame gets the same size below, 5 bytes into its
    // descriptor, after the marker and the position. At 4 bytes a pixel the picture would take 576
    // MiB.
    qToLittleEndian<quint32>(0x3000'3000, huge.data() + 6);
    const qsizetype firstFrame = huge.indexOf(QByteArray::fromHex("2c 00000000 04000400"));
    qToLittleEndian<quint32>(0x3000'3000, huge.data() + firstFrame + 5);
    EXPECT_EQ(decodePicture(huge).error, "the picture is too large");
}

TEST(Picture, PicturesInUseShareOneBudget)
{
    QImage blank(4096, 4096, QImage::Format_Mono);
    blank.fill(0);
    QBuffer file;
    blank.save(&file, "png");

    std::vector<QImage> inUse;
    // Decoded pictures are held until their bytes reach the budget, and each has to succeed. The
    // next one is refused, and dropping one makes room again: the budget counts what is held, not
    // what was ever decoded.
    for (qint64 bytes = 0; bytes < pictureMemoryBudget; bytes += inUse.back().sizeInBytes()) {
        inUse.push_back(decodePicture(file.data()).image);
        ASSERT_FALSE(inUse.back().isNull());
    }
    EXPECT_TRUE(decodePicture(file.data()).isNull());
    inUse.pop_back();
    EXPECT_FALSE(decodePicture(file.data()).isNull());
}

TEST_F(PictureNodeTest, PlaysAGifInALoopWhileOnStage)
{
    const auto node = stage->addChild(make<PictureNode>(decodePicture(gif())));
    node->setSize({100, 50});
    // The picture itself is 4 x 4, so a pixel at x = 80 shows that it is stretched over the node.
    // Red for the second time, after 400 ms, shows the loop.
    for (const QColor expected : {Qt::red, Qt::blue, Qt::red}) {
        EXPECT_EQ(picture().pixelColor(80, 25), expected);
        clock.advance(200);
    }
    node->removeFromParent();
    settle();
    EXPECT_FALSE(clock.hasPendingWork());
}

TEST_F(PictureNodeTest, AGifIsDecodedOnceAndItsLaterLoopsShowTheKeptFrames)
{
    const auto node = stage->addChild(make<PictureNode>(decodePicture(gif())));
    std::vector<qint64> shown;
    for (int frame = 0; frame < 6; ++frame) {
        // Copies of one image share a cache key, while an image decoded anew gets another, so
        // equal keys mean that a frame was kept.
        shown.push_back(node->currentFrame().cacheKey());
        clock.advance(200);
    }
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_THAT(shown, testing::ElementsAre(shown[0], shown[1], shown[0], shown[1], shown[0], shown[1]));
    EXPECT_EQ(picture().pixelColor(1, 1), Qt::red);
}

TEST_F(PictureNodeTest, AGifOffScreenRunsNoTimerAndGoesOnWhenShown)
{
    const auto node = stage->addChild(make<PictureNode>(decodePicture(gif())));
    node->setSize({100, 50});
    EXPECT_EQ(picture().pixelColor(80, 25), Qt::red);
    stage->setOnScreen(false);
    clock.advance(200);
    // The two steps make 1200 ms, or six frames, which would lead back to red if the node caught
    // up. Blue below shows that it goes on by a single frame instead.
    clock.advance(1000);
    EXPECT_FALSE(clock.hasPendingWork());

    stage->setOnScreen(true);
    EXPECT_EQ(picture().pixelColor(80, 25), Qt::blue);
    clock.advance(200);
    EXPECT_EQ(picture().pixelColor(80, 25), Qt::red);
}

TEST_F(PictureNodeTest, ATextFieldFetchesThePicturesOfItsMarkupAndKeepsThem)
{
    const CannedServer server("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(gif().size()) + "\r\n\r\n"
                              + gif());
    const QString image = "<img height='30' src='" + server.url().toString() + "'>";
    const auto field = stage->addChild(make<TextField>());
    field->setHtmlText(image);
    // The height of 30 gives the square picture a width of 30 once it has arrived; until then the
    // text is narrower.
    ASSERT_TRUE(waitUntil([&] { return field->textWidth() > 29; }));
    field->setHtmlText(image + "more");
    // Read without waiting for another fetch, so the new markup has to show the picture that is
    // already there.
    EXPECT_EQ(picture().pixelColor(15, 15), Qt::red);
}
