#include "shell/DashboardListCache.h"

#include "session/Cache.h"
#include "session/YxFlexLib.h"

#include <QCryptographicHash>
#include <QSet>

namespace yorvex::dashboardListCache {

using data::Value;

namespace {

/// The list of the owner that asked last, with the note of whose it is.
const QString listName = QStringLiteral("dashboardlist");
const QString ownerName = QStringLiteral("dashboardlist-owner");

Owner storedOwner()
{
    const Value note = Cache::load(ownerName);
    return {note["host"].toString(), note["username"].toString()};
}

/// Where a list waits while another owner's is the latest. The name tells nothing of the server or the user.
QString archiveName(const Owner& owner)
{
    const QByteArray key = (owner.host + '\n' + owner.username).toUtf8();
    return listName + '-' + QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32);
}

Value listOf(const Owner& owner)
{
    return storedOwner() == owner ? Cache::load(listName) : Cache::load(archiveName(owner));
}

void store(const Value& list, const Owner& owner)
{
    const Owner previous = storedOwner();
    if (previous == owner) {
        Cache::saveDeep(list, listName);
        return;
    }
    // The list of the one before stays, for when they come back.
    if (const Value kept = Cache::load(listName); kept && previous != Owner())
        Cache::saveDeep(kept, archiveName(previous));
    // Disowned first, so that an interruption never leaves one server's list under another's name.
    if (Cache::save(Value::map(), ownerName) && Cache::saveDeep(list, listName))
        Cache::save(Value::map({{"host", owner.host}, {"username", owner.username}}), ownerName);
}

QSet<QString> favoritesOf(const Value& list)
{
    QSet<QString> uids;
    for (const Value& record : list.values()) {
        if (record["favorite"])
            uids.insert(record["uid"].toString());
    }
    return uids;
}

} // namespace

Owner Owner::current()
{
    // Building the address is what puts the demonstration account in force.
    const QString host = YxFlexLib::getDefaultURI().hostserviceprovider;
    return {host, YxFlexLib::username};
}

Value load(const Owner& owner)
{
    return listOf(owner);
}

void replace(const Value& list, const Owner& owner)
{
    QSet<QString> favorites = favoritesOf(listOf(owner));
    if (favorites.isEmpty() && storedOwner().host == owner.host)
        favorites = favoritesOf(Cache::load(listName));
    for (Value& record : list.values()) {
        if (record.isMap() && !record.has("favorite") && favorites.contains(record["uid"].toString()))
            record.set("favorite", true);
    }
    store(list, owner);
}

void setFavorite(const Value& list, const Owner& owner, const QString& uid, bool favorite)
{
    for (Value& record : list.values()) {
        if (record["uid"].toString() == uid)
            record.set("favorite", favorite);
    }
    store(list, owner);
}

} // namespace yorvex::dashboardListCache
