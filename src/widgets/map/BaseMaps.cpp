/*
 * Lists the names of the base maps and turns an index into a tile source, either from a
 * configuration text or from a server path. Records store the index, so reordering the table would
 * change the map they show.
 */
#include "widgets/map/BaseMaps.h"

#include "session/Configuration.h"
#include "session/ResourceBundle.h"
#include "session/YxFlexLib.h"
#include "widgets/WebLinks.h"

#include <algorithm>
#include <array>

namespace yorvex {

namespace {

struct BaseMap {
    const char* nameKey;
    QString Configuration::*setting;
};

constexpr std::array<BaseMap, 5> baseMaps{{
    {"MapStreets", &Configuration::mapStreets},
    {"MapTerrain", &Configuration::mapTerrain},
    {"MapSatellite", &Configuration::mapSatellite},
    {"MapLight", &Configuration::mapLight},
    {"MapNight", &Configuration::mapNight},
}};

constexpr int deepestTileLevel = 23;

} // namespace

QStringList baseMapNames()
{
    QStringList names;
    for (const BaseMap& map : baseMaps)
        names.append(myResources().getString(map.nameKey));
    return names;
}

maps::TileSource configuredBaseMap(int view)
{
    const QString setting = Configuration::current().*baseMaps.at(view).setting;
    // For "a|18|b" the parts are a, level 18 and b; the last part runs to the end, so it may
    // contain bars itself.
    maps::TileSource source{setting.section('|', 0, 0).trimmed(), setting.section('|', 2).trimmed()};
    bool hasLevel = false;
    // A level that is not a number leaves the source's own; 30 becomes 23.
    if (const int level = setting.section('|', 1, 1).toInt(&hasLevel); hasLevel)
        source.maxLevel = std::clamp(level, 0, deepestTileLevel);
    return source;
}

maps::TileSource serverBaseMap(const QString& tilePath, int view)
{
    if (!tilePath.startsWith('/') || serverResource(tilePath).isEmpty())
        return {};
    // Layers count from 1: view 0 asks for layer 1.
    return {YxFlexLib::getDefaultURI().uri + QString(tilePath).replace("{layer}", QString::number(view + 1))};
}

} // namespace yorvex
