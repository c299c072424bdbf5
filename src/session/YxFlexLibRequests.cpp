// The session side of YxFlexLib: who the server is, and how it is asked.

#include "session/YxFlexLib.h"

#include "data/Amf3.h"
#include "data/Json.h"
#include "runtime/Trace.h"
#include "runtime/net/Http.h"
#include "session/Base64Decoder.h"
#include "session/Configuration.h"
#include "session/LoginToken.h"
#include "session/RequestAlerts.h"
#include "session/ResourceBundle.h"
#include "session/ServerEntry.h"

#include <QCursor>
#include <QGuiApplication>

namespace yorvex {

using data::Value;
using runtime::trace;

namespace {

// In milliseconds.
constexpr int alertErrorTime = 5000;
// In characters, counted after the token has been masked.
constexpr qsizetype longestTracedReply = 2000;

YxFlexLib::Mode currentMode = YxFlexLib::Mode::Tablet;

// Being local, the record is built at its first use and does not depend on the order in which the
// files' static objects are initialised.
SessionHost& host()
{
    static SessionHost current;
    return current;
}

bool isStandAlone()
{
    return currentMode == YxFlexLib::Mode::StandAlone;
}

// True for the default name. A host with another name sends the shared user id and may show the
// busy cursor.
bool hostIsViewer()
{
    return host().name == u"VIEWER";
}

void alert(const QString& title, const QString& message = {}, int closeAfterMs = 0)
{
    if (host().alert)
        host().alert(title, message, closeAfterMs);
}

/// A scheme typed in front of the host decides the protocol.
QString protocolOf(const ServerEntry& entry, const QString& otherwise)
{
    return entry.useHttps ? (*entry.useHttps ? "https" : "http") : otherwise;
}

ServerEntry standAloneServer()
{
    // A start parameter that is present wins over the default even when its text is empty.
    return ServerEntry::read(host().parameters.value("hostServiceProvider", YxFlexLib::defaultHostServiceProvider));
}

ServerEntry tabletServer()
{
    // The demonstration host fills the first member alone, so it carries neither a scheme nor an
    // error and skips the checks of ServerEntry::read().
    return YxFlexLib::demo ? ServerEntry{Configuration::current().defaultHostServiceProviderDemo}
                           : ServerEntry::read(YxFlexLib::defaultHostServiceProvider);
}

ServerAddress standAloneAddress()
{
    const QHash<QString, QString>& parameters = host().parameters;
    const ServerEntry server = standAloneServer();
    // The protocol comes from the typed scheme, else from the start parameter, else from the
    // default. The uri stays empty until getDefaultURI() puts it together.
    return {.hostserviceprovider = server.host,
            .hostserviceprotocol =
                protocolOf(server, parameters.value("hostServiceProtocol", YxFlexLib::defaultHostServiceProtocol)),
            .token = YxFlexLib::defaultToken,
            .shareduid = parameters.value("uid", YxFlexLib::defaultSharedUID),
            .forceUser = parameters.value("forceUser", YxFlexLib::defaultForceUser)};
}

ServerAddress tabletAddress()
{
    const Configuration& configuration = Configuration::current();
    // The demonstration account replaces the stored user name and password, and must do so before
    // the token is built from them. Nothing here puts the former ones back when demo is switched
    // off.
    if (YxFlexLib::demo) {
        YxFlexLib::username = configuration.usernameDemo;
        YxFlexLib::password = configuration.passwordDemo;
    }
    YxFlexLib::token = makeLoginToken({YxFlexLib::username, YxFlexLib::password}, configuration);
    const ServerEntry server = tabletServer();
    return {.hostserviceprovider = server.host,
            .hostserviceprotocol =
                protocolOf(server, YxFlexLib::useHttps ? "https" : YxFlexLib::defaultHostServiceProtocol),
            .token = YxFlexLib::token};
}

void addSessionFields(Value& vars, const ServerAddress& address)
{
    vars.set("mod", isStandAlone() ? host().mod : "ZKT");
    const std::pair<const char*, QString> fields[] = {
        {"forceUser", address.forceUser},
        {"shareduid", hostIsViewer() ? QString() : address.shareduid},
        {"hostServiceProvider", address.hostserviceprovider},
        {"hostServiceProtocol", address.hostserviceprotocol},
        {"token", address.token},
    };
    for (const auto& [name, value] : fields) {
        // Empty fields are left out of the request instead of being sent blank. On the tablet this
        // drops forceUser and shareduid, which tabletAddress() does not fill.
        if (!value.isEmpty())
            vars.set(name, value);
    }
}

runtime::FormFields tracedFields(const Value& vars)
{
    runtime::FormFields fields;
    for (const auto& [name, value] : vars.members()) {
        fields.emplace_back(name, value.toString());
        // The mask applies to the trace line only, and only to the entry named "token"; the form
        // field keeps the real text.
        trace("vars: " + name, name == u"token" ? "(hidden)" : fields.back().second);
    }
    return fields;
}

/// What a server that answered with an error status said in its own words: the "error" or "msg" of a JSON reply, or a
/// short line of plain text. Empty for anything else, such as a page of markup.
QString serverWords(const QByteArray& body)
{
    constexpr qsizetype longestLine = 200;
    constexpr qsizetype largestRecord = 64 * 1024;
    const QByteArray trimmed = body.trimmed();
    // A body that starts with a brace is never shown raw: up to 64 KiB it is parsed, and a larger
    // one fails the length test for a plain line below.
    if (trimmed.startsWith('{') && trimmed.size() <= largestRecord) {
        try {
            const Value record = data::parseJson(trimmed);
            for (const char* name : {"error", "msg"}) {
                // An "error" that is blank or not a text, such as a number, is passed over in
                // favour of "msg".
                if (const Value words = record[QString::fromLatin1(name)];
                    words.isText() && !words.toString().trimmed().isEmpty())
                    return words.toString().trimmed().left(longestLine);
            }
        } catch (const data::ParseError&) {
            // Not a record after all: nothing of the server's own to show.
        }
        return {};
    }
    const QString line = QString::fromUtf8(trimmed);
    // A "<" suggests markup, and a replacement character means that the bytes were not UTF-8.
    const bool isPlainLine = !line.isEmpty() && line.size() <= longestLine && !line.contains(u'<')
                             && !line.contains(u'\n') && !line.contains(QChar::ReplacementCharacter);
    return isPlainLine ? line : QString();
}

/// The status, and what the server said with it.
QString serverErrorOf(const runtime::HttpReply& reply)
{
    const QString words = serverWords(reply.body);
    // Status 503 with the body {"error":"db down"} gives "HTTP 503: db down".
    return "HTTP " + QString::number(reply.status) + (words.isEmpty() ? QString() : ": " + words);
}

const QString tooLargeMessage = QStringLiteral("The server's reply is too large.");

/// What went wrong, in the viewer's language.
QString standAloneMessage(const runtime::HttpReply& reply)
{
    const ResourceBundle& texts = myResources();
    switch (reply.failure) {
    case runtime::HttpFailure::ServerError:
        return texts.getString("ServerErrorDetails").arg(serverErrorOf(reply));
    case runtime::HttpFailure::Certificate:
        // Drops the error text up to its first ": " and shows the rest; later colons stay in it.
        return texts.getString("CertificateRefusedDetails").arg(reply.error.section(": ", 1));
    default:
        return texts.getString("RequestErrorDetails");
    }
}

/// The shell's own texts are English.
QString tabletMessage(const runtime::HttpReply& reply)
{
    switch (reply.failure) {
    case runtime::HttpFailure::ServerError:
        return "The server answered with an error (" + serverErrorOf(reply) + ").";
    case runtime::HttpFailure::Certificate:
        return "The server's certificate was refused: " + reply.error.section(": ", 1) + '.';
    case runtime::HttpFailure::NotSent:
        return "The server's address is not usable.";
    default:
        return "The server did not answer.";
    }
}

void reportError(const QString& error, const QString& message)
{
    // The technical error goes to the trace in both modes, while the message for the user is shown
    // on the tablet only.
    trace("handleError", isStandAlone() ? "Loader error ------- " + error : error);
    if (!isStandAlone())
        alert(connectionErrorTitle, message);
}

/// The fault that the stand-alone viewer told of last. The same one again, before any request has got through, is only
/// traced: a wall that asks again every minute while its server is away tells of that once.
QString& toldFault()
{
    static QString told;
    return told;
}

void reportFault(const QString& error, const QString& message)
{
    trace("makeWSRequest fault", error);
    // The message is remembered before it is shown. Faults A, A, B, A therefore alert three times:
    // a different message counts as news, and so does the return of an earlier one.
    if (std::exchange(toldFault(), message) != message)
        YxFlexLib::alertError(message, myResources().getString("RequestError"));
    // This runs for a repeated fault too, because each failed request may have left a waiting
    // display behind.
    runtime::guarded("connectionFault", [] {
        if (host().updateIndicator)
            host().updateIndicator(false);
        if (host().removeLoadingPopUp)
            host().removeLoadingPopUp();
    });
}

/// Shows the busy cursor for as long as it exists.
class BusyCursor final {
public:
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore. That is why
    // the class cannot be copied and handlers share it through a pointer.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::BusyCursor); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

/// Takes the outcome of one request to its caller.
struct ReplyHandler {
    YxFlexLib::ReplyCallback callback;
    YxFlexLib::FailureCallback onFailure;
    data::ItemFilter keep;
    // Kept only to mask the token in traced replies.
    QString token;
    std::shared_ptr<BusyCursor> busyCursor;

    void operator()(const runtime::HttpReply& reply)
    {
        // Gives up the busy cursor before any alert or callback runs, so that it stands for the
        // waiting alone.
        busyCursor.reset();
        // With nobody to tell, the outcome is dropped whole: it is neither alerted nor does it
        // clear the fault told last.
        if (!callback && !onFailure)
            return;
        // Tested ahead of the general failure, so that the caller hears TooLarge and not
        // Transport.
        if (reply.failure == runtime::HttpFailure::TooLarge)
            return refuseSize(reply.error);
        if (!reply.succeeded())
            return failTransport(reply);

        // The server has answered, so the next fault is news again, whatever this reply turns out
        // to hold.
        toldFault().clear();
        YxFlexLib::updateInfo(reply.body.size(), reply.body.size());
        bool isTooLarge = false;
        if (const std::optional<Value> value = parse(reply.body, isTooLarge))
            return deliver(*value);
        // Here the transfer was within its limit but the reader refused the content; both cases
        // end in the same report.
        if (isTooLarge)
            return refuseSize("the readers' limits");
        if (!isStandAlone())
            alert(dataErrorTitle);
        if (onFailure)
            onFailure(RequestFailure::UnreadableReply);
        else
            deliver(Value::map());
    }

    void refuseSize(const QString& error) const
    {
        trace("makeWSRequest", "the reply is refused for its size: " + error);
        if (onFailure) {
            onFailure(RequestFailure::TooLarge);
            return;
        }
        YxFlexLib::reportTooLarge();
        deliver(Value::map());
    }

    void failTransport(const runtime::HttpReply& reply) const
    {
        if (isStandAlone())
            reportFault(reply.error, standAloneMessage(reply));
        else
            reportError(reply.error, tabletMessage(reply));
        if (onFailure)
            onFailure(RequestFailure::Transport);
    }

    /// An error page may quote the request.
    QString withoutToken(QString text) const
    {
        // The token may be quoted as it is or percent-encoded, as a form carries it. The cut comes
        // last, since a token cut in half would no longer match. An empty token must be skipped:
        // replacing an empty text would insert the mask between all characters.
        if (!token.isEmpty())
            text.replace(token, "(hidden)").replace(QUrl::toPercentEncoding(token), "(hidden)");
        return text.left(longestTracedReply);
    }

    std::optional<Value> parse(const QByteArray& body, bool& isTooLarge) const
    {
        // isTooLarge stays false here, so an empty body is reported as unreadable.
        if (body.isEmpty()) {
            trace("makeWSRequest", "empty result");
            return std::nullopt;
        }
        try {
            Value value = read(body);
            if (value.has("error"))
                trace("makeWSRequest", "server error " + withoutToken(value["error"].toString()));
            return value;
        } catch (const data::ParseError& error) {
            // A UTF-8 character takes up to four bytes, so this many bytes hold enough characters
            // for the longest trace without converting a huge body.
            trace("makeWSRequest",
                  "result rawdata: " + withoutToken(QString::fromUtf8(body.left(4 * longestTracedReply))));
            trace("makeWSRequest", "result " + error.message());
            isTooLarge = error.isTooLarge();
            return std::nullopt;
        }
    }

    /// A stray byte in an older encoding costs a character and not the whole reply. A sound reply is read as it came,
    /// with no copy and no pass of its own to look for such bytes: the reader refuses them, and reads up to the first
    /// of them as it would read the reply with them replaced, so only a refusal for malformed input is worth a second
    /// reading.
    Value read(const QByteArray& body) const
    {
        try {
            return data::parseJson(body, keep);
        } catch (const data::ParseError& error) {
            // In valid UTF-8 there is nothing to replace, and a second reading would only fail in
            // the same way.
            if (error.isTooLarge() || body.isValidUtf8())
                throw;
        }
        // The filter starts over with this reading and may see items again that it saw in the
        // first, so it must not count on a single pass.
        return data::parseJson(QString::fromUtf8(body).toUtf8(), keep);
    }

    void deliver(const Value& value) const
    {
        trace("makeWSRequest", "result callback");
        // In the stand-alone viewer a callback that throws is called a second time, with an empty
        // map, so it must bear being run twice. On the tablet the exception is only traced.
        if (callback && !call(value) && isStandAlone())
            call(Value::map());
    }

    bool call(const Value& value) const
    {
        try {
            // Exceptions derived from std::exception stop here; others pass on to the caller.
            callback(value);
            return true;
        } catch (const std::exception& error) {
            trace("makeWSRequest", QString("callout ") + error.what());
            return false;
        }
    }
};

} // namespace

void YxFlexLib::start(Mode mode, SessionHost sessionHost)
{
    currentMode = mode;
    toldFault().clear();
    host() = std::move(sessionHost);
    // The chosen language, currentLang, is not among the fields that are cleared.
    for (QString* field : {&defaultHostServiceProvider, &username, &password, &defaultToken, &defaultSharedUID,
                           &defaultForceUser, &token})
        field->clear();
    defaultHostServiceProtocol = "http";
    useHttps = false;
    demo = false;
}

YxFlexLib::Mode YxFlexLib::mode()
{
    return currentMode;
}

void YxFlexLib::setDefaultSettings(const QString& host, const QString& token)
{
    defaultHostServiceProvider = host;
    defaultToken = token;
}

ServerAddress YxFlexLib::getDefaultURI()
{
    ServerAddress address = isStandAlone() ? standAloneAddress() : tabletAddress();
    if (!address.hostserviceprovider.isEmpty())
        address.uri = address.hostserviceprotocol + "://" + address.hostserviceprovider;
    return address;
}

runtime::Request YxFlexLib::makeWSRequest(const QString& path, ReplyCallback callback, Value vars,
                                          FailureCallback onFailure, bool userBusyCursor, data::ItemFilter keep)
{
    // Checked before the address is built, so no login token is made for an unusable entry. An
    // empty entry has no error and passes this test. The refusal is also delivered through a
    // request handle, as a reply would be.
    if (const ServerEntry server = isStandAlone() ? standAloneServer() : tabletServer(); !server.error.isEmpty()) {
        return runtime::answerLater([onFailure = std::move(onFailure), error = server.error] {
            if (isStandAlone())
                reportFault(error, error);
            else
                reportError(error, error);
            if (onFailure)
                onFailure(RequestFailure::Transport);
        });
    }
    // Must come before the check of the login: in demo mode this call puts the demonstration
    // account into username and password, and those are what has to be encryptable.
    const ServerAddress address = getDefaultURI();
    if (!isStandAlone() && !canBeEncrypted({username, password})) {
        return runtime::answerLater([onFailure = std::move(onFailure)] {
            alert(unusableLoginTitle, unusableLoginMessage);
            if (onFailure)
                onFailure(RequestFailure::Transport);
        });
    }
    addSessionFields(vars, address);
    // The two are joined without a separator, so the path must bring its own leading slash.
    const QUrl url(address.uri + path);
    trace("makeWSRequest", "url: " + url.toDisplayString());

    ReplyHandler handler{std::move(callback), std::move(onFailure), std::move(keep), address.token};
    if (isStandAlone() && userBusyCursor && !hostIsViewer())
        handler.busyCursor = std::make_shared<BusyCursor>();
    // The fields are collected only now, after the session's own have been added to the map.
    return runtime::httpPost(url, tracedFields(vars), std::move(handler));
}

void YxFlexLib::reportTooLarge()
{
    if (isStandAlone())
        reportFault("the reply is too large", myResources().getString("ReplyTooLargeDetails"));
    else
        alert(dataErrorTitle, tooLargeMessage);
}

void YxFlexLib::handleError(const QString& error)
{
    reportError(error, {});
}

void YxFlexLib::connectionFault(const QString& error)
{
    // Uses the same text as an ordinary failed request, so one following the other is not alerted
    // twice.
    reportFault(error, myResources().getString("RequestErrorDetails"));
}

void YxFlexLib::storageFault(const QString& reason)
{
    // Lasts for the whole run: start() does not reset it, and the one telling is used up even when
    // the host has no alert function.
    static bool isTold = false;
    if (!std::exchange(isTold, true))
        alert(storageErrorTitle, reason + ". What was saved before is kept.");
}

void YxFlexLib::alertError(const QString& message, const QString& description)
{
    const QString title = myResources().getString("Alert");
    alert(description.isEmpty() ? title : title + ": " + description, message, alertErrorTime);
}

void YxFlexLib::updateInfo(qint64 bytesLoaded, qint64 bytesTotal)
{
    trace("updateInfo", QString("%1 / %2").arg(bytesLoaded).arg(bytesTotal));
}

Value YxFlexLib::deserialize(const QString& encoded)
{
    trace("unserialize", {});
    // The decoder skips punctuation, so the letters of a JSON text could pass for the start of some AMF3 value.
    const QStringView start = QStringView(encoded).trimmed().left(1);
    // None of these characters belongs to Base64, so such a text goes straight to the JSON reader.
    if (start != u"{" && start != u"[" && start != u"\"") {
        try {
            Base64Decoder decoder;
            decoder.decode(encoded);
            return data::parseAmf3(decoder.toByteArray());
        } catch (const data::ParseError& error) {
            // Read as JSON, an object too large for the readers would pass for a broken one.
            if (error.isTooLarge())
                throw;
            trace("unserialize", "Error: possible old style encoded metadata " + error.message());
        }
    }
    // Also reached after a failed AMF3 reading. An error thrown here is the one that the caller
    // sees.
    return data::parseJson(encoded);
}

} // namespace yorvex
