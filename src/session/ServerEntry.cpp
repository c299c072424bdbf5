#include "session/ServerEntry.h"

#include <QRegularExpression>
#include <QUrl>

namespace yorvex {

ServerEntry ServerEntry::read(const QString& typed)
{
    ServerEntry entry;
    QString text = typed.trimmed();
    if (const qsizetype scheme = text.indexOf(u"://"); scheme >= 0) {
        const QString name = text.left(scheme).toLower();
        if (name != u"http" && name != u"https") {
            entry.error = "The server's address may begin with http:// or https://, and with no other scheme.";
            return entry;
        }
        entry.useHttps = name == u"https";
        text = text.mid(scheme + 3);
    }
    // What follows the host and port is no part of them.
    text = text.section(QRegularExpression("[/?#\\s]"), 0, 0);
    // Nothing typed gives neither a host nor an error.
    if (text.isEmpty())
        return entry;
    // The scheme here only lets QUrl parse the text as host and port; a typed one is already in
    // useHttps.
    const QUrl url("http://" + text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) {
        entry.error = "The server's address is not a host name or address, with perhaps \":\" and a port.";
        return entry;
    }
    entry.host = text;
    return entry;
}

} // namespace yorvex
