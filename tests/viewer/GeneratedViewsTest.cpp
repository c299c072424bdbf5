/*
 * Checks the views that are built from records instead of a saved drawing: service catalogues,
 * containers, host groups and the grid that arranges them. The fixture opens an ordinary dashboard
 * first, and the loaders then put a generated view in that same tab. After a load, a test advances
 * the clock or waits for the statuses before it measures positions or counts status-coloured
 * pixels. The last test skips the loaders and runs the grid on a sketched drawing of its own.
 */
#include "viewer/ViewerTest.h"

#include "data/Json.h"
#include "diagram/proxies/MVRProxy.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"
#include "viewer/StatusColors.h"
#include "viewer/generated/GeneratedViews.h"
#include "viewer/generated/MatrixLayout.h"
#include "widgets/proxies/YxLinkProxy.h"
#include "widgets/proxies/YxObjectProxy.h"

#include <set>

namespace yorvex {
namespace {

using data::parseJson;
using data::Value;
using demo::Sketch;
using dravlo::diagram::DiagramSprite;
using support::IsNear;

class GeneratedViews : public ViewerTest {
protected:
    // Opened before each test body, so a loader called with this tab has an earlier drawing to
    // replace. The first test relies on it when it expects "before" to be no longer found.
    DashboardTab& tab = open(Sketch("before").add("a", "Server", {0, 0, 50, 50}, Sketch::host("9")));
};

TEST_F(GeneratedViews, ADeepCatalogueOpensInLayersAndTinted)
{
    Value levels = Value::list();
    for (int level = 0; level < 7; ++level) {
        Value services = Value::list();
        // With eight services a level, index % 3 gives three of state 0, three of state 1 and two
        // of state 2. Over seven levels that makes 21, 21 and 14 symbols, enough for each of the
        // three colours counted at the end.
        for (int index = 0; index < 8; ++index) {
            services.append(Value::map({{"host_id", level},
                                        {"service_id", index},
                                        {"host_name", QString("host%1").arg(level)},
                                        {"service_description", "HTTP"},
                                        {"status", Value::map({{"current_state", QString::number(index % 3)}})}}));
        }
        levels.append(services);
    }
    application->setSize({2048, 1536});

    loadServiceCatalog(tab, Value::map({{"id", 3}, {"name", "Shop"}, {"levels", levels}}));
    clock.advance(1500);

    EXPECT_EQ(application->chrome()->dashboardname(), "Service catalogue (Shop)");
    EXPECT_FALSE(application->setCurrentDashboard("before"));
    // Each service is linked to every service of the next level: six gaps between seven levels,
    // with 8 * 8 links each, give 384.
    EXPECT_EQ(tab.view().getLinks().size(), 6 * 8 * 8);
    EXPECT_DOUBLE_EQ(tab.viewport().scale(), 0.8 * 0.8);

    // The map sorts by caption, and the host numbers have one digit, so walking it goes from level
    // 0 to level 6. Centres are rounded before they enter the set, or tiny floating-point
    // differences would count as separate rows.
    std::map<QString, std::set<double>> rowsOfLevel;
    const std::vector<DiagramSprite*> symbols = tab.view().getSprites();
    ASSERT_EQ(symbols.size(), 56);
    for (const DiagramSprite* symbol : symbols) {
        rowsOfLevel[symbol->annotation()->text()].insert(std::round(symbol->innerycenter()));
        EXPECT_TRUE(QRectF({0, 0}, tab.view().size()).contains(symbol->innerbox()));
        for (const DiagramSprite* other : symbols)
            EXPECT_TRUE(other == symbol || !other->innerbox().intersects(symbol->innerbox()));
    }
    double above = 0;
    for (const auto& [caption, rows] : rowsOfLevel) {
        EXPECT_EQ(rows.size(), 1);
        // The exchange hands back the previous level's row while storing this one, so each level
        // must lie strictly below the one before it.
        EXPECT_GT(*rows.begin(), std::exchange(above, *rows.begin()));
    }

    const QImage shown = picture(tab);
    support::keepPicture(shown, "catalogue");
    for (const QRgb color : {okColor, warningColor, criticalColor})
        EXPECT_GT(countTinted(shown, color), 8000);
}

TEST_F(GeneratedViews, CatalogueNodesAndServicesAreRefreshed)
{
    loadServiceCatalog(tab, parseJson(R"({"levels": [[{"scat_id": 4, "status": "2"}],
        [{"host_id": 1, "service_id": 2, "status": {"display_status": "0"}}]]})"));
    clock.advance(1500);
    EXPECT_GT(countTinted(picture(tab), criticalColor), 200);

    // A catalogue node is addressed by its own id, a service by host and service id joined with
    // "!". The node starts critical from the record, so its colour can vanish only if the refresh
    // reaches it.
    server.data().setStatus(YxFlexLib::SERVICECATALOG, "4", YxFlexLib::OK);
    server.data().setStatus(YxFlexLib::SERVICE, "1!2", YxFlexLib::WARNING);
    refresh();
    EXPECT_EQ(countTinted(picture(tab), criticalColor), 0);
    EXPECT_GT(countTinted(picture(tab), warningColor), 200);
}

TEST_F(GeneratedViews, AnotherViewInTheTabLeavesNothingOfTheFirst)
{
    const Value catalogue = parseJson(R"({"levels": [[{"scat_id": 4, "status": "2"}, {"scat_id": 5, "status": "0"}],
        [{"host_id": 1, "service_id": 2}, {"host_id": 1, "service_id": 3}, {"host_id": 2, "service_id": 2}]]})");
    // Both registries are static and outlive a single view, so records left behind by a replaced
    // view would show up in these counts.
    const auto records = [] {
        return std::pair(YxObjectProxy::_objects->records().size(), YxLinkProxy::_links->records().size());
    };
    loadServiceCatalog(tab, catalogue);
    clock.advance(1500);
    const auto drawn = std::pair(tab.view().getSprites().size(), tab.view().getLinks().size());
    ASSERT_EQ(drawn, std::pair(std::size_t{5}, std::size_t{6}));
    const auto kept = records();
    EXPECT_EQ(kept.first, drawn.first);

    std::vector<runtime::Weak<runtime::DisplayObject>> nodes;
    // The lambda takes itself as an argument in order to recurse. Only weak handles are stored,
    // since owning ones would keep the old nodes alive and defeat the check after the second load.
    const auto keep = [&nodes](const auto& keepNode, runtime::DisplayObject& node) -> void {
        nodes.emplace_back(&node);
        for (const auto& child : node.children())
            keepNode(keepNode, *child);
    };
    for (auto* symbol : tab.view().getSprites())
        keep(keep, *symbol);
    for (auto* link : tab.view().getLinks())
        keep(keep, *link);
    const runtime::Weak<dravlo::diagram::MVRProxy> proxy = &tab.proxy();

    loadServiceCatalog(tab, catalogue);
    clock.advance(1500);
    // The same catalogue is loaded twice, so equal counts mean that the first view's records went
    // away as the second's were added.
    EXPECT_EQ(records(), kept);
    EXPECT_TRUE(std::none_of(nodes.begin(), nodes.end(), [](const auto& node) { return bool(node); }));
    EXPECT_FALSE(proxy) << "with its listeners on the view";
    EXPECT_GT(countTinted(picture(tab), criticalColor), 200);

    application->removeDashboard();
    EXPECT_EQ(records(), std::pair(std::size_t{0}, std::size_t{0}));
}

TEST_F(GeneratedViews, ContainersAreFilteredAndArrangedByCaption)
{
    server.data().setStatus(YxFlexLib::SERVICECATALOG, "1", YxFlexLib::CRITICAL);
    server.data().setStatus(YxFlexLib::SERVICECATALOG, "2", YxFlexLib::OK);

    // Two of the four survive the filter for type 1: "Sales" matches it and "Mail" names no type.
    // "Other" has type 2, and "Stateless" has no current_state.
    loadContainer(tab, parseJson(R"([{"oid": 1, "name": "Sales", "current_state": "0", "type": 1},
        {"oid": 2, "name": "Mail", "current_state": "0"}, {"oid": 3, "name": "Other", "current_state": "0", "type": 2},
        {"oid": 4, "name": "Stateless"}])"),
                  YxFlexLib::SERVICECATALOG, 1);
    awaitStatuses();
    clock.advance(2000);
    application->setScale(1);

    EXPECT_EQ(tab.records().size(), 2);
    support::keepPicture(picture(tab), "containers");
    // Mail comes before Sales by caption although it is second in the list, so green is expected
    // on the left and red on the right. Red also shows that the server's status replaces the "0"
    // in the Sales record.
    EXPECT_GT(countTinted(picture(tab), okColor, {66, 48, 100, 100}), 5000);
    EXPECT_GT(countTinted(picture(tab), criticalColor, {232, 48, 100, 100}), 5000);

    // A reply of false instead of a list must still end the pop-up, and it leaves an empty
    // drawing.
    application->loadLoadingPopUp();
    loadContainer(tab, false, YxFlexLib::HOSTGROUP);
    EXPECT_FALSE(application->chrome()->loading());
    EXPECT_TRUE(tab.getDiagramObjects().empty());
}

TEST_F(GeneratedViews, AHostGroupBecomesARowOfLivePicturesByName)
{
    server.data().setStatus(YxFlexLib::HOST, "1", YxFlexLib::WARNING);
    server.data().setStatus(YxFlexLib::HOST, "2", YxFlexLib::OK);

    // The children arrive in reverse order of name: "cache" (host 1, warning) has to end up left
    // of "www" (host 2, OK).
    loadHostGroup(tab, parseJson(R"([{"alias": "Web", "children": [
        {"host_id": "2", "host_name": "www", "current_state": "2"}, {"host_id": "1", "host_name": "cache"}]}])"));
    awaitStatuses();
    application->setScale(1);

    EXPECT_EQ(tab.label(), "Host groups (Web)");
    EXPECT_GT(countTinted(picture(tab), warningColor, {50, 48, 50, 50}), 1200);
    EXPECT_GT(countTinted(picture(tab), okColor, {150, 48, 50, 50}), 1200);
}

TEST_F(GeneratedViews, TheGridWrapsPutsUncaptionedLastAndGrowsTheDrawing)
{
    Sketch sketch("many", {2560, 1536});
    sketch.add("plain", "Rectangle", {0, 0, 100, 100});
    // Added from 249 down to 100, so the order of insertion cannot pass for the order of captions.
    for (int index = 149; index >= 0; --index) {
        const QString id = QString::number(100 + index);
        sketch.add(id, "Rectangle", {0, 0, 100, 100}).caption(id, id);
    }
    DashboardTab& many = open(sketch);

    matrixLayoutArrange(many);

    // Columns are 166 apart and rows 172. "114" is the fifteenth caption, at 66 + 14 * 166 = 2390;
    // one more column would pass the width of 2560, so "115" wraps to 48 + 172 = 220. The 150
    // captions fill ten rows, which puts "plain" at 48 + 10 * 172 = 1768 and makes the drawing
    // grow beyond its 1536.
    EXPECT_THAT(many.element("114")->innerbox().topLeft(), IsNear(QPointF(2390, 48)));
    EXPECT_THAT(many.element("115")->innerbox().topLeft(), IsNear(QPointF(66, 220)));
    EXPECT_THAT(many.element("plain")->innerbox().topLeft(), IsNear(QPointF(66, 1768)));
    EXPECT_EQ(many.view().size(), QSizeF(2560, 1918));
    EXPECT_GT(support::countPixels(picture(many).copy(0, 705, 200, 40), 0xFF5B6671, 12), 500);
}

} // namespace
} // namespace yorvex
