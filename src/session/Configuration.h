#pragma once

#include <QString>

#include <stdexcept>

namespace yorvex {

class ConfigurationError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The settings of an installation, as opposed to those that the user types in. The program only ever reads them.
struct Configuration {
    /// The key and the order of the alphabet must be the server's.
    QString tokenKey = QStringLiteral("3c58d1e7f2b94a06");
    QString tokenAlphabet = QStringLiteral("aZ0bY1cX2dW3eV4fU5gT6hS7iR8jQ9kP-lO.mN_nM~oLpKqJrIsHtGuFvEwDxCyBzA");

    QString defaultHostServiceProviderDemo = QStringLiteral("127.0.0.1:8642");
    QString usernameDemo = QStringLiteral("zkt");
    QString passwordDemo = QStringLiteral("wimbletrackzu");

    QString analyticsKeyIos = QStringLiteral("QW7NBXCT2GLJ8DKAFME6");
    QString analyticsKey = QStringLiteral("TLQ3ZAXN6KRC7JGEPUV2");
    QString makerUrl = QStringLiteral("https://www.yorvex.example/");
    /// "automatic", "software" or "opengl": how Qt Quick composes the windows. Automatic takes the software scene
    /// graph where OpenGL is only emulated on the processor, and OpenGL where a GPU draws.
    QString sceneGraph = QStringLiteral("automatic");

    /// The base maps, each as "address|deepest level|attribution". An empty one leaves its map a plain grid.
    QString mapStreets = "https://tile.openstreetmap.org/{z}/{x}/{y}.png|19|© OpenStreetMap contributors";
    QString mapTerrain = "https://tile.opentopomap.org/{z}/{x}/{y}.png|17|"
                         "© OpenStreetMap contributors, SRTM, OpenTopoMap (CC BY-SA)";
    QString mapSatellite = "https://gibs.earthdata.nasa.gov/wmts/epsg3857/best/BlueMarble_ShadedRelief_Bathymetry/"
                           "default/GoogleMapsCompatible_Level8/{z}/{y}/{x}.jpeg|8|NASA GIBS";
    QString mapLight = "https://a.tile.openstreetmap.fr/hot/{z}/{x}/{y}.png|19|"
                       "© OpenStreetMap contributors, HOT, OSM France";
    QString mapNight = "https://gibs.earthdata.nasa.gov/wmts/epsg3857/best/VIIRS_CityLights_2012/"
                       "default/GoogleMapsCompatible_Level8/{z}/{y}/{x}.jpeg|8|NASA GIBS";

    /// "yorvex/yorvex.conf" in the user's configuration folder.
    static QString defaultFilePath();

    /// The defaults, overridden by the file's "NAME=value" lines (if it exists), overridden by the environment. The
    /// names are the same in both: YORVEX_TOKEN_KEY and so on. Throws ConfigurationError.
    static Configuration load(const QString& filePath = defaultFilePath());

    /// The one in force: the defaults, until the program assigns what it has loaded.
    static Configuration& current();
};

} // namespace yorvex
