#include "runtime/quick/TiledTextureNode.h"

#include <QQuickWindow>
#include <QSGImageNode>

namespace runtime {

void TiledTextureNode::update(QQuickWindow& window, const QImage& picture, const QRegion& changed, bool isOpaque)
{
    const bool isNewSize = picture.size() != m_size;
    if (isNewSize)
        cutTiles(window, picture.size());

    for (const Tile& tile : m_tiles) {
        if (!isNewSize && !changed.intersects(tile.area))
            continue;
        QImage pixels = picture.copy(tile.area);
        if (isOpaque)
            pixels.reinterpretAsFormat(QImage::Format_RGB32);
        tile.node->setTexture(window.createTextureFromImage(pixels));
        tile.node->setSourceRect(pixels.rect());
        if (!tile.node->parent())
            appendChildNode(tile.node);
    }
}

void TiledTextureNode::cutTiles(QQuickWindow& window, QSize size)
{
    // Small enough that a small change, such as the next frame of a little animation, sends little.
    constexpr int tileSize = 128;
    for (const Tile& tile : m_tiles)
        delete tile.node;
    m_tiles.clear();
    m_size = size;

    for (int top = 0; top < size.height(); top += tileSize) {
        for (int left = 0; left < size.width(); left += tileSize) {
            const QRect area = QRect(left, top, tileSize, tileSize) & QRect(QPoint(), size);
            QSGImageNode* const node = window.createImageNode();
            node->setRect(area);
            node->setFiltering(QSGTexture::Linear);
            node->setOwnsTexture(true);
            m_tiles.push_back({area, node});
        }
    }
}

} // namespace runtime
