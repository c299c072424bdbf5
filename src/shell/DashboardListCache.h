#pragma once

#include "data/Value.h"

namespace yorvex {

/// The last dashboard list with the user's favourite marks, kept on the device together with a note of whose it is.
namespace dashboardListCache {

struct Owner {
    QString host;
    QString username;

    /// The one that requests go out for at the moment.
    static Owner current();
    bool operator==(const Owner&) const = default;
};

/// The list, if there is one and it is this owner's; something false otherwise.
data::Value load(const Owner& owner);

/// Keeps a new list. Its records gain the marks of the old one, if that came from the same server, unless they bring
/// their own.
void replace(const data::Value& list, const Owner& owner);

/// Marks every record of `list` that has this uid, and keeps the list.
void setFavorite(const data::Value& list, const Owner& owner, const QString& uid, bool favorite);

} // namespace dashboardListCache

} // namespace yorvex
