#pragma once

#include <QHash>
#include <QString>

namespace yorvex {

/// How the viewer is configured at its start. The shell gives none; the stand-alone viewer takes them as arguments.
struct StartParameters {
    QString language = QStringLiteral("en_US");
    QString connector = QStringLiteral("zkt");
    QString debug = QStringLiteral("0");
    QString console = QStringLiteral("0");
    QString load;
    /// The dashboard to open at once.
    QString shareduid;
    /// The server names the dashboards to show, and gets pictures of them.
    bool stream = false;

    /// An empty text counts as not given.
    static StartParameters from(const QHash<QString, QString>& parameters);
};

} // namespace yorvex
