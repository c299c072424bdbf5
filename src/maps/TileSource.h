#pragma once

#include <QString>
#include <QUrl>

#include <compare>

namespace maps {

/// A tile: columns count eastwards and rows southwards.
struct TileId {
    int level = 0;
    int column = 0;
    int row = 0;

    auto operator<=>(const TileId&) const = default;
};

/// A tiled map service.
struct TileSource {
    /// With "{z}", "{x}" and "{y}" for level, column and row. Empty for no service.
    QString address;
    /// The credit that the service asks for.
    QString attribution;
    /// Its most detailed level; beyond that the tiles are enlarged.
    int maxLevel = 18;

    QUrl urlOf(TileId tile) const
    {
        return QUrl(QString(address)
                        .replace("{z}", QString::number(tile.level))
                        .replace("{x}", QString::number(tile.column))
                        .replace("{y}", QString::number(tile.row)));
    }

    bool operator==(const TileSource&) const = default;
};

} // namespace maps
