#pragma once

#include "demo/DemoData.h"
#include "session/Configuration.h"
#include "session/LoginToken.h"

#include <chrono>
#include <deque>
#include <memory>

class QSslConfiguration;

namespace yorvex::demo {

/// A stand-in for a monitoring server, on the loopback interface. It speaks the web service over real HTTP in the path
/// forms of all three connectors, and checks login tokens. It runs on the event loop of the thread that made it.
///
///     DemoServer server;
///     server.data().load(DemoServer::bundledData);
///     server.listen();                                  // server.host() is now "127.0.0.1:<port>"
///     server.data().setStatus(YxFlexLib::HOST, "1", 2);
///     server.setFault(DemoServer::Fault::ServerError, "getstatus");
class DemoServer final {
public:
    static inline const QString bundledData = QStringLiteral(":/demo");

    enum class Fault {
        None,
        /// HTTP status 500.
        ServerError,
        EmptyBody,
        NotJson,
        /// A JSON reply whose member "error" is `errorText`.
        ErrorMember,
        /// The connection is closed without an answer.
        Disconnect,
        /// The answer is made, and kept back until releaseHeldReplies().
        Hold,
        /// The answer comes after delay().
        Slow,
        /// The headers and the first half of the body are sent, then nothing more; the connection stays open.
        Stall,
        /// The headers announce a body of hugeLength bytes; the real body follows, then nothing more.
        HugeLength,
        /// A body of hugeLength bytes with no length announced: the real body, then spaces, as fast as the client
        /// takes them.
        HugeBody,
    };
    static constexpr qint64 hugeLength = qint64{2} << 30;
    static inline const QString errorText = QStringLiteral("The server is being serviced");

    struct Request {
        /// In lower case, whatever the connector.
        QString action;
        /// With its query.
        QString path;
        /// The form fields as texts, and the "id" of a resource.
        data::Value fields;
        /// Whose token it carried; empty without a valid one.
        QString username;
    };

    /// Accepts the configuration's demonstration account, under its token key and alphabet.
    explicit DemoServer(Configuration configuration = Configuration::current());
    ~DemoServer();

    DemoData& data() { return m_data; }
    void addAccount(const Login& login) { m_accounts.push_back(login); }
    /// Whether a stand-alone viewer may read without a token, as it may at first. A bad token is always refused.
    void setGuestsAllowed(bool allowed) { m_guestsAllowed = allowed; }

    /// Serves HTTPS. Call it before listen().
    void useTls(const QSslConfiguration& configuration);
    /// Port 0 takes any free one. False when the port cannot be had.
    bool listen(quint16 port = 0);
    /// Drops every connection and refuses new ones. host() keeps its value.
    void close();
    QString host() const { return QString("127.0.0.1:%1").arg(m_port); }

    /// Makes one action fail, or all of them, until it is set back to Fault::None.
    void setFault(Fault fault, const QString& action = {}) { m_faults.insert(action, fault); }
    /// What Fault::ServerError answers with, "Internal error" at first.
    void setServerErrorBody(const QByteArray& body, const QByteArray& contentType = "text/plain")
    {
        m_serverErrorBody = {body, contentType};
    }
    /// Answers an action with this body and no other; a null body brings the real answer back.
    void setReply(const QString& action, const QByteArray& body) { m_fixedReplies.insert(action, body); }
    void releaseHeldReplies();
    /// How long Fault::Slow keeps an answer back; 25 s unless set.
    void setDelay(std::chrono::milliseconds delay) { m_delay = delay; }
    std::chrono::milliseconds delay() const { return m_delay; }

    /// The latest requests for one action or for all, oldest first.
    std::vector<Request> requests(const QString& action = {}) const;
    void clearRequests() { m_requests.clear(); }

private:
    class Listener;
    struct Response;

    Response respond(Request request);
    Response answer(const Request& request) const;
    std::optional<data::Value> serviceReply(const Request& request) const;
    QString userOf(const QString& token) const;
    bool isAllowed(const Request& request) const;

    Configuration m_configuration;
    DemoData m_data;
    std::vector<Login> m_accounts;
    bool m_guestsAllowed = true;
    QHash<QString, Fault> m_faults;
    QHash<QString, QByteArray> m_fixedReplies;
    std::pair<QByteArray, QByteArray> m_serverErrorBody{"Internal error", "text/plain"};
    std::deque<Request> m_requests;
    std::chrono::milliseconds m_delay{25'000};
    quint16 m_port = 0;
    std::unique_ptr<Listener> m_listener;
};

} // namespace yorvex::demo
