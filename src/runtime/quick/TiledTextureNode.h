#pragma once

#include <QRegion>
#include <QSGTransformNode>

#include <vector>

class QQuickWindow;
class QSGImageNode;

namespace runtime {

/// A large picture in Qt Quick's scene graph, sent to the window in pieces so that a change sends about as many pixels
/// as it changed.
///
/// The picture lies in tiles. A small change, such as the next step of a ticker or the next frame of a little
/// picture, goes into a patch of its own laid over the tiles, which the same change at the next frame renews in place;
/// a large one renews the tiles it touches. A frame in which nothing changed sends nothing.
class TiledTextureNode final : public QSGTransformNode {
public:
    /// Takes over the `changed` pixels of `picture`; all of it when its size is new.
    void update(QQuickWindow& window, const QImage& picture, const QRegion& changed, bool isOpaque);

    /// How many pixels it has sent to the window in all.
    qint64 sentPixels() const { return m_sentPixels; }

private:
    struct Piece {
        QRect area;
        QSGImageNode* node;
    };

    void cutTiles(QQuickWindow& window, QSize size);
    void takeChange(QQuickWindow& window, const QRect& change);
    bool fitsPatch(const QRect& area) const;
    void renewTiles(QRect area);
    Piece makePiece(QQuickWindow& window, const QRect& area);
    void send(const Piece& piece);

    QSize m_size;
    std::vector<Piece> m_tiles;
    /// Children after the tiles, so drawn over them.
    std::vector<Piece> m_patches;
    /// Only during an update.
    const QImage* m_picture = nullptr;
    QQuickWindow* m_window = nullptr;
    bool m_isOpaque = false;
    qint64 m_sentPixels = 0;
};

} // namespace runtime
