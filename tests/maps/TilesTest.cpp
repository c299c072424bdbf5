/*
 * Tests the web map tiles: the projection between degrees and map units, the cache that keeps
 * tiles on disk, and the layer that paints them. The layer tests fetch from a DemoServer started
 * by the fixture, and must wait for loading to end before they compare pictures.
 */
#include "demo/DemoServer.h"
#include "demo/DemoTiles.h"
#include "maps/TileLayer.h"
#include "runtime/display/Renderer.h"
#include "support/StageTest.h"

#include <QDirIterator>
#include <QTemporaryDir>

namespace maps {
namespace {

using support::IsNear;
using yorvex::demo::DemoServer;
using yorvex::demo::demoTile;

TEST(WebMercatorTest, AgreesWithKnownPoints)
{
    const QPointF greenwich(0, 6710219.083);
    EXPECT_THAT(geographicToWebMercator({0, 51.5}), IsNear(greenwich, 0.01));
    EXPECT_THAT(webMercatorToGeographic(greenwich), IsNear(QPointF(0, 51.5)));
    // The projection has no finite value at a pole, so latitude -90 is expected at the edge of the
    // square world.
    EXPECT_THAT(geographicToWebMercator({-180, -90}), IsNear(QPointF(-worldRadius, -worldRadius), 0.01));
}

TEST(TileCacheTest, TheDiskStoreOutlastsTheCacheAndStaysWithinItsLimit)
{
    const QTemporaryDir folder;
    const QByteArray tile = *demoTile(2, 6, 26, 26);
    const qint64 limit = tile.size() * 5;
    const auto url = [](int number) { return QUrl(QString("http://tiles.invalid/%1.png").arg(number)); };
    {
        // The block ends this cache, so the later one can know the tiles from the folder alone.
        TileCache cache(folder.path(), limit);
        EXPECT_TRUE(cache.insert(url(-1), "<html>Too many requests</html>").isNull());
        for (int number = 0; number < 20; ++number)
            cache.insert(url(number), tile);
    }

    qint64 stored = 0;
    for (QDirIterator files(folder.path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
        stored += files.nextFileInfo().size();
    EXPECT_LE(stored, limit + 2 * tile.size());

    TileCache later(folder.path(), limit);
    EXPECT_EQ(later.find(url(19)).size(), QSize(256, 256));
    EXPECT_TRUE(later.find(url(-1)).isNull());
}

class TileLayerTest : public support::StageTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen());
        source = {"http://" + server.host() + "/tiles/2/{z}/{x}/{y}.png"};
    }

    /// The four tiles of level 6 that meet in the corner (27, 26), pixel for pixel.
    static Viewport islands(double level = 6)
    {
        // Level 6 has 64 tiles across, each worldRadius / 32 wide, so (-5, 6) is the tile corner
        // 32 - 5 = 27, 32 - 6 = 26.
        return {QPointF(-5, 6) * (worldRadius / 32), scaleOfLevel(level), {500, 500}};
    }
    QImage painted() const { return runtime::snapshot(*layer, {500, 500}); }
    void awaitTiles()
    {
        ASSERT_TRUE(support::waitUntil([&] { return !layer->isLoading(); }));
    }

    DemoServer server;
    TileSource source;
    std::shared_ptr<TileLayer> layer = runtime::make<TileLayer>(std::make_shared<TileCache>(QString()));
};

TEST_F(TileLayerTest, TilesLieInTheirPlacesAndCoarseOnesStandIn)
{
    layer->show(source, islands());
    awaitTiles();
    // Tile (26, 26) fills the lower left quarter of the view, which shows the right 250 of its 256
    // columns, from the top row down.
    const QImage expected = QImage::fromData(*demoTile(2, 6, 26, 26)).copy(6, 0, 250, 250);
    const QImage before = painted();
    EXPECT_EQ(support::countDifferences(before.copy(0, 250, 250, 250), expected, 8), 0);

    server.setFault(DemoServer::Fault::ServerError);
    layer->show(source, islands(7));
    awaitTiles();
    // Level 7 cannot be fetched now, so the middle 250 pixels of level 6, doubled, are what should
    // stand in.
    const QImage enlarged = before.copy(125, 125, 250, 250).scaled(500, 500, {}, Qt::SmoothTransformation);
    EXPECT_LT(support::countDifferences(painted(), enlarged, 24), 2500);

    server.clearRequests();
    layer->show(source, islands());
    EXPECT_FALSE(layer->isLoading());
    EXPECT_EQ(painted(), before);
}

} // namespace
} // namespace maps
