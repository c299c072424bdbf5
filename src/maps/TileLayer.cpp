/*
 * Works out which tiles cover the viewport, gets them from the cache or the network, and paints
 * them over a grid. show() keeps the tiles still in view and fetches the rest; a missing tile
 * borrows part of a coarser one until its own image arrives. Replies come back through receive(),
 * which repaints and announces the change, or starts a timer for another try. A tile owns its
 * request, so dropping the tile also drops the reply.
 */
#include "maps/TileLayer.h"

#include "runtime/net/Http.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace maps {

namespace {

/// More than a whole dashboard needs. A larger view shows coarser tiles.
constexpr double maxTilesInView = 300;
constexpr int maxStandInSteps = 5;

constexpr QRgb gridGround = 0xE8EDF2;
constexpr QRgb gridLine = 0xD2DAE3;
constexpr double gridSpacing = 64;
/// More could not be told apart on any screen.
constexpr double maxGridLines = 1000;

double metresPerTile(int level)
{
    // Level 0 is one tile as wide as the world, and the side halves with each level.
    return std::ldexp(2 * worldRadius, -level);
}

} // namespace

void TileLayer::show(const TileSource& source, const Viewport& viewport)
{
    const bool sameSource = std::exchange(m_source, source) == source;
    const Viewport before = std::exchange(m_viewport, viewport);
    if (sameSource && runtime::samePoint(before.centre, viewport.centre) && before.scale == viewport.scale
        && before.size == viewport.size)
        return;

    // What has left the view is dropped with `former`, and its request with it.
    auto former = std::exchange(m_tiles, {});
    for (const TileId id : tilesInView()) {
        // Moving the map node keeps a running request alive. After a change of source nothing is
        // kept, since the same id then means another picture.
        if (auto kept = former.extract(id); kept && sameSource)
            m_tiles.insert(std::move(kept));
        else
            fetch(id, m_tiles[id]);
    }
    invalidateContent();
}

std::vector<TileId> TileLayer::tilesInView() const
{
    if (m_source.address.isEmpty() || m_viewport.size.isEmpty())
        return {};

    const QPointF northWest = m_viewport.toMap({0, 0});
    const QPointF southEast = m_viewport.toMap({m_viewport.size.width(), m_viewport.size.height()});
    const double wanted = std::round(levelOfScale(m_viewport.scale));
    // Goes one level coarser until the count fits. This ends at level 0 at the latest, where the
    // range is a single tile.
    for (int level = static_cast<int>(std::clamp<double>(wanted, 0, m_source.maxLevel));; --level) {
        // The clamp keeps a view that reaches past the world on its outermost tiles. At level 2
        // the eastern edge gives 4 and is brought down to column 3.
        const auto index = [level](double metresFromEdge) {
            return static_cast<int>(std::clamp(metresFromEdge / metresPerTile(level), 0.0, std::exp2(level) - 1));
        };
        // Map y grows northwards but rows count from the top, hence the minus for y. QRect
        // includes both corners, so the loops below run up to and including right and bottom.
        const QRect range(QPoint(index(worldRadius + northWest.x()), index(worldRadius - northWest.y())),
                          QPoint(index(worldRadius + southEast.x()), index(worldRadius - southEast.y())));
        if (double(range.width()) * range.height() > maxTilesInView)
            continue;

        std::vector<TileId> tiles;
        for (int row = range.top(); row <= range.bottom(); ++row) {
            for (int column = range.left(); column <= range.right(); ++column)
                tiles.push_back({level, column, row});
        }
        return tiles;
    }
}

void TileLayer::fetch(TileId id, Tile& tile)
{
    const QUrl url = m_source.urlOf(id);
    if (const QImage cached = m_cache->find(url); !cached.isNull()) {
        tile = {cached, cached.rect(), true};
        return;
    }
    findStandIn(id, tile);
    // The callback captures the id and not the tile, and passes a failed reply on as empty bytes,
    // so that it takes the same path as a broken picture.
    tile.request = runtime::httpGet(url, [this, id](const runtime::HttpReply& reply) {
        receive(id, reply.succeeded() ? reply.body : QByteArray());
    });
}

void TileLayer::findStandIn(TileId id, Tile& tile) const
{
    for (int steps = 1; steps <= std::min(id.level, maxStandInSteps); ++steps) {
        // Each step halves column and row. For level 5, column 13, row 6 and two steps this asks
        // for level 3, column 3, row 1; of its 4 by 4 parts, 64 pixels wide in a 256-pixel tile,
        // the one at (64, 128) is used.
        const QImage coarse =
            m_cache->findInMemory(m_source.urlOf({id.level - steps, id.column >> steps, id.row >> steps}));
        if (coarse.isNull())
            continue;
        const int parts = 1 << steps;
        const QSizeF size = QSizeF(coarse.size()) / parts;
        tile.image = coarse;
        tile.part = {QPointF(id.column % parts * size.width(), id.row % parts * size.height()), size};
        return;
    }
}

void TileLayer::receive(TileId id, const QByteArray& bytes)
{
    const QImage image = m_cache->insert(m_source.urlOf(id), bytes);
    if (image.isNull()) {
        // One timer serves all failures, and later ones do not put it off.
        if (!m_retryTimer.running())
            m_retryTimer.startOnce(retryAfter, [this] { retry(); });
        return;
    }
    // at() relies on a reply arriving only for a tile still held, which dropping the request with
    // its tile ensures.
    m_tiles.at(id) = {image, image.rect(), true};
    invalidateContent();
    dispatchEvent(runtime::Event(runtime::Event::CHANGE));
}

void TileLayer::retry()
{
    for (auto& [id, tile] : m_tiles) {
        if (!tile.isOwnImage && !tile.request.isPending())
            fetch(id, tile);
    }
    if (hasTiles())
        invalidateContent();
}

bool TileLayer::isLoading() const
{
    return std::any_of(m_tiles.begin(), m_tiles.end(),
                       [](const auto& entry) { return entry.second.request.isPending(); });
}

bool TileLayer::hasTiles() const
{
    return std::any_of(m_tiles.begin(), m_tiles.end(), [](const auto& entry) { return !entry.second.image.isNull(); });
}

QRectF TileLayer::screenRect(TileId id) const
{
    // Neighbours work out their common corner from the same column and row, so their edges meet
    // exactly.
    const auto corner = [&](int column, int row) {
        const double side = metresPerTile(id.level);
        return m_viewport.toScreen({column * side - worldRadius, worldRadius - row * side});
    };
    return {corner(id.column, id.row), corner(id.column + 1, id.row + 1)};
}

void TileLayer::paintContent(QPainter& painter) const
{
    const QRectF view(QPointF(), m_viewport.size);
    painter.setClipRect(view, Qt::IntersectClip);
    paintGrid(painter);

    // Smoothed edges would show as seams between the tiles.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const auto& [id, tile] : m_tiles) {
        const QRectF whole = screenRect(id);
        // Only the visible part is drawn, as a tile can be far larger than the view when zoomed in
        // past its level.
        const QRectF seen = whole & view;
        if (tile.image.isNull() || seen.isEmpty())
            continue;
        // Image pixels per screen pixel. A part of 256 drawn 512 wide gives 0.5, so 100 screen
        // pixels cut off on the left skip 50 in the image. One ratio serves both directions
        // because tiles are square.
        const double ratio = tile.part.width() / whole.width();
        const QPointF offset = (seen.topLeft() - whole.topLeft()) * ratio;
        painter.drawImage(seen, tile.image, QRectF(tile.part.topLeft() + offset, seen.size() * ratio));
    }
}

void TileLayer::paintGrid(QPainter& painter) const
{
    const QRectF view(QPointF(), m_viewport.size);
    painter.fillRect(view, QColor(gridGround));

    // The lines are fixed to the ground, so that panning is felt without tiles too.
    const QRectF exposed = view & painter.clipBoundingRect();
    // Past 64000 pixels to the right or down, the plain ground is all that is painted.
    if (!(std::max(exposed.right(), exposed.bottom()) <= maxGridLines * gridSpacing))
        return;
    const QPointF origin = m_viewport.toScreen({0, 0});
    // Finds a line near `from` that lies a whole number of spacings from the anchor. fmod() takes
    // the sign of its first argument, so the result may fall on either side of `from`: from 0, an
    // anchor of 150 gives 22 and one of -150 gives -22.
    const auto firstLine = [](double from, double anchor) { return from + std::fmod(anchor - from, gridSpacing); };
    painter.setPen(QPen(QColor(gridLine), 1));
    // Starting one spacing earlier leaves no gap at the left when the first line found lies inside
    // the view.
    for (double x = firstLine(exposed.left(), origin.x()) - gridSpacing; x <= exposed.right() + 1; x += gridSpacing)
        painter.drawLine(QLineF(x, exposed.top(), x, exposed.bottom()));
    for (double y = firstLine(exposed.top(), origin.y()) - gridSpacing; y <= exposed.bottom() + 1; y += gridSpacing)
        painter.drawLine(QLineF(exposed.left(), y, exposed.right(), y));
}

} // namespace maps
