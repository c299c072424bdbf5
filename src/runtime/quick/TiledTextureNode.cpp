#include "runtime/quick/TiledTextureNode.h"

#include <QQuickWindow>
#include <QSGImageNode>

#include <algorithm>

namespace runtime {

namespace {

/// Few nodes, as the software scene graph weighs every node at every frame; small changes do not come in tiles.
constexpr int tileSize = 256;
/// Beyond that many patches, or that share of the picture in patches, changes renew tiles.
constexpr std::size_t mostPatches = 16;
constexpr qint64 patchedShare = 4;
/// A patch that no change has touched in that many updates, about a second of a busy picture's frames, is at rest.
constexpr qint64 restingUpdates = 60;

qint64 pixelsIn(const QRect& area)
{
    return qint64(area.width()) * area.height();
}

/// Patches lie on a grid of this many pixels, so that a change that wavers a little, such as a ticker whose text runs
/// out, stays in its patch, and textures come in few sizes.
constexpr int patchGrid = 32;

QRect onPatchGrid(const QRect& area)
{
    const auto down = [](int value) { return value / patchGrid * patchGrid; };
    const auto up = [&](int value) { return down(value + patchGrid - 1); };
    return QRect(QPoint(down(area.left()), down(area.top())),
                 QPoint(up(area.right() + 1) - 1, up(area.bottom() + 1) - 1));
}

} // namespace

void TiledTextureNode::update(QQuickWindow& window, const QImage& picture, const QRegion& changed, bool isOpaque)
{
    m_window = &window;
    m_picture = &picture;
    m_isOpaque = isOpaque;
    ++m_updates;
    if (picture.size() != m_size) {
        cutTiles(window, picture.size());
        for (const Piece& tile : m_tiles)
            send(tile);
    } else {
        for (const QRect& change : changed)
            takeChange(window, change & QRect(QPoint(), m_size));
    }
    m_picture = nullptr;
    m_window = nullptr;
}

void TiledTextureNode::takeChange(QQuickWindow& window, const QRect& change)
{
    if (change.isEmpty())
        return;
    // Patches that the change touches show what it changed no longer, and the one that replaces them takes them in.
    QRect area = onPatchGrid(change) & QRect(QPoint(), m_size);
    const auto stale = std::stable_partition(m_patches.begin(), m_patches.end(),
                                             [&](const Piece& patch) { return !patch.area.intersects(change); });
    for (auto patch = stale; patch != m_patches.end(); ++patch)
        area |= patch->area;
    const auto staleCount = static_cast<std::size_t>(m_patches.end() - stale);

    if (staleCount == 1 && stale->area == area) {
        stale->changedAt = m_updates;
        send(*stale);
        return;
    }
    for (auto patch = stale; patch != m_patches.end(); ++patch)
        delete patch->node;
    m_patches.erase(stale, m_patches.end());

    if (isWorthAPatch(area) && makeRoomFor(area)) {
        m_patches.push_back(makePiece(window, area));
        m_patches.back().changedAt = m_updates;
        send(m_patches.back());
    } else {
        renewTiles(area);
    }
}

bool TiledTextureNode::isWorthAPatch(const QRect& area) const
{
    // A patch is worth it where it sends well under what the tiles would.
    qint64 tilePixels = 0;
    for (const Piece& tile : m_tiles)
        tilePixels += pixelsIn(tile.area & area) > 0 ? pixelsIn(tile.area) : 0;
    return 2 * pixelsIn(area) <= tilePixels && patchedShare * pixelsIn(area) <= pixelsIn(QRect(QPoint(), m_size));
}

bool TiledTextureNode::makeRoomFor(const QRect& area)
{
    const auto hasRoom = [&] {
        qint64 patched = pixelsIn(area);
        for (const Piece& patch : m_patches)
            patched += pixelsIn(patch.area);
        return m_patches.size() < mostPatches && patchedShare * patched <= pixelsIn(QRect(QPoint(), m_size));
    };
    // The patches of changes that came once, such as the first statuses, would keep the room for good, and a change
    // that goes on, such as a ticker, would then renew whole tiles at every step. A patch at rest shows only what its
    // tiles would once renewed, so the longest at rest goes back into them.
    while (!hasRoom()) {
        const auto oldest = std::min_element(m_patches.begin(), m_patches.end(),
                                             [](const Piece& a, const Piece& b) { return a.changedAt < b.changedAt; });
        if (oldest == m_patches.end() || m_updates - oldest->changedAt < restingUpdates)
            return false;
        const QRect resting = oldest->area;
        delete oldest->node;
        m_patches.erase(oldest);
        renewTiles(resting);
    }
    return true;
}

void TiledTextureNode::renewTiles(QRect area)
{
    for (const Piece& tile : m_tiles) {
        if (tile.area.intersects(area))
            send(tile);
    }
}

void TiledTextureNode::send(const Piece& piece)
{
    QImage pixels = m_picture->copy(piece.area);
    if (m_isOpaque)
        pixels.reinterpretAsFormat(QImage::Format_RGB32);
    piece.node->setTexture(m_window->createTextureFromImage(pixels));
    piece.node->setSourceRect(pixels.rect());
    m_sentPixels += pixelsIn(piece.area);
    // Only with a texture: the software scene graph looks at a node's texture as soon as it joins.
    if (!piece.node->parent())
        appendChildNode(piece.node);
}

TiledTextureNode::Piece TiledTextureNode::makePiece(QQuickWindow& window, const QRect& area)
{
    QSGImageNode* const node = window.createImageNode();
    node->setRect(area);
    node->setFiltering(QSGTexture::Linear);
    node->setOwnsTexture(true);
    return {area, node};
}

void TiledTextureNode::cutTiles(QQuickWindow& window, QSize size)
{
    for (const Piece& piece : m_patches)
        delete piece.node;
    m_patches.clear();
    for (const Piece& tile : m_tiles)
        delete tile.node;
    m_tiles.clear();
    m_size = size;

    for (int top = 0; top < size.height(); top += tileSize) {
        for (int left = 0; left < size.width(); left += tileSize) {
            m_tiles.push_back(makePiece(window, QRect(left, top, tileSize, tileSize) & QRect(QPoint(), size)));
        }
    }
}

} // namespace runtime
