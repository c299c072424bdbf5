#pragma once

#include "runtime/net/Request.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <utility>
#include <vector>

/// HTTP and HTTPS. A callback is called once, from the event loop and never inside the call that made the request.
/// Certificates are verified, and a POST follows redirections only within its own origin.
namespace runtime {

/// A request that is not complete after this long on the Clock fails.
inline constexpr int httpTimeoutMs = 90'000;
/// A longer reply fails.
inline constexpr qint64 maxReplyBytes = qint64{64} << 20;

/// How long an exchange may wait and how much it may hold. Tests make them tighter.
struct HttpLimits {
    /// Until the request is on its way: the connection is made, and secured for https.
    int connectMs = 10'000;
    /// Between two pieces of the answer once the request is sent; the first piece included.
    int stallMs = 30'000;
    /// The whole exchange, on the Clock; the two above are on the real one.
    int totalMs = httpTimeoutMs;
    /// The longest reply. One that announces or brings more fails at once.
    qint64 replyBytes = maxReplyBytes;
    /// The bodies of all open exchanges together.
    qint64 unfinishedBytes = 2 * maxReplyBytes;
    /// What Qt may hold of one reply that has not been read yet. The socket is not read further meanwhile.
    qint64 readBufferBytes = qint64{4} << 20;
};
/// The limits in force for the exchanges that start from now on.
HttpLimits& httpLimits();

/// Why an exchange failed, for the one who tells the user.
enum class HttpFailure {
    None,
    /// No connection, no answer or none in time, or the connection was dropped.
    NoAnswer,
    /// The server answered with a status of 400 and above.
    ServerError,
    /// The reply announced or brought more than a reply may hold.
    TooLarge,
    /// The secure connection was refused; `error` says why.
    Certificate,
    /// Never sent: the address is not that of a web server, or too many requests are under way.
    NotSent,
};

struct HttpReply {
    QByteArray body;
    /// 0 if the server never answered.
    int status = 0;
    /// Why the transport failed, a status of 400 and above included; empty on success. It never quotes the address.
    QString error;
    HttpFailure failure = HttpFailure::None;

    bool succeeded() const { return error.isEmpty(); }
};

using HttpCallback = std::function<void(const HttpReply&)>;
/// Names and values, in the order in which they are sent.
using FormFields = std::vector<std::pair<QString, QString>>;

/// Whether the address is an http or https one. No other is ever requested, although Qt would read local files too.
bool isWebAddress(const QUrl& url);

Request httpGet(const QUrl& url, HttpCallback done);
Request httpPost(const QUrl& url, const FormFields& fields, HttpCallback done);

/// The body of a form: UTF-8 with everything but letters, digits and "-._~" percent-encoded.
QByteArray encodeForm(const FormFields& fields);

} // namespace runtime
