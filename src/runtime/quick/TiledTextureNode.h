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
/// a large one renews the tiles it touches. A frame in which nothing changed sends nothing. When the patches take all
/// the room that they may, the one longest at rest goes back into its tiles to make room for a change that goes on.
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
        /// The update that last sent it.
        qint64 changedAt = 0;
    };

    void cutTiles(QQuickWindow& window, QSize size);
    void takeChange(QQuickWindow& window, const QRect& change);
    bool isWorthAPatch(const QRect& area) const;
    /// False when the patches take all the room and none of them is at rest.
    bool makeRoomFor(const QRect& area);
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
    qint64 m_updates = 0;
};

} // namespace runtime
