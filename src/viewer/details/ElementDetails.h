#pragma once

#include <QString>

#include <optional>

namespace yorvex {

class DashboardTab;

/// What there is to tell about the object behind an element, and where the server's own pages tell more.
struct ElementDetails {
    /// Both are plain text.
    QString title;
    QString body;
    /// The object's page; empty when it has none.
    QString link;
    /// A list of statuses about the object; empty when there is none at present, and unset for an object that is not
    /// of a kind to have one.
    std::optional<QString> url = QString();
};

/// The details from the element's last status result.
ElementDetails getLastResultData(const DashboardTab& tab, const QString& dataobjectid);

} // namespace yorvex
