#include "runtime/net/Http.h"

#include "runtime/Timer.h"
#include "runtime/Trace.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSslError>
#include <QTimer>

#include <algorithm>
#include <array>
#include <utility>

namespace runtime {

namespace {

constexpr int firstErrorStatus = 400;

// A dashboard decides how many pictures and tiles are asked for, and their servers how long each takes to come.
constexpr int maxOpenExchanges = 10'000;

int openExchanges = 0;
/// The bodies of all open exchanges together.
qint64 unfinishedBytes = 0;

QNetworkAccessManager& network()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        // The manager reads its sockets in a thread of its own until it goes. As a child of the application it would
        // go only once the application is half gone, and a connection that closed meanwhile would be handled against
        // what is left of it: the program would crash as it ends. So it goes first, with its thread.
        qAddPostRoutine([] { delete manager.data(); });
    }
    return *manager;
}

QString seconds(int milliseconds)
{
    return QString::number((milliseconds + 999) / 1000);
}

/// One exchange with a server, from sending until its callback has been called.
class Exchange final : public Request::Job {
public:
    Exchange(QNetworkReply* reply, HttpCallback done) : m_reply(reply), m_done(std::move(done)), m_limits(httpLimits())
    {
        ++openExchanges;
        // Without it Qt reads all that the socket brings, whatever is done with it. Qt 6.4 passes the size on to the
        // thread that reads the socket only once the request has started there, which is after this call.
        reply->setReadBufferSize(m_limits.readBufferBytes);
        QMetaObject::invokeMethod(
            &m_context, [this] { limitReadBuffer(); }, Qt::QueuedConnection);
        QObject::connect(reply, &QNetworkReply::requestSent, &m_context, [this] { awaitAnswer(); });
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_context, [this] { readHeaders(); });
        QObject::connect(reply, &QNetworkReply::readyRead, &m_context, [this] { receive(); });
        QObject::connect(reply, &QNetworkReply::sslErrors, &m_context,
                         [this](const QList<QSslError>& errors) { m_sslErrors = errors; });
        QObject::connect(reply, &QNetworkReply::encrypted, &m_context, [this] { m_isSecured = true; });
        QObject::connect(reply, &QNetworkReply::finished, &m_context, [this] { complete(); });
        m_timeout.startOnce(m_limits.totalMs,
                            [this] { fail(HttpFailure::NoAnswer, "the server did not answer in time"); });
        // On the real clock: what a server does not send does not depend on how the program's time is kept.
        m_silence.setSingleShot(true);
        QObject::connect(&m_silence, &QTimer::timeout, &m_context, [this] {
            fail(HttpFailure::NoAnswer,
                 m_isSent ? "the server did not answer: nothing came for " + seconds(m_limits.stallMs) + " s"
                          : "the server did not answer: no connection within " + seconds(m_limits.connectMs) + " s");
        });
        // Qt keeps a request waiting while the server's other connections are busy; its time starts with its own.
        QObject::connect(reply, &QNetworkReply::socketStartedConnecting, &m_context, [this] {
            if (!m_isSent)
                m_silence.start(m_limits.connectMs);
        });
    }

    ~Exchange() override { release(); }

    bool isPending() const override { return !m_reply.isNull(); }

private:
    void awaitAnswer()
    {
        m_isSent = true;
        m_silence.start(m_limits.stallMs);
    }

    void limitReadBuffer()
    {
        if (m_reply)
            m_reply->setReadBufferSize(m_limits.readBufferBytes);
    }

    void readHeaders()
    {
        limitReadBuffer();
        awaitAnswer();
        bool isKnown = false;
        const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&isKnown);
        if (isKnown && announced > m_limits.replyBytes)
            fail(HttpFailure::TooLarge, "the reply is too large");
        // A large body that comes in pieces would otherwise be copied into a larger one again and again. Room is only
        // set aside, and costs no memory until the bytes come.
        else if (isKnown && announced > m_body.capacity())
            m_body.reserve(qsizetype(announced));
    }

    void receive()
    {
        awaitAnswer();
        if (!takeAvailable())
            fail(HttpFailure::TooLarge, "the reply is too large");
    }

    /// Reads what has come straight onto the end of the body, without a piece of its own in between.
    bool takeAvailable()
    {
        for (qint64 available = m_reply->bytesAvailable(); available > 0; available = m_reply->bytesAvailable()) {
            const qsizetype start = m_body.size();
            if (start + available > m_body.capacity())
                m_body.reserve(std::max(start + qsizetype(available), 2 * m_body.capacity()));
            m_body.resize(start + qsizetype(available));
            const qint64 read = std::max<qint64>(m_reply->read(m_body.data() + start, available), 0);
            m_body.resize(start + qsizetype(read));
            m_countedBytes += read;
            unfinishedBytes += read;
            if (read == 0 || m_body.size() > m_limits.replyBytes)
                break;
        }
        return m_body.size() <= m_limits.replyBytes && unfinishedBytes <= m_limits.unfinishedBytes;
    }

    void complete()
    {
        if (!takeAvailable())
            fail(HttpFailure::TooLarge, "the reply is too large");
        else if (status() >= firstErrorStatus)
            fail(HttpFailure::ServerError, QString("HTTP status %1").arg(status()));
        else if (m_reply->error() == QNetworkReply::SslHandshakeFailedError || isCutOffUnsecured())
            fail(HttpFailure::Certificate, "the server's certificate was refused: " + sslReasons());
        else if (m_reply->error() != QNetworkReply::NoError)
            fail(HttpFailure::NoAnswer,
                 QString("the server did not answer: ")
                     + QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(m_reply->error()));
        else
            finish({}, HttpFailure::None);
    }

    /// A server that does not speak TLS on that port may just hang up on the greeting. A request that went out was
    /// secured, whether or not its connection was new.
    bool isCutOffUnsecured() const
    {
        const auto error = m_reply->error();
        return m_reply->url().scheme() == u"https" && !m_isSecured && !m_isSent
               && (error == QNetworkReply::RemoteHostClosedError || error == QNetworkReply::ProtocolFailure
                   || error == QNetworkReply::UnknownNetworkError);
    }

    /// Qt's own texts, which name the certificate's fault and never the address.
    QString sslReasons() const
    {
        QStringList reasons;
        for (const QSslError& error : m_sslErrors)
            reasons.append(error.errorString());
        reasons.removeDuplicates();
        // No certificate came at all: the other side does not speak TLS on that port.
        return reasons.isEmpty() ? "the server sent none; it may not use SSL on this port" : reasons.join("; ");
    }

    int status() const { return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0; }

    void fail(HttpFailure failure, const QString& error) { finish(error, failure); }

    void finish(const QString& error, HttpFailure failure)
    {
        HttpReply result{std::exchange(m_body, {}), status(), error, failure};
        if (!result.succeeded() && failure == HttpFailure::TooLarge)
            result.body.clear();
        release();
        // The callback may destroy this object.
        if (const HttpCallback done = std::exchange(m_done, {}))
            guarded("HTTP reply", [&] { done(result); });
    }

    void release()
    {
        m_timeout.stop();
        m_silence.stop();
        unfinishedBytes -= std::exchange(m_countedBytes, 0);
        if (std::exchange(m_isOpen, false))
            --openExchanges;
        if (QNetworkReply* reply = std::exchange(m_reply, nullptr)) {
            reply->disconnect(&m_context);
            if (reply->isRunning())
                reply->abort();
            reply->deleteLater();
        }
    }

    QObject m_context;
    QPointer<QNetworkReply> m_reply;
    HttpCallback m_done;
    const HttpLimits m_limits;
    QByteArray m_body;
    qint64 m_countedBytes = 0;
    bool m_isOpen = true;
    bool m_isSecured = false;
    QList<QSslError> m_sslErrors;
    bool m_isSent = false;
    Timer m_timeout;
    /// Until the request is sent, and then between two pieces of the answer.
    QTimer m_silence;
};

Request refuse(HttpCallback done, const QString& error = "the address is not one of a web server")
{
    return answerLater([done = std::move(done), error] {
        if (done)
            done({{}, 0, error, HttpFailure::NotSent});
    });
}

} // namespace

HttpLimits& httpLimits()
{
    static HttpLimits limits;
    return limits;
}

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == u"http" || url.scheme() == u"https");
}

Request httpGet(const QUrl& url, HttpCallback done)
{
    if (!isWebAddress(url))
        return refuse(std::move(done));
    // Not for a POST, so that pictures cannot crowd out the statuses.
    if (openExchanges >= maxOpenExchanges)
        return refuse(std::move(done), "too many requests are under way");
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, "Yorvex");
    return Request(std::make_unique<Exchange>(network().get(request), std::move(done)));
}

Request httpPost(const QUrl& url, const FormFields& fields, HttpCallback done)
{
    if (!isWebAddress(url))
        return refuse(std::move(done));
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, "Yorvex");
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // Statuses must not wait in line behind the pictures of a dashboard.
    request.setPriority(QNetworkRequest::HighPriority);
    // The fields hold the login, which is meant for this server alone.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    return Request(std::make_unique<Exchange>(network().post(request, encodeForm(fields)), std::move(done)));
}

namespace {

/// Letters, digits and "-._~" go as they are.
constexpr std::array<bool, 256> unreservedBytes = [] {
    std::array<bool, 256> unreserved{};
    for (int code = 0; code < 256; ++code) {
        unreserved[code] = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')
                           || code == '-' || code == '.' || code == '_' || code == '~';
    }
    return unreserved;
}();

void appendPercentEncoded(QByteArray& out, const QString& text)
{
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    // A field of a status request is hundreds of kilobytes, so it is written straight into room made for the worst.
    const qsizetype start = out.size();
    out.resize(start + 3 * utf8.size());
    char* next = out.data() + start;
    for (const char byte : utf8) {
        const auto code = static_cast<unsigned char>(byte);
        if (unreservedBytes[code]) {
            *next++ = byte;
        } else {
            *next++ = '%';
            *next++ = hexDigits[code >> 4];
            *next++ = hexDigits[code & 0xF];
        }
    }
    out.truncate(next - out.data());
}

} // namespace

QByteArray encodeForm(const FormFields& fields)
{
    QByteArray body;
    bool isFirst = true;
    for (const auto& [name, value] : fields) {
        if (!std::exchange(isFirst, false))
            body += '&';
        appendPercentEncoded(body, name);
        body += '=';
        appendPercentEncoded(body, value);
    }
    // The body goes along with the request for as long as it is under way.
    body.squeeze();
    return body;
}

} // namespace runtime
