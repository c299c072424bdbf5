#pragma once

#include "maps/TileSource.h"

#include <QStringList>

/// The five base maps, by the index that a map centre record stores as its "view".
namespace yorvex {

QStringList baseMapNames();

/// From the `Configuration`.
maps::TileSource configuredBaseMap(int view);

/// From a path on the monitoring server; no service at all when the path would lead away from that server.
maps::TileSource serverBaseMap(const QString& tilePath, int view);

} // namespace yorvex
