/*
 * Sends requests through YxFlexLib to a DemoServer on the loopback address and checks what the
 * server receives, what reaches the callback and what the user is told. The fixture prepares
 * server, account and session, and ask runs one request to its end. An absent value from ask means
 * the callback got nothing, while an empty map means it was called with a replacement for an
 * unusable reply. Session settings, HTTP limits and the default SSL configuration are shared by
 * the whole process, so tests that alter them put them back.
 */
#include "demo/DemoServer.h"
#include "runtime/ManualClock.h"
#include "runtime/Trace.h"
#include "runtime/net/Http.h"
#include "session/ServerEntry.h"
#include "session/YxFlexLib.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTemporaryDir>
#include <gmock/gmock.h>

using namespace yorvex;
using data::Value;
using demo::DemoServer;
using testing::ElementsAre;

namespace {

// The account's name and password hold non-ASCII letters, a space and characters with a meaning in
// form data, so a slip in encoding would fail the login in many of the tests.
class RequestTest : public testing::Test {
protected:
    RequestTest()
    {
        server.data().addDashboard({"one"});
        server.addAccount({"joão", "señha +&="});
        server.listen();
        start(YxFlexLib::Mode::Tablet);
        YxFlexLib::defaultHostServiceProvider = server.host();
        YxFlexLib::username = "joão";
        YxFlexLib::password = "señha +&=";
    }
    // The alert callback captures this fixture, so the session is started anew without it before
    // the fixture goes.
    ~RequestTest() override { YxFlexLib::start(YxFlexLib::Mode::Tablet); }

    // Replaces any alert callback in host with one that records title and message at the same
    // index; the other members, such as parameters, are passed on as given.
    void start(YxFlexLib::Mode mode, SessionHost host = {})
    {
        host.alert = [this](const QString& title, const QString& message, int) {
            alerts.append(title);
            messages.append(message);
        };
        YxFlexLib::start(mode, std::move(host));
    }

    /// What reached the callback; absent if nothing did.
    Value ask(const QString& path = "/yorvex/ws/zkt.php?m=wsconnector&a=getdashboardinitial", const Value& vars = {})
    {
        Value result;
        const auto request = YxFlexLib::makeWSRequest(
            path, [&](const Value& reply) { result = reply; }, vars);
        // Waits for the request to end and not for the callback, since a transport failure never
        // calls it.
        EXPECT_TRUE(support::waitUntil([&] { return !request.isPending(); }));
        return result;
    }

    // Needs at least one recorded request, because back() on an empty container is undefined.
    Value lastFields() const { return server.requests().back().fields; }

    runtime::ManualClock clock;
    DemoServer server;
    QStringList alerts;
    QStringList messages;
};

/// A key and a self-signed certificate, for the loopback address unless told otherwise, in PEM.
QByteArray makeCertificate(const QString& subject = "IP:127.0.0.1")
{
    QProcess openssl;
    openssl.start("openssl",
                  QProcess::splitCommand(QString("req -x509 -newkey rsa:2048 -nodes -keyout - -days 1 -subj /CN=test "
                                                 "-addext subjectAltName="
                                                 + subject)));
    openssl.waitForFinished();
    // With "-keyout -" and no output file, the key and the certificate both go to standard output,
    // so one byte array serves for both. If openssl cannot be run the result is empty, which the
    // callers catch by checking the certificate for null.
    return openssl.readAllStandardOutput();
}

/// A key and a certificate for the loopback address that ran out in 2020, in PEM.
QByteArray makeExpiredCertificate()
{
    QTemporaryDir folder;
    // The ca command keeps a database of what it has issued and a next serial number, and needs
    // both files to exist; an empty database will do.
    QFile(folder.filePath("index.txt")).open(QIODevice::WriteOnly);
    QFile serial(folder.filePath("serial"));
    serial.open(QIODevice::WriteOnly);
    serial.write("01\n");
    serial.close();
    QFile configuration(folder.filePath("ca.cnf"));
    configuration.open(QIODevice::WriteOnly);
    configuration.write("[ca]\ndefault_ca = d\n[d]\ndatabase = index.txt\nnew_certs_dir = .\nserial = serial\n"
                        "policy = p\ndefault_md = sha256\ncopy_extensions = copy\n[p]\ncommonName = supplied\n");
    configuration.close();
    const auto run = [&](const QString& arguments) {
        QProcess openssl;
        // The names in the configuration and in the arguments are relative, so openssl has to run
        // inside the folder.
        openssl.setWorkingDirectory(folder.path());
        openssl.start("openssl", QProcess::splitCommand(arguments));
        openssl.waitForFinished();
    };
    // The address is put into the signing request, and "copy_extensions = copy" carries it into
    // the certificate. Without that the host name would not match either, and expiry would not be
    // tested by itself.
    run("req -new -newkey rsa:2048 -nodes -keyout k.pem -subj /CN=test -addext subjectAltName=IP:127.0.0.1 -out r.csr");
    // The ca command takes explicit start and end dates, so the certificate can lie wholly in the
    // past.
    run("ca -batch -config ca.cnf -selfsign -keyfile k.pem -in r.csr -startdate 20200101000000Z "
        "-enddate 20200102000000Z -out c.pem");
    QFile key(folder.filePath("k.pem"));
    QFile certificate(folder.filePath("c.pem"));
    key.open(QIODevice::ReadOnly);
    certificate.open(QIODevice::ReadOnly);
    return key.readAll() + certificate.readAll();
}

// Kept outside the test because a Qt message handler is a plain function pointer, and a lambda
// with captures does not convert to one.
QStringList tracedLines;

} // namespace

TEST_F(RequestTest, LogsInWithANonAsciiAccountAndTracesNoSecret)
{
    runtime::setTraceEnabled(true);
    const auto handler = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& line) { tracedLines.append(line); });
    const Value reply = ask("/vek/?action=getdashboardinitial&module=tessaro", Value::map({{"mod", "mine"}}));
    // The earlier handler returns before the checks, so their outcome cannot leave this one
    // installed.
    qInstallMessageHandler(handler);
    runtime::setTraceEnabled(false);

    EXPECT_EQ(reply[0]["uid"], Value("one"));
    EXPECT_EQ(server.requests().back().username, "joão");
    // The caller asked for "mine", but the session's own value is what the server gets.
    EXPECT_EQ(lastFields()["mod"], Value("ZKT"));
    EXPECT_EQ(lastFields()["hostServiceProvider"], Value(server.host()));
    const QString trace = tracedLines.join('\n');
    // Shows that tracing was on and reached the token's name; without this the check below would
    // also pass on an empty trace.
    EXPECT_TRUE(trace.contains("vars: token"));
    EXPECT_FALSE(trace.contains(lastFields()["token"].toString()) || trace.contains("señha"));
}

TEST_F(RequestTest, AWrongOrMissingPasswordIsTheServersErrorAndNoAlert)
{
    YxFlexLib::password = "wrong";
    // A refused login is an ordinary reply with an error member, so it goes to the callback and
    // raises no alert.
    EXPECT_TRUE(ask().has("error"));
    YxFlexLib::password.clear();
    EXPECT_TRUE(ask().has("error"));
    // With an empty password no token is sent at all.
    EXPECT_FALSE(lastFields().has("token"));
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(RequestTest, AnUnreadableReplyBecomesAnEmptyMapAndATransportFailureNothing)
{
    server.setFault(DemoServer::Fault::NotJson);
    EXPECT_EQ(ask(), Value::map());
    server.setFault(DemoServer::Fault::ServerError);
    EXPECT_TRUE(ask().isAbsent());
    // With no server set, the request ends like a failed connection, which accounts for the third
    // alert.
    YxFlexLib::defaultHostServiceProvider.clear();
    EXPECT_TRUE(ask().isAbsent());
    EXPECT_THAT(alerts, ElementsAre("Error getting data from server", "Error connecting to server",
                                    "Error connecting to server"));
}

TEST_F(RequestTest, AReplyRefusedForItsSizeIsTheCallersToNameOrElseSaidSo)
{
    // Deeper than the reader takes, though short; and longer than any reply may be.
    const QByteArray deep = QByteArray(300, '[') + QByteArray(300, ']');
    // Like ask, but with a failure callback. The reply callback must then stay silent, and the
    // reason is handed to the caller.
    const auto askWithFailure = [&] {
        std::optional<RequestFailure> failure;
        const auto request = YxFlexLib::makeWSRequest(
            "/yorvex/ws/zkt.php?m=wsconnector&a=getdashboardinitial", [](const Value&) { ADD_FAILURE(); }, {},
            [&](RequestFailure reason) { failure = reason; });
        EXPECT_TRUE(support::waitUntil([&] { return !request.isPending(); }));
        return failure;
    };

    server.setReply("getdashboardinitial", deep);
    EXPECT_EQ(askWithFailure(), RequestFailure::TooLarge);
    server.setReply("getdashboardinitial", {});
    server.setFault(DemoServer::Fault::HugeLength);
    EXPECT_EQ(askWithFailure(), RequestFailure::TooLarge);
    // Neither failure raised an alert, since the caller was told and can word it itself.
    EXPECT_THAT(alerts, testing::IsEmpty());

    // The same two replies again, now without a failure callback: the reply callback gets an empty
    // map and the user gets the alert.
    EXPECT_EQ(ask(), Value::map());
    server.setFault(DemoServer::Fault::None);
    server.setReply("getdashboardinitial", deep);
    EXPECT_EQ(ask(), Value::map());
    EXPECT_THAT(alerts, ElementsAre("Error getting data from server", "Error getting data from server"));
    EXPECT_THAT(messages, ElementsAre("The server's reply is too large.", "The server's reply is too large."));
}

TEST_F(RequestTest, AServerTypedWithASchemeSlashOrSpaceIsReachedAndAnotherSchemeIsRefused)
{
    // The spellings cover a trailing slash and space, a leading space with a path, and a scheme in
    // capitals with a query.
    for (const QString& typed :
         {"http://" + server.host() + "/ ", " " + server.host() + "/yorvex/", "HTTP://" + server.host() + "?x"}) {
        // The scheme, where there is one, overrides the switch.
        YxFlexLib::useHttps = typed.contains("://");
        // For the first and third spelling useHttps is true here and http must still result; the
        // second has no scheme and takes http from the switch.
        YxFlexLib::defaultHostServiceProvider = typed;
        EXPECT_EQ(YxFlexLib::getDefaultURI().uri, "http://" + server.host()) << typed.toStdString();
        // The one dashboard in the list proves that the request arrived.
        EXPECT_EQ(ask().size(), 1) << typed.toStdString();
    }
    YxFlexLib::useHttps = false;
    YxFlexLib::defaultHostServiceProvider = "https://" + server.host();
    EXPECT_EQ(YxFlexLib::getDefaultURI().hostserviceprotocol, "https");

    // Emptied so that the check below shows that nothing was sent for the refused scheme.
    server.clearRequests();
    YxFlexLib::defaultHostServiceProvider = "ftp://" + server.host();
    EXPECT_TRUE(ask().isAbsent());
    EXPECT_TRUE(server.requests().empty());
    EXPECT_THAT(messages,
                ElementsAre("The server's address may begin with http:// or https://, and with no other scheme."));
}

TEST_F(RequestTest, ARequestWaitingForAFreeConnectionIsNotTimedOut)
{
    // httpLimits gives access to shared settings, so a copy is kept and put back at the end.
    const runtime::HttpLimits saved = runtime::httpLimits();
    // Shorter than the 300 ms each answer is delayed. Qt opens six connections to a host by
    // default, so the last of the 14 requests wait about 600 ms for a free one; if that counted as
    // connecting, they would fail.
    runtime::httpLimits().connectMs = 200;
    runtime::httpLimits().stallMs = 2000;
    server.setDelay(std::chrono::milliseconds(300));
    server.setFault(DemoServer::Fault::Slow, "getdashboardresourceraw");
    server.data().addResource("7", "picture");

    // More than Qt opens connections to one server, so that the last wait for the first.
    int answered = 0;
    std::vector<runtime::Request> requests;
    for (int index = 0; index < 14; ++index) {
        requests.push_back(
            runtime::httpGet("http://" + server.host() + "/media/7-a.png", [&](const runtime::HttpReply& reply) {
                EXPECT_TRUE(reply.succeeded()) << reply.error.toStdString();
                ++answered;
            }));
    }
    EXPECT_TRUE(support::waitUntil([&] { return answered == 14; }));
    runtime::httpLimits() = saved;
}

TEST(ServerEntry, KeepsTheHostAndPortAndReadsTheScheme)
{
    struct Case {
        QString typed;
        QString host;
        // Three states: true or false for a scheme that was typed, and empty where none was, which
        // leaves the choice to the session's switch.
        std::optional<bool> useHttps;
        bool isRefused = false;
    };
    const Case cases[] = {
        {"host.example", "host.example", {}},
        {"  host.example:8080/  ", "host.example:8080", {}},
        {"https://host.example/yorvex/ws", "host.example", true},
        {"http://[::1]:8642", "[::1]:8642", false},
        {"host.example ignored", "host.example", {}},
        {"", "", {}},
        {"ftp://host.example", "", {}, true},
        {"user@host.example", "", {}, true},
        {"host:port", "", {}, true},
    };
    for (const Case& test : cases) {
        const ServerEntry entry = ServerEntry::read(test.typed);
        EXPECT_EQ(entry.host, test.host) << test.typed.toStdString();
        EXPECT_EQ(entry.useHttps, test.useHttps) << test.typed.toStdString();
        // A blank entry and a refused one both give an empty host, so only the error tells them
        // apart.
        EXPECT_EQ(entry.error.isEmpty(), !test.isRefused) << test.typed.toStdString();
    }
}

TEST_F(RequestTest, AStrayByteInATextDoesNotSpoilTheReply)
{
    // The byte E3 opens a three-byte sequence in UTF-8, but an "o" follows, so the byte alone is
    // replaced by U+FFFD and the rest of the text survives.
    server.setReply("getdashboardinitial", "[\"Jo\xE3o\"]");
    EXPECT_EQ(ask(), Value::list({"Jo\uFFFDo"}));
    EXPECT_TRUE(alerts.isEmpty());

    // Nor does it hide what else is wrong with a reply: too deep before it, or malformed after it.
    server.setReply("getdashboardinitial", QByteArray(300, '[') + "\"Jo\xE3o\"" + QByteArray(300, ']'));
    EXPECT_EQ(ask(), Value::map());
    server.setReply("getdashboardinitial", "[\"Jo\xE3o\",]");
    EXPECT_EQ(ask(), Value::map());
    EXPECT_THAT(alerts, ElementsAre("Error getting data from server", "Error getting data from server"));
    EXPECT_EQ(messages.front(), "The server's reply is too large.");
    // The trailing comma gives the same alert title as excessive depth, but its message must not
    // blame the size.
    EXPECT_NE(messages.back(), "The server's reply is too large.");
}

TEST_F(RequestTest, OnlyATrustedCertificateIsAccepted)
{
    const QByteArray pem = makeCertificate();
    const QSslCertificate certificate(pem);
    ASSERT_FALSE(certificate.isNull());
    const QSslConfiguration defaults = QSslConfiguration::defaultConfiguration();
    QSslConfiguration serving = defaults;
    serving.setLocalCertificate(certificate);
    serving.setPrivateKey(QSslKey(pem, QSsl::Rsa));
    // The server does not ask the client for a certificate; the client's check of the server is
    // what is tested.
    serving.setPeerVerifyMode(QSslSocket::VerifyNone);
    // Listening again may bring another port, so the address is read afresh. A failed ASSERT_TRUE
    // in here leaves only the lambda, not the test.
    const auto serveAnew = [&] {
        server.close();
        server.useTls(serving);
        ASSERT_TRUE(server.listen());
        YxFlexLib::defaultHostServiceProvider = server.host();
    };
    YxFlexLib::useHttps = true;

    serveAnew();
    EXPECT_TRUE(ask().isAbsent());
    // The handshake fails before any request is sent, so no token leaves the client.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(messages.last(), "The server's certificate was refused: The certificate is self-signed, and untrusted.");

    QSslConfiguration trusting = defaults;
    trusting.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
    serveAnew();
    const Value reply = ask();
    // The default configuration holds for the whole process, so it is restored before the
    // assertion, which could end the test early.
    QSslConfiguration::setDefaultConfiguration(defaults);
    ASSERT_EQ(reply.size(), 1);
    EXPECT_EQ(lastFields()["hostServiceProtocol"], Value("https"));
}

TEST_F(RequestTest, ARefusedCertificateSaysWhy)
{
    const QSslConfiguration defaults = QSslConfiguration::defaultConfiguration();
    YxFlexLib::useHttps = true;
    // A server that does not speak SSL at all.
    EXPECT_TRUE(ask().isAbsent());

    // Each is trusted, and wrong in one way.
    for (const QByteArray& pem : {makeCertificate("DNS:elsewhere.example"), makeExpiredCertificate()}) {
        // The key comes first in the data, and openssl ca also writes a readable text ahead of the
        // certificate, so all before its opening line is cut off.
        const QSslCertificate certificate(pem.mid(pem.indexOf("-----BEGIN CERTIFICATE")));
        ASSERT_FALSE(certificate.isNull());
        QSslConfiguration serving = defaults;
        serving.setLocalCertificate(certificate);
        serving.setPrivateKey(QSslKey(pem, QSsl::Rsa));
        QSslConfiguration trusting = defaults;
        // Adding the certificate as an authority removes the lack of trust as a reason, so that
        // the wrong name or the date can decide.
        trusting.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(trusting);
        server.close();
        server.useTls(serving);
        ASSERT_TRUE(server.listen());
        YxFlexLib::defaultHostServiceProvider = server.host();
        EXPECT_TRUE(ask().isAbsent());
        QSslConfiguration::setDefaultConfiguration(defaults);
    }

    // The title is the same for each refusal; only the message says why, with several reasons
    // joined by a semicolon.
    EXPECT_THAT(alerts, testing::Each(testing::Eq("Error connecting to server")));
    EXPECT_THAT(messages,
                ElementsAre("The server's certificate was refused: the server sent none; it may not use SSL "
                            "on this port.",
                            "The server's certificate was refused: The host name did not match any of the "
                            "valid hosts for this certificate.",
                            "The server's certificate was refused: The certificate is self-signed, and untrusted; "
                            "The certificate has expired."));
}

TEST_F(RequestTest, AServerErrorIsNotSilenceInEitherConfiguration)
{
    server.setFault(DemoServer::Fault::ServerError);
    EXPECT_TRUE(ask().isAbsent());
    // The server's own words come along where it gave some, and a page of markup is no words.
    server.setServerErrorBody(R"({"error": "The database is being restored"})", "application/json");
    EXPECT_TRUE(ask().isAbsent());
    server.setServerErrorBody("<html><body><h1>500</h1></body></html>", "text/html");
    EXPECT_TRUE(ask().isAbsent());
    server.close();
    EXPECT_TRUE(ask().isAbsent());
    // The order follows the four calls: plain text, JSON, markup, which leaves the bare status,
    // and a closed server.
    EXPECT_THAT(messages, ElementsAre("The server answered with an error (HTTP 500: Internal error).",
                                      "The server answered with an error (HTTP 500: The database is being restored).",
                                      "The server answered with an error (HTTP 500).", "The server did not answer."));

    messages.clear();
    // Puts the plain body back, so that the first message must equal the one from the other mode.
    server.setServerErrorBody("Internal error");
    ASSERT_TRUE(server.listen());
    // The server may have come back on another port, so the new address is handed over as a start
    // parameter.
    start(YxFlexLib::Mode::StandAlone, {.parameters = {{"hostServiceProvider", server.host()}}});
    EXPECT_TRUE(ask().isAbsent());
    server.close();
    EXPECT_TRUE(ask().isAbsent());
    EXPECT_THAT(messages, ElementsAre("The server answered with an error (HTTP 500: Internal error).",
                                      "The server did not answer. Check the connection and try again."));
}

TEST_F(RequestTest, TheStandAloneViewerTellsOfAFaultOnceUntilARequestGetsThrough)
{
    start(YxFlexLib::Mode::StandAlone, {.parameters = {{"hostServiceProvider", server.host()}}});
    server.close();
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_TRUE(ask().isAbsent());
    // Three failures in a row give a single message.
    EXPECT_EQ(messages.size(), 1);

    // The session keeps the address it was started with, so the server must return on the same
    // port. The scheme is added because QUrl needs it to find the port.
    ASSERT_TRUE(server.listen(QUrl("http://" + server.host()).port()));
    EXPECT_FALSE(ask().isAbsent());
    server.close();
    EXPECT_TRUE(ask().isAbsent());
    // The request that got through ended the silence, so the next outage is told again.
    EXPECT_EQ(messages.size(), 2);
}

TEST_F(RequestTest, TheStandAloneViewerFollowsItsStartParameters)
{
    bool isPopUpRemoved = false;
    start(YxFlexLib::Mode::StandAlone,
          {.parameters = {{"hostServiceProvider", server.host()}, {"forceUser", "ann"}, {"uid", "shared"}},
           .removeLoadingPopUp = [&] { isPopUpRemoved = true; }});

    EXPECT_EQ(ask("/yorvex/seagull/www/index.php/wsconnector/action/getdashboardinitial").size(), 1);
    // Compares the whole map, which also proves absence: no token is sent although the fixture set
    // a name and password, and uid is not passed on.
    EXPECT_EQ(lastFields(), Value::map({{"mod", "YXVIEW"},
                                        {"forceUser", "ann"},
                                        {"hostServiceProvider", server.host()},
                                        {"hostServiceProtocol", "http"}}));

    server.setFault(DemoServer::Fault::EmptyBody);
    // An empty body also becomes an empty map, but unlike unreadable text it raises no alert.
    EXPECT_EQ(ask(), Value::map());
    EXPECT_TRUE(alerts.isEmpty());
    server.close();
    EXPECT_TRUE(ask().isAbsent());
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_TRUE(isPopUpRemoved);
}

TEST_F(RequestTest, TheBundledServersMetricsMoveAndItsListsMatchThem)
{
    server.data().load(DemoServer::bundledData);
    // Sets the server's time before asking, so two calls differ only in the moment the metrics are
    // taken for.
    const auto metricsAt = [&](double time) {
        server.data().setTime(time);
        const char* json = R"({"objectType":"1","objectId":["1!2"],"oids":["view!e"],"metricId":[null]})";
        const Value result = ask("/vek/?action=getStatus", Value::map({{"jsonData", json}})).first();
        EXPECT_EQ(result["oid"], Value("view!e"));
        return result["metrics"];
    };
    const Value metrics = metricsAt(0);
    EXPECT_NE(metrics, metricsAt(100));
    // The names listed for the service have to be those the status reports, or a metric could be
    // offered that has no value.
    EXPECT_EQ(ask("/vek/?action=getServiceMetrics", Value::map({{"service_id", "1!2"}})).keys(), metrics.keys());
}
