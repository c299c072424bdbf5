#pragma once

#include "maps/TileCache.h"
#include "maps/TileSource.h"
#include "maps/WebMercator.h"
#include "runtime/Timer.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/net/Request.h"

#include <map>

namespace maps {

/// The base map of a `MapView`. It fetches the tiles in view, without any credentials; until one has come a coarser
/// one stands in, and where there is none a plain grid shows. A failure is silent, and is tried again after a while.
class TileLayer final : public runtime::DisplayObject {
public:
    static constexpr double retryAfter = 60'000;

    explicit TileLayer(std::shared_ptr<TileCache> cache) : m_cache(std::move(cache)) {}

    void show(const TileSource& source, const Viewport& viewport);

    /// Whether any tile in view is still on its way.
    bool isLoading() const;
    /// Whether anything of the service is to be seen. `Event::CHANGE` tells of each tile that arrives.
    bool hasTiles() const;

protected:
    runtime::Bounds contentBounds() const override { return QRectF(QPointF(), m_viewport.size); }
    void paintContent(QPainter& painter) const override;

private:
    struct Tile {
        QImage image;
        /// The part of the image that covers the tile: all of it, unless it is a stand-in.
        QRectF part;
        bool isOwnImage = false;
        runtime::Request request;
    };

    std::vector<TileId> tilesInView() const;
    QRectF screenRect(TileId id) const;
    void fetch(TileId id, Tile& tile);
    void findStandIn(TileId id, Tile& tile) const;
    void receive(TileId id, const QByteArray& bytes);
    void retry();
    void paintGrid(QPainter& painter) const;

    std::shared_ptr<TileCache> m_cache;
    TileSource m_source;
    Viewport m_viewport;
    std::map<TileId, Tile> m_tiles;
    runtime::Timer m_retryTimer;
};

} // namespace maps
