#include "runtime/net/Http.h"

#include "runtime/Timer.h"
#include "runtime/Trace.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace runtime {

namespace {

constexpr int firstErrorStatus = 400;

// A dashboard decides how many pictures and tiles are asked for, and their servers how long each takes to come.
constexpr int maxOpenExchanges = 10'000;
constexpr qint64 maxUnfinishedBytes = 2 * maxReplyBytes;

int openExchanges = 0;
/// The bodies of all open exchanges together.
qint64 unfinishedBytes = 0;

QNetworkAccessManager& network()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

/// One exchange with a server, from sending until its callback has been called.
class Exchange final : public Request::Job {
public:
    Exchange(QNetworkReply* reply, HttpCallback done) : m_reply(reply), m_done(std::move(done))
    {
        ++openExchanges;
        QObject::connect(reply, &QNetworkReply::readyRead, &m_context, [this] { receive(); });
        QObject::connect(reply, &QNetworkReply::finished, &m_context, [this] { complete(); });
        m_timeout.startOnce(httpTimeoutMs, [this] { finish("the server did not answer in time"); });
    }

    ~Exchange() override { release(); }

    bool isPending() const override { return !m_reply.isNull(); }

private:
    void receive()
    {
        const QByteArray piece = m_reply->readAll();
        m_body += piece;
        m_countedBytes += piece.size();
        unfinishedBytes += piece.size();
        if (m_body.size() > maxReplyBytes || unfinishedBytes > maxUnfinishedBytes)
            finish("the reply is too large");
    }

    void complete()
    {
        m_body += m_reply->readAll();
        if (status() >= firstErrorStatus)
            finish(QString("HTTP status %1").arg(status()));
        else if (m_reply->error() != QNetworkReply::NoError)
            finish(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(m_reply->error()));
        else
            finish({});
    }

    int status() const { return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0; }

    void finish(const QString& error)
    {
        const HttpReply result{std::exchange(m_body, {}), status(), error};
        release();
        // The callback may destroy this object.
        if (const HttpCallback done = std::exchange(m_done, {}))
            guarded("HTTP reply", [&] { done(result); });
    }

    void release()
    {
        m_timeout.stop();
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
    QByteArray m_body;
    qint64 m_countedBytes = 0;
    bool m_isOpen = true;
    Timer m_timeout;
};

Request refuse(HttpCallback done, const QString& error = "the address is not one of a web server")
{
    return answerLater([done = std::move(done), error] {
        if (done)
            done({{}, 0, error});
    });
}

} // namespace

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

QByteArray encodeForm(const FormFields& fields)
{
    QByteArrayList pairs;
    for (const auto& [name, value] : fields)
        pairs.append(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value));
    return pairs.join('&');
}

} // namespace runtime
