#pragma once

#include "data/Value.h"

namespace yorvex {

/// What the shell keeps on the device between runs: small named stores, and larger files in a cache folder that
/// backups leave out. Nothing is held in memory. A write replaces its file as a whole or not at all; one that fails is
/// traced and answers false.
class Cache final {
public:
    Cache() = delete;

    /// Keeps the value in the named store `ns`.
    static bool save(const data::Value& value, const QString& ns);
    /// Keeps the value, as AMF3, in the file `ns` of the cache folder.
    static bool saveDeep(const data::Value& value, const QString& ns);
    /// The value in the store `ns`, else that in the file; false unless it is a list or map with something in it.
    static data::Value load(const QString& ns);

    static QString storePath(const QString& ns);
    static QString filePath(const QString& ns);

private:
    static QString configDataStorage();
};

} // namespace yorvex
