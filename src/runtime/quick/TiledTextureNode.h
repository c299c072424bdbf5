#pragma once

#include <QRegion>
#include <QSGTransformNode>

#include <vector>

class QQuickWindow;
class QSGImageNode;

namespace runtime {

/// A large picture in Qt Quick's scene graph, cut into tiles so that a small change sends only a small texture.
class TiledTextureNode final : public QSGTransformNode {
public:
    /// Takes over the `changed` pixels of `picture`; all of it when its size is new.
    void update(QQuickWindow& window, const QImage& picture, const QRegion& changed, bool isOpaque);

private:
    void cutTiles(QQuickWindow& window, QSize size);

    struct Tile {
        QRect area;
        QSGImageNode* node;
    };

    QSize m_size;
    std::vector<Tile> m_tiles;
};

} // namespace runtime
