/*
 * Runs the map widget against a local tile server and checks marker places, the view it reports,
 * its choice of base map and the snapshot shown in its stead. Each tile is one flat colour, so a
 * single pixel tells whether tiles, a marker or a snapshot lie there. showMap() builds the map
 * from the shared record and waits for its tiles; the map also writes to that record, and tests
 * read it back. Faults and record contents that should affect the first load have to be set before
 * showMap().
 */
#include "data/Json.h"
#include "maps/MapView.h"
#include "widgets/ServedWidgetTest.h"
#include "widgets/map/YxGeoMap.h"

namespace yorvex {
namespace {

using data::parseJson;
using data::Value;
using support::IsColor;
using support::IsNear;

constexpr QRgb tileColor = 0xFF336699;

class GeoMapTest : public ServedWidgetTest {
protected:
    void SetUp() override
    {
        server.setReply("tile", plainPng({256, 256}, tileColor));
        Configuration::current().mapStreets = "http://" + server.host() + "/tiles/1/{z}/{x}/{y}.png|18|Our own";
        Configuration::current().mapTerrain = "http://" + server.host() + "/tiles/2/{z}/{x}/{y}.png";
        Configuration::current().mapNight = "";
    }
    // The configuration is shared by the whole process; without the reset, later tests would
    // inherit the address of this test's server.
    void TearDown() override { Configuration::current() = {}; }

    /// Level 2 around (0, 0): the world is 1024 pixels wide.
    static Value worldCentre()
    {
        return Value::map({{"x", 0}, {"y", 0}, {"scale", maps::scaleOfLevel(2)}, {"view", 0}});
    }

    std::shared_ptr<YxGeoMap> showMap(const Value& centre = worldCentre())
    {
        auto map = runtime::make<YxGeoMap>();
        // The tests keep hold of this record to see what the map stores in it, such as "apidata",
        // or removes from it, such as "content".
        map->setData(record);
        if (centre)
            map->setMapCenter(centre);
        map->setSize(600, 400);
        holder->addChild(map)->setEditMode(false);
        awaitTiles(*map);
        return map;
    }

    // Tiles arrive over real HTTP, so advancing the test clock isn't enough and the wait has to
    // poll. The settle() before it lets a changed view take effect first, and the one after it
    // lets the arrived tiles be drawn.
    void awaitTiles(const YxGeoMap& map)
    {
        settle();
        EXPECT_TRUE(support::waitUntil([&] { return !map.map().tileLayer().isLoading(); }));
        settle();
    }

    Value record = Value::map();
};

TEST_F(GeoMapTest, MarkersLieAtTheirPixelsOverTheServedTiles)
{
    const auto map = showMap();
    map->setDataProvider(parseJson(R"([{"latitude": 1, "longitude": 1}])"));
    // This list replaces the one above, and its last three entries give no marker: a latitude of
    // "0", a latitude that is no number and a missing longitude. That leaves four.
    map->setDataProvider(parseJson(R"([
        {"latitude": "45", "longitude": "-90", "type": "square", "color": 16711680, "alpha": 1, "label": "West"},
        {"latitude": -30, "longitude": 45, "type": "star"},
        {"latitude": 10, "longitude": 0, "type": "reddot"},
        {"latitude": 90, "longitude": 0},
        {"latitude": "0", "longitude": 10}, {"latitude": "north", "longitude": 10}, {"latitude": 5}])"));
    settle();
    support::keepPicture(picture(), "map-markers");

    const auto& markers = map->map().markers();
    ASSERT_EQ(markers.size(), 4U);
    // The view's centre is at (300, 200) and 360 degrees span 1024 pixels, so longitude -90 lies
    // at 300 - 256 = 44. Latitudes follow the Mercator projection, where 45 degrees lies 143.64
    // pixels above the centre.
    EXPECT_THAT(markers[0]->position(), IsNear(QPointF(44, 56.36), 0.01));
    EXPECT_THAT(markers[1]->position(), IsNear(QPointF(428, 289.52), 0.01));
    // Mercator would put the pole infinitely far up, so latitude 90 is held at the world's upper
    // edge, half of 1024 above the centre.
    EXPECT_THAT(markers[3]->position(), IsNear(QPointF(300, 200 - 512), 0.01));
    EXPECT_THAT(pixelAt({44 + 9, 56 + 9}), IsColor(0xFFFF0000));
    EXPECT_THAT(pixelAt({44 + 14, 56}), IsColor(tileColor));
    EXPECT_THAT(pixelAt({428, 289}), IsColor(tileColor)) << "a simple marker has no fill unless it is given an alpha";
    EXPECT_THAT(pixelAt({300, 173}), IsColor(0xFFE03131, 20));

    stage->pointer().move(holder->localToGlobal({44, 56}));
    EXPECT_EQ(stage->currentToolTip(), "West");

    QStringList paths;
    for (const auto& request : server.requests()) {
        paths << request.path;
        EXPECT_TRUE(request.fields.isEmpty());
    }
    // The view covers world pixels 212 to 812 across and 312 to 712 down. With tiles of 256 that
    // is columns 0 to 3 and rows 1 to 2: eight requests, none of them repeated.
    EXPECT_EQ(paths.size(), 8);
    EXPECT_THAT(paths, testing::IsSupersetOf({"/tiles/1/2/0/1.png", "/tiles/1/2/3/2.png"}));
}

TEST_F(GeoMapTest, WithoutTilesOrCentreItShowsTheDefaultViewOnAGrid)
{
    server.setFault(demo::DemoServer::Fault::ServerError);
    const auto map = showMap({});
    const Value expected = parseJson(R"({"x": -49.84, "y": -28.3, "scale": 9234300, "view": 0})");
    EXPECT_EQ(record["apidata"], expected);
    EXPECT_EQ(map->getMapCenter(), expected);
    EXPECT_EQ(map->pointToMap({300, 200}), parseJson(R"({"x": "-49.840000", "y": "-28.300000"})"));
    EXPECT_THAT(map->mapToPoint(-49.84, -28.3), IsNear(QPointF(300, 200)));
    EXPECT_FALSE(map->map().tileLayer().hasTiles());

    // Each of these fields is unusable by itself, a word, a negative scale and an unknown view,
    // and each leaves the present setting alone.
    map->setMapCenter(parseJson(R"({"x": "east", "scale": -1, "view": 99})"));
    EXPECT_EQ(map->getMapCenter(), expected);

    server.setFault(demo::DemoServer::Fault::None);
    // Failed tiles are asked for again only after this delay, so the fault has to be lifted before
    // the clock moves on.
    clock.advance(maps::TileLayer::retryAfter);
    awaitTiles(*map);
    EXPECT_THAT(pixelAt({300, 200}), IsColor(tileColor));
}

TEST_F(GeoMapTest, PanZoomAndBaseMapAreReported)
{
    const auto map = showMap();
    int changes = 0;
    map->addEventListener(YxGeoMap::DATA_CHANGE, stage.get(), [&] { ++changes; });

    // A drag of 128 pixels to the left moves the centre east by 128 / 1024 * 360 = 45 degrees.
    drag(holder->localToGlobal({300, 200}), holder->localToGlobal({172, 200}));
    EXPECT_GT(changes, 0);
    EXPECT_EQ(map->informationText(), "x: 45 y: 0 scale: 147914677.73");

    const Value underPointer = map->pointToMap({100, 300});
    stage->pointer().wheel(holder->localToGlobal({100, 300}), 1);
    // Zooming keeps the place under the pointer fixed, not the centre of the map.
    EXPECT_EQ(map->pointToMap({100, 300}), underPointer);
    EXPECT_EQ(map->map().viewport().scale, maps::scaleOfLevel(3));

    Value centre = worldCentre();
    centre.set("view", 1);
    map->setMapCenter(centre);
    awaitTiles(*map);
    EXPECT_TRUE(server.requests().back().path.startsWith("/tiles/2/2/"));
    tap({570, 16});
    EXPECT_EQ(map->getMapCenter()["view"], Value(4));
}

TEST_F(GeoMapTest, AServersOwnTilePathCannotLeadElsewhere)
{
    const auto map = showMap();
    map->setProperty("tilePath", "/own/{layer}/{z}/{x}/{y}.png");
    EXPECT_EQ(map->map().baseMap().urlOf({3, 1, 2}).toString(), "http://" + server.host() + "/own/1/3/1/2.png");
    // Put straight after the host, a path that begins with "@" would make the host a user name and
    // example.org the server, so the base map is left without an address.
    map->setProperty("tilePath", "@example.org/{z}/{x}/{y}.png");
    EXPECT_EQ(map->map().baseMap().address, "");
}

TEST_F(GeoMapTest, ASnapshotStandsInUntilEditingDropsIt)
{
    record.set("content", Value::bytes(plainPng({60, 40}, 0xFF00FF00)));
    const auto map = showMap();
    ASSERT_TRUE(support::waitUntil([&] { return map->showsSnapshot(); }));
    settle();
    EXPECT_THAT(pixelAt({300, 100}), IsColor(0xFF00FF00));

    // Editing clears the stored picture from the record as well, so the live map has to load its
    // tiles before its bitmap can be compared.
    map->setEditMode(true);
    awaitTiles(*map);
    EXPECT_TRUE(record["content"].isNull());
    EXPECT_THAT(map->getBitmap().pixel(300, 100), IsColor(tileColor));
    drag(holder->localToGlobal({300, 100}), holder->localToGlobal({100, 100}));
    EXPECT_EQ(map->getMapCenter()["x"], Value(0)) << "while editing, a drag belongs to the symbol";
}

TEST_F(GeoMapTest, ASmallMapKeepsEveryBaseMapInReach)
{
    const auto map = showMap();
    map->setSize(150, 120);
    settle();
    // At 150 pixels wide the outermost choices lie close to the two edges: the right one selects
    // view 4 and the left one view 0.
    tap({138, 10});
    EXPECT_EQ(map->getMapCenter()["view"], Value(4));
    tap({12, 10});
    EXPECT_EQ(map->getMapCenter()["view"], Value(0));
}

} // namespace
} // namespace yorvex
