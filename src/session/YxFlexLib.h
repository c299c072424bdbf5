#pragma once

#include "data/Json.h"
#include "data/Value.h"
#include "runtime/net/Request.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace yorvex {

/// Where requests go and as whom, at one moment.
struct ServerAddress {
    /// The protocol, "://" and the host; empty when there is no host. Server-relative paths are appended to it.
    QString uri;
    QString hostserviceprovider;
    QString hostserviceprotocol;
    /// A credential: it belongs in the body of a request and nowhere else.
    QString token;
    /// These two are filled for the stand-alone viewer only.
    QString shareduid;
    QString forceUser;
};

/// Why a service request brought no reply.
enum class RequestFailure {
    /// The server was not reached, took too long or answered with an error status.
    Transport,
    /// The answer was empty or not JSON.
    UnreadableReply,
    /// The answer was refused for its size: longer than a reply may be, or holding more values, deeper nesting or
    /// longer texts than the readers take. The session leaves this one to the caller to report, which knows what it
    /// asked for (see makeWSRequest).
    TooLarge,
};

/// What the service library needs of the program that it runs in. Any function may be left empty.
struct SessionHost {
    /// Shows a modal alert, which closes by itself after `closeAfterMs` unless that is 0.
    std::function<void(const QString& title, const QString& message, int closeAfterMs)> alert;

    // The rest counts for the stand-alone viewer only.
    /// The start parameters "hostServiceProvider", "hostServiceProtocol", "uid" and "forceUser" override the session.
    QHash<QString, QString> parameters;
    QString name = QStringLiteral("VIEWER");
    QString mod = QStringLiteral("YXVIEW");
    std::function<void(bool on)> updateIndicator;
    std::function<void()> removeLoadingPopUp;
};

/// The service library: the session with one monitoring server, the requests to its web service, and the codes and
/// small rules that the shell, the viewer and the widgets share with that server. Everything in it is static.
class YxFlexLib final {
public:
    YxFlexLib() = delete;

    // ---- Codes shared with the server ----

    static constexpr int HOST = 0;
    static constexpr int SERVICE = 1;
    static constexpr int HOSTGROUP = 2;
    static constexpr int SERVICEGROUP = 3;
    static constexpr int SERVICECATALOG = 4;
    static constexpr int APPDATA = 5;
    static constexpr int DASHBOARDS = 6;
    static constexpr int CONTAINERS = 7;
    static constexpr int CUSTOMHANDLER = 8;
    static constexpr int FILTERS = 15;

    static constexpr int OK = 0;
    static constexpr int WARNING = 1;
    static constexpr int CRITICAL = 2;
    static constexpr int UNKNOWN = 3;

    static constexpr unsigned VIEW_NAV = 0;
    static constexpr unsigned VIEW_SIMPLE = 1;
    static constexpr unsigned VIEW_APP = 2;
    static constexpr unsigned VIEW_EDITOR = 3;

    static constexpr unsigned SCALE_NORMAL = 0;
    static constexpr unsigned SCALE_RATIO = 1;
    static constexpr unsigned SCALE_NORATIO = 2;
    static constexpr unsigned SCALE_CANVAS = 3;

    static constexpr const char* ACL_ACCESS_FULL = "0";
    static constexpr const char* ACL_ACCESS_READ = "1";

    /// Kinds of metric.
    static constexpr const char* AVAIL = "0";
    static constexpr const char* CP = "1";
    static constexpr const char* NETCP = "2";

    static constexpr const char* BASELINE_METHOD_TOP = "1";
    static constexpr const char* BASELINE_METHOD_BOTTOM = "2";
    /// "0" on the tablet and "3" in the stand-alone viewer.
    static QString BASELINE_METHOD_BOTH();
    /// "0" in the stand-alone viewer; the tablet has no such code and gives a null text.
    static QString BASELINE_METHOD_DISABLED();

    /// By status code. The prefix tables that go with them are in "data/NumberFormat.h".
    static constexpr std::array<std::uint32_t, 4> statusColorService{0x5dbc5e, 0xf1cd5d, 0xe64747, 0xb2b2b2};
    static constexpr std::array<std::uint32_t, 4> statusColorHost{0x5dbc5e, 0xe64747, 0xe64747, 0xb2b2b2};
    static constexpr std::array<const char*, 4> statusNameService{"Ok", "Warning", "Critical", "StatusUnknown"};
    static constexpr std::array<const char*, 4> statusNameHost{"Ok", "", "StatusDown", "StatusUnreachable"};

    static inline QString currentLang;
    static inline const QString defaultLang = QStringLiteral("en_US");

    // ---- Session ----

    enum class Mode {
        /// Inside the shell: logs in with a user name and a password.
        Tablet,
        /// The viewer on its own: addressed by start parameters, with a token that it is handed.
        StandAlone,
    };

    /// Fixes the mode and the host at the program's start, and puts every session field back to its first value.
    static void start(Mode mode, SessionHost host = {});
    static Mode mode();

    /// The server's name or address, with ":" and a port if it needs one.
    static inline QString defaultHostServiceProvider;
    static inline QString defaultHostServiceProtocol = QStringLiteral("http");
    static inline QString username;
    static inline QString password;
    static inline bool useHttps = false;
    /// Sends every request to the demonstration server, with the account that the Configuration names.
    static inline bool demo = false;
    /// These three are sent by the stand-alone viewer only.
    static inline QString defaultToken;
    static inline QString defaultSharedUID;
    static inline QString defaultForceUser;
    /// The login token built last.
    static inline QString token;

    static void setDefaultSettings(const QString& host, const QString& token);
    /// Builds the record afresh; on the tablet that makes a new login token each time.
    static ServerAddress getDefaultURI();

    // ---- Requests ----

    using ReplyCallback = std::function<void(const data::Value& reply)>;
    using FailureCallback = std::function<void(RequestFailure)>;

    /// Posts the map `vars`, to which it adds the session's fields, to the server's `uri` followed by `path`.
    /// Keep the handle: dropping it cancels the request, and nothing is called or alerted then.
    ///
    /// The JSON reply goes to `callback`, also when it has a member "error". Failures are alerted here (but for an
    /// unreadable reply to the stand-alone viewer). With `onFailure`, exactly one of the two functions is called, and
    /// a reply refused for its size is not alerted here: `onFailure` gets RequestFailure::TooLarge and says what was
    /// too large, or leaves that to reportTooLarge(). Without `onFailure` an unreadable reply, or one that is too
    /// large, reaches `callback` as an empty map, and a transport failure reaches nobody.
    /// Of a reply that is a list, only the items that `keep` accepts are read into memory.
    static runtime::Request makeWSRequest(const QString& path, ReplyCallback callback = {}, data::Value vars = {},
                                          FailureCallback onFailure = {}, bool userBusyCursor = true,
                                          data::ItemFilter keep = {});

    /// Reports a reply refused for its size in general words, for a caller that has nothing more particular to say.
    static void reportTooLarge();
    /// Reports a failed load: the alert "Error connecting to server" on the tablet, and otherwise only a trace line.
    static void handleError(const QString& error);
    /// The stand-alone viewer's report of a failed request: an alert, and the end of its waiting displays.
    static void connectionFault(const QString& error = {});
    /// Tells the user, once a run, that what the program keeps on the device could not be saved.
    static void storageFault(const QString& reason);
    /// An alert that closes by itself.
    static void alertError(const QString& message, const QString& description = {});
    static void updateInfo(qint64 bytesLoaded, qint64 bytesTotal);

    /// Reads the Base64 of an AMF3 value, or else JSON. Throws data::ParseError when the text is neither, or when it is
    /// an AMF3 value beyond the readers' limits.
    static data::Value deserialize(const QString& encoded);

    // ---- Small rules ----

    /// The part of a text with "[:en]", "[:es]" and "[:pt]" blocks that is meant for the current language.
    static QString translate_string(const QString& text);
    /// The index of the first item whose member `prop`, as text, loosely equals `key`; -1 if there is none.
    static int getIndex(const data::Value& key, const data::Value& list, const QString& prop = QStringLiteral("value"));
    /// Whether the value's text is a whole number without sign or leading zero.
    static bool IsNumeric(const data::Value& input);
    static bool isEmptyObject(const data::Value& object) { return object.isEmpty(); }
    /// Whether both lists have the same length, not 0, and under each of `props` every item of the first has a match
    /// in the second.
    static bool isArrayEqual(const data::Value& first, const data::Value& second, const QStringList& props);
    /// Moves a colour by the fraction |p| towards black (p < 0) or white. Bit 24 of the result is set.
    static std::uint32_t shadeBlend(double p, std::uint32_t color);
    static QString str_replace(const QString& replace, const QString& replaceWith, const QString& original);
    /// Formats a date in the stand-alone viewer; the tablet hands the text back as it is.
    static QString dateFormat(const QString& dateText, const QString& pattern);
    static QString returnFirstWord(const QString& text);
    /// The key of the first member whose "id" loosely equals `id`; a null text if there is none.
    static QString getTreeIndex(const data::Value& collection, const data::Value& id);

    // ---- Platform and diagnostics ----

    static QString os();
    /// The platform code: "IOS", "AND", "MAC", "WIN" or "LNX".
    static QString version();
    /// The usage-analytics hooks. They write trace lines, and nothing leaves the device.
    static void logEvent(const QString& message, const data::Value& details = {});
    static void startSession(const QString& key);
    static void endSession();
    static void mdebug(const QString& text);
    /// The function that the first line of a stack text, "at name()", speaks of.
    static QString getFunctionName(const QString& stackText);
};

} // namespace yorvex
