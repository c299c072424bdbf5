#pragma once

#include <QImage>
#include <QQuickItem>

namespace yorvex {

/// Shows a picture that exists only in memory, stretched over the item. Its implicit size is the picture's.
class SnapshotItem : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(QVariant picture READ picture WRITE setPicture NOTIFY pictureChanged)

public:
    explicit SnapshotItem(QQuickItem* parent = nullptr);

    QVariant picture() const { return m_image; }
    /// Anything but an image shows nothing.
    void setPicture(const QVariant& picture);

Q_SIGNALS:
    void pictureChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QImage m_image;
    bool m_isNewImage = false;
};

} // namespace yorvex
