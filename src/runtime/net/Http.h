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

struct HttpReply {
    QByteArray body;
    /// 0 if the server never answered.
    int status = 0;
    /// Why the transport failed, a status of 400 and above included; empty on success. It never quotes the address.
    QString error;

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
