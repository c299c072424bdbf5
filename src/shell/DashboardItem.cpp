/*
 * Presents one list record as a tile; the favourite mark is read once at construction, while the
 * thumbnail is decoded again on each call.
 */
#include "shell/DashboardItem.h"

#include "data/ParseError.h"
#include "session/YxFlexLib.h"

namespace yorvex {

DashboardItem::DashboardItem(data::Value record, QObject* parent)
    : QObject(parent), m_record(std::move(record)), m_favorite(m_record["favorite"].toBool())
{
}

void DashboardItem::setFavorite(bool favorite)
{
    if (std::exchange(m_favorite, favorite) != favorite)
        Q_EMIT favoriteChanged();
}

QByteArray DashboardItem::thumbnailBytes() const
{
    // Text that cannot be parsed gives empty bytes, as an image of another type does.
    try {
        const data::Value image = YxFlexLib::deserialize(m_record["image"].toString());
        return image.isBytes() ? image.toBytes() : QByteArray();
    } catch (const data::ParseError&) {
        return {};
    }
}

} // namespace yorvex
