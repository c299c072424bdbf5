#include "session/Cache.h"

#include "data/Amf3.h"
#include "data/Json.h"
#include "runtime/Trace.h"
#include "session/YxFlexLib.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>

namespace yorvex {

using data::Value;
using runtime::trace;

namespace {

/// The file by which backup programs know a cache folder, and the first line that they look for.
const QString backupMarkName = QStringLiteral("/CACHEDIR.TAG");
constexpr const char* backupMark = "Signature: 8a477f597d28d172789f06886806bc55\n";

QString storageDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Replaces the file as a whole, or leaves it as it was.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // Qt 6.4 commits a file whose write failed or fell short, so each step is checked before it.
        errno = 0;
        if (file.write(bytes) == bytes.size() && file.flush() && file.commit())
            return true;
    }
    // Qt keeps no reason for some failed writes; the system's last one is it.
    const QString reason = file.error() != QFileDevice::NoError && file.errorString() != u"Unknown error"
                               ? file.errorString()
                               : qt_error_string(errno);
    file.cancelWriting();
    trace("Cache", "cannot write " + path + ": " + reason);
    YxFlexLib::storageFault(reason);
    return false;
}

Value loadFile(const QString& path)
{
    if (!QFile::exists(path)) {
        trace("load", "created New user...");
        return {};
    }
    trace("load", "Found userSave backup -attempting to load");
    try {
        return data::parseAmf3(readFile(path));
    } catch (const data::ParseError&) {
        trace("load", "SharedObject did not exist, attempted userSave load, failed");
        return {};
    }
}

} // namespace

bool Cache::save(const Value& value, const QString& ns)
{
    return writeFile(storePath(ns), data::toJson(Value::map({{"cache", value}})).toUtf8());
}

bool Cache::saveDeep(const Value& value, const QString& ns)
{
    return writeFile(filePath(ns), data::toAmf3(value));
}

Value Cache::load(const QString& ns)
{
    trace("load", "Loading application...");
    Value value = data::tryParseJson(readFile(storePath(ns))).value_or(Value())["cache"];
    trace("load", value ? "LOADING SAVE DATA" : "NO SAVE DATA EXISTS");
    if (!value)
        value = loadFile(filePath(ns));
    return value.isEmpty() ? Value(false) : value;
}

QString Cache::storePath(const QString& ns)
{
    return storageDirectory() + u'/' + ns + ".json";
}

QString Cache::filePath(const QString& ns)
{
    return configDataStorage() + u'/' + ns;
}

QString Cache::configDataStorage()
{
    const bool isIos = YxFlexLib::version() == u"IOS";
    trace("configDataStorage", isIos ? "iOS Data Storage" : "Data Storage");
    QString directory = isIos ? QDir::homePath() + "/Library/Caches" : storageDirectory() + "/Caches";
    if (!QFile::exists(directory + backupMarkName))
        writeFile(directory + backupMarkName, backupMark);
    return directory;
}

} // namespace yorvex
