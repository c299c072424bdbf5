#pragma once

#include "runtime/net/Request.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

namespace runtime {

/// A picture with more pixels than this is refused before it is decoded.
inline constexpr qint64 maxPicturePixels = qint64{24} << 20;
/// So is one for which the decoded pictures that are still in use leave no room within this many bytes.
inline constexpr qint64 pictureMemoryBudget = qint64{320} << 20;

/// A decoded PNG, JPEG, GIF or BMP picture, or the reason why there is none. No other kind of content is ever decoded.
/// PictureNode shows one, and plays it if it is animated.
struct Picture {
    /// The picture, or the first frame of an animation; null after a failure.
    QImage image;
    /// The encoded bytes of a GIF with several frames, which are decoded as they are first shown; empty otherwise.
    QByteArray animation;
    /// Empty on success.
    QString error;

    bool isNull() const { return image.isNull(); }
    bool isAnimated() const { return !animation.isEmpty(); }
};

using PictureCallback = std::function<void(const Picture&)>;

/// Decodes at once.
Picture decodePicture(const QByteArray& bytes);

/// Loads from an "http:", "https:" or "data:" address, or from the application's own assets (":/assets/..." or
/// "qrc:/assets/..."). Anything else fails, so an address from a server never reads a local file.
/// `done` is called once, from the event loop and never inside this call.
Request loadPicture(const QString& address, PictureCallback done);

/// Decodes bytes that are at hand, and answers from the event loop like loadPicture().
Request loadPictureBytes(const QByteArray& bytes, PictureCallback done);

} // namespace runtime
