/*
 * Answers HTTP requests in the manner of a monitoring service and can spoil its answers on demand.
 * Listener takes a request from Qt, readRequest() reduces the path forms to one Request, and
 * respond() names the user, records the request and applies the faults that replace the answer.
 * Otherwise answer() chooses between a fixed reply, a picture, a tile and the result of
 * serviceReply(). Faults of timing or connection travel back in Response::fault, and Listener acts
 * on them while writing. Held replies belong to the Listener and go with it; data, faults and
 * records stay in DemoServer.
 */
#include "demo/DemoServer.h"

#include "data/Json.h"
#include "demo/DemoTiles.h"
#include "runtime/Trace.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMimeDatabase>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

namespace yorvex::demo {

using data::Value;
using Status = QHttpServerResponder::StatusCode;

namespace {

constexpr std::size_t rememberedRequests = 200;

const QString resourceAction = QStringLiteral("getdashboardresourceraw");
const QString tileAction = QStringLiteral("tile");

// Plus signs become spaces before the percent codes are decoded, or an encoded plus would turn
// into a space as well: "a+b%2Bc" gives "a b+c".
QString decodeFormText(QByteArray text)
{
    return QUrl::fromPercentEncoding(text.replace('+', ' '));
}

// Each pair is split at its first equals sign, so "c=x=y" gives c the text "x=y". A pair without a
// sign or without a name is skipped.
Value decodeForm(const QByteArray& body)
{
    Value fields = Value::map();
    for (const QByteArray& pair : body.split('&')) {
        if (const qsizetype equals = pair.indexOf('='); equals > 0)
            fields.set(decodeFormText(pair.left(equals)), decodeFormText(pair.mid(equals + 1)));
    }
    return fields;
}

/// Finds the action, and the id that follows it, in the path form of any connector.
DemoServer::Request readRequest(const QHttpServerRequest& http)
{
    const QUrl url = http.url();
    const QUrlQuery query(url);
    const QString path = url.path();
    DemoServer::Request request{{}, url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority), decodeForm(http.body())};

    QString id = query.queryItemValue("id", QUrl::FullyDecoded);
    if (path == u"/yorvex/ws/zkt.php") {
        request.action = query.queryItemValue("a");
    } else if (path == u"/vek/") {
        request.action = query.queryItemValue("action").toLower();
    } else if (path.startsWith("/yorvex/seagull/www/index.php/")) {
        // From ".../action/getstatus/id/7" come the action "getstatus" and the id "7". The id runs
        // to the end of the path, so it has to stand last.
        request.action = path.section("/action/", 1).section(u'/', 0, 0);
        id = path.section("/id/", 1);
    } else if (path.startsWith("/media/")) {
        request.action = resourceAction;
        id = path.section(u'/', 2).section(u'-', 0, 0);
    } else if (path.startsWith("/tiles/")) {
        request.action = tileAction;
    }
    // Without an id in the address, one from the form stays. A path that matched no branch leaves
    // the action empty, for which answer() has a 404.
    if (!id.isEmpty())
        request.fields.set("id", id);
    return request;
}

} // namespace

struct DemoServer::Response {
    QByteArray body;
    QByteArray type = "application/json";
    Status status = Status::Ok;
    Fault fault = Fault::None;

    static Response json(const Value& value) { return {data::toJson(value).toUtf8()}; }
    // Goes out with status 200, so the client learns of the failure from the member "error" alone.
    static Response error(const QString& text) { return json(Value::map({{"error", text}})); }
    static Response failure(Status status, const QByteArray& text) { return {text, "text/plain", status}; }
};

/// The HTTP side: it hands each request to the server and writes the response.
class DemoServer::Listener final : public QAbstractHttpServer {
public:
    explicit Listener(DemoServer& server) : m_server(server) {}

    void releaseHeld()
    {
        // The list is emptied before the first reply is written, so none is sent twice and one
        // held meanwhile waits for the next release.
        for (const Exchange& exchange : std::exchange(m_held, {}))
            send(exchange);
    }

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        // The failure is put in first, so that it goes out if respond() ends without giving a
        // response.
        Exchange exchange{&request, socket, Response::failure(Status::InternalServerError, "Internal error")};
        runtime::guarded("DemoServer", [&] { exchange.response = m_server.respond(readRequest(request)); });
        switch (exchange.response.fault) {
        case Fault::Hold:
            m_held.push_back(exchange);
            break;
        case Fault::Disconnect:
            // Queued, so that the socket is torn down only after this handler has returned to the
            // HTTP server.
            QMetaObject::invokeMethod(socket, &QTcpSocket::abort, Qt::QueuedConnection);
            break;
        case Fault::Slow:
            // With the socket as context, the call is dropped if the socket is destroyed first.
            // The lambda has its own copy and calls a static function, so it needs no Listener.
            QTimer::singleShot(m_server.delay(), socket, [exchange] { send(exchange); });
            break;
        case Fault::Stall:
            writeHead(*socket, exchange.response, exchange.response.body.size());
            // Of a body of 101 bytes, all are announced and 50 are sent, so the client waits for
            // the other 51.
            socket->write(exchange.response.body.left(exchange.response.body.size() / 2));
            break;
        case Fault::HugeLength:
            writeHead(*socket, exchange.response, hugeLength);
            socket->write(exchange.response.body);
            break;
        case Fault::HugeBody:
            writeHead(*socket, exchange.response);
            new Flood(socket, exchange.response.body);
            break;
        default:
            send(exchange);
        }
        return true;
    }

    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

private:
    struct Exchange {
        /// Lives as long as the socket is connected.
        const QHttpServerRequest* request;
        QPointer<QTcpSocket> socket;
        Response response;
    };

    /// Writes a body of hugeLength bytes, a piece whenever the client has taken the previous one, and then hangs up.
    class Flood final : public QObject {
    public:
        Flood(QTcpSocket* socket, const QByteArray& start) : QObject(socket), m_socket(socket)
        {
            m_socket->write(start);
            m_sent = start.size();
            connect(socket, &QTcpSocket::bytesWritten, this, &Flood::feed);
            feed();
        }

    private:
        void feed()
        {
            static const QByteArray piece(qsizetype{1} << 20, ' ');
            // A piece of 1 MiB is added only while less than 2 MiB are waiting, so the 2 GiB never
            // pile up in memory. bytesWritten calls this again as the client reads.
            while (m_sent < hugeLength && m_socket->bytesToWrite() < 2 * piece.size()) {
                m_socket->write(piece.left(std::min<qint64>(piece.size(), hugeLength - m_sent)));
                m_sent += std::min<qint64>(piece.size(), hugeLength - m_sent);
            }
            // No length was announced, so closing the connection is what ends the body.
            if (m_sent >= hugeLength && m_socket->bytesToWrite() == 0)
                m_socket->disconnectFromHost();
        }

        QTcpSocket* m_socket;
        qint64 m_sent = 0;
    };

    /// The status line and headers of a response that is written by hand, with no length unless one is given.
    static void writeHead(QTcpSocket& socket, const Response& response, std::optional<qint64> length = {})
    {
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + response.type + "\r\n";
        head += length ? "Content-Length: " + QByteArray::number(*length) + "\r\n" : "Connection: close\r\n";
        socket.write(head + "\r\n");
    }

    static void send(const Exchange& exchange)
    {
        const auto& [request, socket, response] = exchange;
        // A held or delayed reply may come after the client has left. The state is checked before
        // the request is dereferenced, because the socket object can outlast the connection and
        // the request cannot.
        if (socket && socket->state() == QTcpSocket::ConnectedState)
            makeResponder(*request, socket).write(response.body, response.type, response.status);
    }

    DemoServer& m_server;
    std::vector<Exchange> m_held;
};

// The account is read from m_configuration, since the parameter has been moved from by then. This
// needs m_configuration to stay declared before m_accounts.
DemoServer::DemoServer(Configuration configuration)
    : m_configuration(std::move(configuration)), m_accounts{{m_configuration.usernameDemo,
                                                             m_configuration.passwordDemo}},
      m_listener(std::make_unique<Listener>(*this))
{
}

DemoServer::~DemoServer() = default;

void DemoServer::useTls(const QSslConfiguration& configuration)
{
    m_listener->sslSetup(configuration);
}

bool DemoServer::listen(quint16 port)
{
    // This is the port really bound, which matters when 0 was asked for. After a failure it is 0,
    // and so is the port in host().
    m_port = m_listener->listen(QHostAddress::LocalHost, port);
    return m_port != 0;
}

void DemoServer::close()
{
    // The held replies go with the old Listener. The new one has no TLS set up, so useTls() has to
    // be called again before the next listen().
    m_listener = std::make_unique<Listener>(*this);
}

void DemoServer::releaseHeldReplies()
{
    m_listener->releaseHeld();
}

std::vector<DemoServer::Request> DemoServer::requests(const QString& action) const
{
    std::vector<Request> found;
    std::copy_if(m_requests.begin(), m_requests.end(), std::back_inserter(found),
                 [&](const Request& request) { return action.isEmpty() || request.action == action; });
    return found;
}

DemoServer::Response DemoServer::respond(Request request)
{
    // Filled in before the request is recorded, so that requests() can tell whose token it
    // carried.
    request.username = userOf(request.fields["token"].toString());
    if (m_requests.size() == rememberedRequests)
        m_requests.pop_front();
    m_requests.push_back(request);

    // An action's own fault wins over the general one, which is stored under the empty action.
    // None counts as not set: with None for "getstatus" and Slow for all, "getstatus" is still
    // slow.
    const Fault ownFault = m_faults.value(request.action, Fault::None);
    const Fault fault = ownFault != Fault::None ? ownFault : m_faults.value({}, Fault::None);
    switch (fault) {
    case Fault::ServerError:
        return {m_serverErrorBody.first, m_serverErrorBody.second, Status::InternalServerError};
    case Fault::EmptyBody:
        return {};
    case Fault::NotJson:
        return {"<html><body>Maintenance</body></html>", "text/html"};
    case Fault::ErrorMember:
        return Response::error(errorText);
    // The remaining faults, even Disconnect, have the real answer made first and leave the rest to
    // Listener.
    default:
        Response response = answer(request);
        response.fault = fault;
        return response;
    }
}

DemoServer::Response DemoServer::answer(const Request& request) const
{
    // Only a null body means that no reply is set; an empty one is sent as it is. This comes
    // before the token check, so a fixed reply needs no login.
    if (const QByteArray fixed = m_fixedReplies.value(request.action); !fixed.isNull())
        return {fixed};
    if (request.action.isEmpty())
        return Response::failure(Status::NotFound, "Not found");

    // Pictures are fetched by their address alone, with no token.
    if (request.action == resourceAction) {
        const std::optional<QByteArray> bytes = m_data.resource(request.fields["id"].toString());
        if (!bytes)
            return Response::failure(Status::NotFound, "No such resource");
        return {*bytes, QMimeDatabase().mimeTypeForData(*bytes).name().toLatin1()};
    }
    if (request.action == tileAction) {
        // "/tiles/1/3/2/4.png" has layer 1, level 3, column 2 and row 4 at places 2 to 5, after
        // the empty text and "tiles". What is not a number becomes 0, and layer 0 has no tiles.
        const auto part = [path = request.path.section(u'.', 0, 0)](int n) { return path.section(u'/', n, n).toInt(); };
        const std::optional<QByteArray> png = demoTile(part(2), part(3), part(4), part(5));
        return png ? Response{*png, "image/png"} : Response::failure(Status::NotFound, "No such tile");
    }
    if (!isAllowed(request))
        return Response::error("The user name or the password is wrong");
    const std::optional<Value> reply = serviceReply(request);
    return reply ? Response::json(*reply) : Response::error("Unknown action");
}

std::optional<Value> DemoServer::serviceReply(const Request& request) const
{
    const auto& [action, path, fields, username] = request;
    // Missing or malformed jsonData becomes a default Value, and the action still runs.
    const Value json = data::tryParseJson(fields["jsonData"].toBytes()).value_or(Value());
    if (action == u"getdashboardinitial")
        return m_data.dashboardList();
    if (action == u"getsaveddashboard")
        return m_data.savedDashboard(fields["id"].toString());
    if (action == u"getstatus")
        return m_data.statuses(json);
    if (action == u"getservicemetrics")
        return m_data.serviceMetrics(fields["service_id"].toString());
    if (action == u"getservices")
        return m_data.servicesOf(fields["host_id"].toString());
    if (action == u"getmetrics")
        return m_data.metricsOf(json["selectedItens"][0].toString());
    if (action == u"getrequestlist")
        return m_data.streamList();
    if (action == u"streamdashboard")
        return Value::map({{"received", json.size()}});
    return std::nullopt;
}

// The decoded login has to equal a known account as a whole. A readable token for another login
// gives an empty name, just like an unreadable one.
QString DemoServer::userOf(const QString& token) const
{
    const std::optional<Login> login = readLoginToken(token, m_configuration);
    const bool isKnown = login && std::find(m_accounts.begin(), m_accounts.end(), *login) != m_accounts.end();
    return isKnown ? login->username : QString();
}

// The presence of the token field decides, so a request with a bad token does not fall back to
// guest reading, even with the right "mod".
bool DemoServer::isAllowed(const Request& request) const
{
    if (request.fields.has("token"))
        return !request.username.isEmpty();
    return m_guestsAllowed && request.fields["mod"] == "YXVIEW";
}

} // namespace yorvex::demo
