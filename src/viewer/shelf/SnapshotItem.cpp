/*
 * Turns an image held in memory into a scene graph node: setting a picture stores it and marks it
 * new, and the next node update builds a texture from it or merely fits the existing node to the
 * item's size.
 */
#include "viewer/shelf/SnapshotItem.h"

#include <QQuickWindow>
#include <QSGImageNode>

namespace yorvex {

SnapshotItem::SnapshotItem(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void SnapshotItem::setPicture(const QVariant& picture)
{
    m_image = picture.value<QImage>();
    m_isNewImage = true;
    setImplicitSize(m_image.width(), m_image.height());
    update();
    Q_EMIT pictureChanged();
}

QSGNode* SnapshotItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(oldNode);
    // The texture is made from one image, so a new picture discards the old node together with the
    // texture it owns, while a resize keeps both.
    if (std::exchange(m_isNewImage, false))
        delete std::exchange(node, nullptr);
    if (m_image.isNull())
        return nullptr;

    if (!node) {
        node = window()->createImageNode();
        node->setTexture(window()->createTextureFromImage(m_image));
        node->setOwnsTexture(true);
        node->setSourceRect(m_image.rect());
        node->setFiltering(QSGTexture::Linear);
    }
    node->setRect(boundingRect());
    return node;
}

void SnapshotItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

} // namespace yorvex
