#include "shell/DashboardListCache.h"

#include "session/Cache.h"
#include "session/YxFlexLib.h"

#include <QSet>

namespace yorvex::dashboardListCache {

using data::Value;

namespace {

const QString listName = QStringLiteral("dashboardlist");
const QString ownerName = QStringLiteral("dashboardlist-owner");

Owner storedOwner()
{
    const Value note = Cache::load(ownerName);
    return {note["host"].toString(), note["username"].toString()};
}

void store(const Value& list, const Owner& owner)
{
    if (storedOwner() == owner) {
        Cache::saveDeep(list, listName);
        return;
    }
    // Disowned first, so that an interruption never leaves one server's list under another's name.
    if (Cache::save(Value::map(), ownerName) && Cache::saveDeep(list, listName))
        Cache::save(Value::map({{"host", owner.host}, {"username", owner.username}}), ownerName);
}

QSet<QString> storedFavorites()
{
    QSet<QString> uids;
    for (const Value& record : Cache::load(listName).values()) {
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
    return storedOwner() == owner ? Cache::load(listName) : Value();
}

void replace(const Value& list, const Owner& owner)
{
    const QSet<QString> favorites = storedOwner().host == owner.host ? storedFavorites() : QSet<QString>();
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
