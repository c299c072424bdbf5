#pragma once

#include <QCache>
#include <QImage>
#include <QUrl>

#include <memory>

class QNetworkDiskCache;

namespace maps {

/// Keeps the tiles that all maps have fetched: the latest ones decoded in memory, and more of them on disk for a week.
/// Both stores are bounded, and drop their oldest tiles first.
class TileCache final {
public:
    static constexpr qint64 defaultDiskLimit = qint64{64} << 20;

    /// An empty folder means no disk store.
    explicit TileCache(const QString& folder, qint64 diskLimit = defaultDiskLimit);
    ~TileCache();

    /// The process's cache, in the user's cache folder.
    static std::shared_ptr<TileCache> shared();

    /// Null when the tile is not there.
    QImage findInMemory(const QUrl& url) const;
    QImage find(const QUrl& url);
    /// Decodes and keeps a tile. Null, and nothing is kept, for bytes that are no picture of a tile's size.
    QImage insert(const QUrl& url, const QByteArray& bytes);

private:
    QImage remember(const QUrl& url, const QByteArray& bytes);

    QCache<QUrl, QImage> m_memory;
    std::unique_ptr<QNetworkDiskCache> m_disk;
};

} // namespace maps
