#pragma once

#include <QString>

namespace yorvex {

/// The titles of the alerts that a failed request raises in the tablet application.
inline const QString connectionErrorTitle = QStringLiteral("Error connecting to server");
inline const QString dataErrorTitle = QStringLiteral("Error getting data from server");
/// The settings or the dashboard list could not be written to the device.
inline const QString storageErrorTitle = QStringLiteral("The settings could not be saved");

} // namespace yorvex
