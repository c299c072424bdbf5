/*
 * Merges the settings from three layers and checks the result. The file is read first into a hash
 * of names and values; load() then walks one table that pairs each name with a member, so the file
 * and the environment share their names. The checks see only the merged values, so it does not
 * matter which layer a bad one came from. A failure leaves as a ConfigurationError, and load()
 * does not touch the instance behind current(): its caller has to assign the result.
 */
#include "session/Configuration.h"

#include "session/SimpleCrypt.h"

#include <QFile>
#include <QHash>
#include <QStandardPaths>

namespace yorvex {

namespace {

// A name in the file that is not in this table is ignored without an error.
constexpr std::pair<const char*, QString Configuration::*> settings[] = {
    {"YORVEX_TOKEN_KEY", &Configuration::tokenKey},
    {"YORVEX_TOKEN_ALPHABET", &Configuration::tokenAlphabet},
    {"YORVEX_DEMO_HOST", &Configuration::defaultHostServiceProviderDemo},
    {"YORVEX_DEMO_USERNAME", &Configuration::usernameDemo},
    {"YORVEX_DEMO_PASSWORD", &Configuration::passwordDemo},
    {"YORVEX_ANALYTICS_KEY_IOS", &Configuration::analyticsKeyIos},
    {"YORVEX_ANALYTICS_KEY", &Configuration::analyticsKey},
    {"YORVEX_MAKER_URL", &Configuration::makerUrl},
    {"YORVEX_SCENE_GRAPH", &Configuration::sceneGraph},
    {"YORVEX_MAP_STREETS", &Configuration::mapStreets},
    {"YORVEX_MAP_TERRAIN", &Configuration::mapTerrain},
    {"YORVEX_MAP_SATELLITE", &Configuration::mapSatellite},
    {"YORVEX_MAP_LIGHT", &Configuration::mapLight},
    {"YORVEX_MAP_NIGHT", &Configuration::mapNight},
};

[[noreturn]] void fail(const QString& message)
{
    throw ConfigurationError(message.toStdString());
}

QHash<QString, QString> readFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        fail(QString("Cannot read %1: %2").arg(path, file.errorString()));

    QHash<QString, QString> values;
    for (int number = 1; !file.atEnd(); ++number) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // The line itself is not quoted, as it may hold a key.
        if (!line.contains(u'='))
            fail(QString("%1, line %2: expected NAME=value").arg(path).arg(number));
        // Only the first "=" splits, so "A=b=c" gives A the value "b=c". A name given twice keeps
        // its last value.
        values.insert(line.section(u'=', 0, 0).trimmed(), line.section(u'=', 1).trimmed());
    }
    return values;
}

} // namespace

QString Configuration::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/yorvex/yorvex.conf";
}

Configuration Configuration::load(const QString& filePath)
{
    const QHash<QString, QString> fromFile = readFile(filePath);
    Configuration configuration;
    // A variable or line that is present but empty still overrides, as the fallbacks apply only to
    // a missing name.
    for (const auto& [name, member] : settings)
        configuration.*member = qEnvironmentVariable(name, fromFile.value(name, configuration.*member));

    if (!SimpleCrypt::isValidAlphabet(configuration.tokenAlphabet))
        fail("YORVEX_TOKEN_ALPHABET must be the 66 symbols a-z, A-Z, 0-9 and -._~, each once, in the server's order");
    if (configuration.tokenKey.isEmpty())
        fail("YORVEX_TOKEN_KEY must not be empty");
    if (!QStringList{"automatic", "software", "opengl"}.contains(configuration.sceneGraph))
        fail("YORVEX_SCENE_GRAPH must be automatic, software or opengl");
    return configuration;
}

Configuration& Configuration::current()
{
    static Configuration configuration;
    return configuration;
}

} // namespace yorvex
