#pragma once

#include <QString>

namespace yorvex {

/// The titles of the alerts that a failed request raises in the tablet application.
inline const QString connectionErrorTitle = QStringLiteral("Error connecting to server");
inline const QString dataErrorTitle = QStringLiteral("Error getting data from server");

} // namespace yorvex
