#include "runtime/net/Picture.h"

#include "runtime/net/Http.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include <atomic>
#include <memory>
#include <optional>

namespace runtime {

namespace {

/// Told from the first bytes here, because Qt would also pick decoders of vector formats, which can read local files.
const char* formatOf(const QByteArray& bytes)
{
    static constexpr std::pair<const char*, const char*> signatures[] = {
        {"\x89PNG", "png"}, {"\xFF\xD8\xFF", "jpeg"}, {"GIF8", "gif"}, {"BM", "bmp"}};
    for (const auto& [signature, format] : signatures) {
        if (bytes.startsWith(signature))
            return format;
    }
    return nullptr;
}

/// The render thread may be the last to let go of an image.
std::atomic<qint64> bytesInUse = 0;

/// What a picture takes while it is decoded or played.
qint64 workingBytes(const QImageReader& reader, qint64 pixels, bool isAnimated)
{
    // A player keeps the frame on show, the next one, and the one to go back to.
    constexpr int copiesForAnimation = 4;
    // Pictures with 16 bits a channel come at twice the size, and are then converted.
    constexpr int copiesForDeepColor = 3;
    constexpr int usualDepth = 32;
    const bool isDeep = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel() > usualDepth;
    return pixels * qint64{sizeof(QRgb)} * (isAnimated ? copiesForAnimation : isDeep ? copiesForDeepColor : 1);
}

/// The same pixels, counted as so many bytes in use until the last copy of the image is gone.
QImage counted(QImage image, qint64 bytes)
{
    struct Held {
        QImage image;
        qint64 bytes;
    };
    const auto release = [](void* pointer) {
        const std::unique_ptr<Held> held(static_cast<Held*>(pointer));
        bytesInUse -= held->bytes;
    };
    bytesInUse += bytes;
    auto* held = new Held{std::move(image), bytes};
    QImage& own = held->image;
    return {own.bits(), own.width(), own.height(), own.bytesPerLine(), own.format(), release, held};
}

Picture failure(const QString& error)
{
    return {{}, {}, error};
}

Request failLater(const QString& error, PictureCallback done)
{
    return answerLater([error, done = std::move(done)] { done(failure(error)); });
}

QByteArray bytesOfDataAddress(const QString& address)
{
    const qsizetype comma = address.indexOf(u',');
    const QByteArray payload = QByteArray::fromPercentEncoding(address.mid(comma + 1).toUtf8());
    return address.left(comma).endsWith(";base64", Qt::CaseInsensitive) ? QByteArray::fromBase64(payload) : payload;
}

std::optional<QByteArray> bytesOfAsset(const QString& address)
{
    const QString path = QDir::cleanPath(address.mid(address.indexOf(u':') + 1));
    QFile file(u':' + path);
    if (!path.startsWith("/assets/") || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

Picture decodePicture(const QByteArray& bytes)
{
    const char* format = formatOf(bytes);
    if (!format)
        return failure("not a PNG, JPEG, GIF or BMP picture");

    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    const qint64 pixels = qint64{size.width()} * size.height();
    if (pixels > maxPicturePixels)
        return failure("the picture is too large");
    const bool isAnimated = reader.supportsAnimation() && reader.imageCount() > 1;
    const qint64 needed = workingBytes(reader, pixels, isAnimated);
    if (bytesInUse + needed > pictureMemoryBudget)
        return failure("there is no room for another picture");

    QImage image = reader.read();
    if (image.isNull())
        return failure(reader.errorString());
    // The two formats that are painted without conversion.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const qint64 kept = isAnimated ? needed : image.sizeInBytes();
    return {counted(std::move(image), kept), isAnimated ? bytes : QByteArray(), {}};
}

Request loadPicture(const QString& address, PictureCallback done)
{
    if (address.startsWith("data:", Qt::CaseInsensitive))
        return loadPictureBytes(bytesOfDataAddress(address), std::move(done));
    if (address.startsWith(":/") || address.startsWith("qrc:/")) {
        const std::optional<QByteArray> bytes = bytesOfAsset(address);
        return bytes ? loadPictureBytes(*bytes, std::move(done)) : failLater("no such asset", std::move(done));
    }
    return httpGet(QUrl(address), [done = std::move(done)](const HttpReply& reply) {
        done(reply.succeeded() ? decodePicture(reply.body) : failure(reply.error));
    });
}

Request loadPictureBytes(const QByteArray& bytes, PictureCallback done)
{
    return answerLater([bytes, done = std::move(done)] { done(decodePicture(bytes)); });
}

} // namespace runtime
