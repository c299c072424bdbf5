#pragma once

#include "data/Value.h"

namespace yorvex {

/// The dashboard lists with the user's favourite marks, kept on the device for each server and user. The latest is
/// the file "dashboardlist" with a note of whose it is, and the others wait under names of their own.
namespace dashboardListCache {

struct Owner {
    QString host;
    QString username;

    /// The one that requests go out for at the moment.
    static Owner current();
    bool operator==(const Owner&) const = default;
};

/// This owner's list, if there is one; something false otherwise.
data::Value load(const Owner& owner);

/// Keeps a new list. Its records gain the marks of the old one, if that came from the same server, unless they bring
/// their own.
void replace(const data::Value& list, const Owner& owner);

/// Marks every record of `list` that has this uid, and keeps the list.
void setFavorite(const data::Value& list, const Owner& owner, const QString& uid, bool favorite);

} // namespace dashboardListCache

} // namespace yorvex
