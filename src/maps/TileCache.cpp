/*
 * Looks up tiles in memory first and then on disk, and stores new ones in both. Whatever the
 * source, bytes pass through remember(), which decodes them, turns away what cannot be a tile and
 * fills the memory store. The disk keeps the bytes as they came, so a tile read from there is
 * decoded again.
 */
#include "maps/TileCache.h"

#include "runtime/net/Picture.h"

#include <QDateTime>
#include <QIODevice>
#include <QNetworkDiskCache>
#include <QStandardPaths>

namespace maps {

namespace {

constexpr qsizetype memoryLimit = qsizetype{48} << 20;
constexpr int daysOnDisk = 7;
/// Services with sharp tiles send up to four times the usual side.
constexpr int maxTileSide = 1024;

} // namespace

TileCache::TileCache(const QString& folder, qint64 diskLimit) : m_memory(memoryLimit)
{
    if (folder.isEmpty())
        return;
    m_disk = std::make_unique<QNetworkDiskCache>();
    m_disk->setCacheDirectory(folder);
    m_disk->setMaximumCacheSize(diskLimit);
}

TileCache::~TileCache() = default;

std::shared_ptr<TileCache> TileCache::shared()
{
    // It ends with the last map, and gives its memory back.
    static std::weak_ptr<TileCache> instance;
    auto cache = instance.lock();
    if (!cache) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        instance = cache = std::make_shared<TileCache>(folder.isEmpty() ? folder : folder + "/tiles");
    }
    return cache;
}

QImage TileCache::findInMemory(const QUrl& url) const
{
    const QImage* image = m_memory.object(url);
    return image ? *image : QImage();
}

QImage TileCache::find(const QUrl& url)
{
    // Without a disk store, a miss in memory is the final answer.
    if (QImage image = findInMemory(url); !image.isNull() || !m_disk)
        return image;
    const QNetworkCacheMetaData entry = m_disk->metaData(url);
    if (!entry.isValid() || entry.expirationDate() < QDateTime::currentDateTimeUtc())
        return {};
    const std::unique_ptr<QIODevice> file(m_disk->data(url));
    return file ? remember(url, file->readAll()) : QImage();
}

QImage TileCache::insert(const QUrl& url, const QByteArray& bytes)
{
    QImage image = remember(url, bytes);
    if (image.isNull() || !m_disk)
        return image;

    QNetworkCacheMetaData entry;
    entry.setUrl(url);
    entry.setExpirationDate(QDateTime::currentDateTimeUtc().addDays(daysOnDisk));
    // Qt takes an entry without headers for a damaged one.
    entry.setRawHeaders({{"Content-Length", QByteArray::number(bytes.size())}});
    // When no file can be prepared, the tile is still kept in memory. insert() completes the entry
    // and takes over the file, so it must not be deleted here.
    if (QIODevice* file = m_disk->prepare(entry)) {
        file->write(bytes);
        m_disk->insert(file);
    }
    return image;
}

QImage TileCache::remember(const QUrl& url, const QByteArray& bytes)
{
    const QImage decoded = runtime::decodePicture(bytes).image;
    if (decoded.isNull() || std::max(decoded.width(), decoded.height()) > maxTileSide)
        return {};
    // Converted once here to a format that QPainter draws fast, rather than at each paint.
    QImage image = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The cost is counted in bytes to match the limit: a tile of 256 by 256 takes 256 KiB, so 192
    // of them fit. The cache owns the new image and may delete it on a later insert, which is why
    // callers get a copy.
    m_memory.insert(url, new QImage(image), image.sizeInBytes());
    return image;
}

} // namespace maps
