#pragma once

#include <QQuickImageProvider>

namespace yorvex {

/// Serves "image://icon/AARRGGBB/assets/...svg" to Icon.qml: the silhouette of a bundled drawing, in one colour.
class IconProvider final : public QQuickImageProvider {
public:
    IconProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace yorvex
