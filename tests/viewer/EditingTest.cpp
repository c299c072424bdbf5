/*
 * Runs the editor's operations on open dashboards: saving pictures, making thumbnails, toggling a
 * chart's legend, listing the palette, applying settings, resizing and laying out. Most of them
 * are free functions that take the tab, after which the tests compare its records, its scene or
 * the rendered pixels. Whatever moves over time is driven by the test clock, whereas the server's
 * dashboard list is awaited by polling.
 */
#include "viewer/ViewerTest.h"

#include "components/controls/CheckBox.h"
#include "components/controls/ComboBox.h"
#include "data/Json.h"
#include "diagram/view/DiagramSprite.h"
#include "diagram/view/DiagramView.h"
#include "viewer/StatusColors.h"
#include "viewer/editing/EditorOperations.h"
#include "viewer/editing/Palette.h"
#include "viewer/export/ImageExport.h"
#include "widgets/GradientCanvas.h"

#include <QSignalSpy>
#include <QTemporaryDir>

namespace yorvex {
namespace {

using data::parseJson;
using data::Value;
using demo::Sketch;
using support::IsColor;

class Editing : public ViewerTest {
protected:
    // The status is stored before the dashboard opens, so the host is already drawn in its status
    // colour when a test begins.
    DashboardTab& openHost()
    {
        server.data().setStatus(YxFlexLib::HOST, "1", YxFlexLib::OK);
        return open(Sketch("one").add("a", "Server", {100, 100, 88, 128}, Sketch::host("1")).caption("a", "Mail"));
    }
};

TEST_F(Editing, ASavedPictureEqualsTheScreen)
{
    DashboardTab& tab = openHost();
    QSignalSpy dialogs(application->fileSaver(), &FileSaver::dialogRequested);
    const QTemporaryDir folder;

    // Without further arguments this asks for a file dialog; the file is written once saveAs()
    // receives the chosen address.
    exportImage(tab);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0][0].toUrl().fileName(), "capture.png");
    application->fileSaver()->saveAs(QUrl::fromLocalFile(folder.filePath("a.png")));
    // No pixel may differ, so the saved file includes the status colours just as the screen shows
    // them.
    EXPECT_EQ(support::countDifferences(QImage(folder.filePath("a.png")), picture(tab)), 0);

    exportImage(tab);
    // The folder does not exist, so writing fails, which has to lead to exactly one alert.
    application->fileSaver()->saveAs(QUrl::fromLocalFile(folder.filePath("no/such/folder.png")));
    EXPECT_EQ(takeAlerts().size(), 1);
}

TEST_F(Editing, AThumbnailIsCleanUnlessAskedOtherwise)
{
    DashboardTab& tab = openHost();
    // With false as the last argument the thumbnail keeps the status tint; left out, as below, the
    // tint is gone.
    EXPECT_GT(countTinted(exportImage(tab, true, false), okColor), 500);

    const QImage clean = QImage::fromData(bitmapToByteArray(exportImage(tab, true)), "png");
    // 300 by 225 keeps the 4:3 shape of the 1024 by 768 canvas.
    EXPECT_EQ(clean.size(), QSize(300, 225));
    EXPECT_LT(countTinted(clean, okColor), 20);
}

TEST(Raster, FitsAndCentresWhatIsDrawn)
{
    const auto shape = runtime::make<runtime::Shape>();
    // A fill with alpha 0 leaves no visible pixel, so the raster is null although the shape has a
    // size.
    shape->graphics().beginFill(0, 0);
    shape->graphics().drawRect(0, 0, 2800, 2000);
    EXPECT_TRUE(raster(*shape).isNull());

    shape->graphics().beginFill(0xFF0000);
    shape->graphics().drawRect(200, 300, 2560, 1536);
    // Just the red area counts, not the transparent one around it. Fitting 2560 by 1536 into 1024
    // by 384 allows factors of 0.4 and 0.25; the smaller gives 640 by 384. Centring leaves (1024 -
    // 640) / 2 = 192 empty columns, hence the change of colour between x = 191 and x = 192.
    const QImage thumbnail = raster(*shape, {1024, 384});
    EXPECT_EQ(support::countPixels(thumbnail, 0xFFFF0000), 640 * 384);
    EXPECT_THAT(thumbnail.pixel(191, 0), IsColor(0));
    EXPECT_THAT(thumbnail.pixel(192, 0), IsColor(0xFFFF0000));

    // One pixel at the top right stretches the drawn area to 2601 by 1836, for which raster()
    // without a target size returns a null image.
    shape->graphics().drawRect(2800, 0, 1, 1);
    EXPECT_TRUE(raster(*shape).isNull());
    // 49.5 is rounded up to the next whole percent.
    EXPECT_EQ(alphaToPercent(0.495), "50 %");
}

TEST_F(Editing, TheVisibleRectangleEndsAtThePadding)
{
    const auto container = runtime::make<components::UIComponent>();
    container->setSize(100, 100);
    container->setStyle("paddingRight", 10);
    const auto child = container->addChild(runtime::make<runtime::Shape>());
    child->graphics().beginFill(0);
    child->graphics().drawRect(60, 0, 50, 20);

    // The padding moves the visible edge from 100 to 90, so of the child's span from 60 to 110 a
    // width of 30 remains. Moved by 30, the child begins exactly at 90 and nothing is left, which
    // is nullopt and not an empty rectangle.
    EXPECT_EQ(getVisibleRectangle(*container, *child), QRectF(60, 0, 30, 20));
    child->setX(30);
    EXPECT_EQ(getVisibleRectangle(*container, *child), std::nullopt);
}

TEST_F(Editing, ALegendComesBindsItselfAndGoes)
{
    DashboardTab& tab =
        open(Sketch("chart").add("c", "base", {50, 60, 400, 300}, Sketch::widget("org.yorvex.charts.YxLineChart")));
    auto& holder = dynamic_cast<dravlo::diagram::DiagramSprite&>(*tab.element("c"));

    toggleChartLegend(tab, holder, true);
    clock.advance(2000);
    // Asking again for a legend that is there must not add a second one: chart and legend make two
    // sprites.
    toggleChartLegend(tab, holder, true);
    ASSERT_EQ(tab.view().getSprites().size(), 2);
    // The chart's record holds the legend's id, which is how the legend is found again; removing
    // the legend must also remove this key.
    const auto* legend = tab.element(tab.records()["c"]["legendoid"].toString());
    ASSERT_TRUE(legend);
    EXPECT_THAT(legend->innerbox(), support::IsNear(QRectF(252, 62, 122, 122)));

    toggleChartLegend(tab, holder, false);
    EXPECT_EQ(tab.view().getSprites().size(), 1);
    EXPECT_FALSE(tab.records()["c"].has("legendoid"));
}

TEST_F(Editing, ThePaletteEndsAtTheHolders)
{
    const std::vector<PaletteItem> items = dataProviderSVGAssetLibraryGroupTile("Basic");
    ASSERT_FALSE(items.empty());
    // An icon is either a rendered image, as for the library's symbols, or the name of a bundled
    // asset, as for the holders at the end; std::get throws on the wrong kind.
    EXPECT_EQ(std::get<QImage>(items.front().icon).width(), 32);
    EXPECT_EQ(items.back().oid, "Picture");
    EXPECT_FALSE(QImage(":/assets/viewer/" + std::get<QString>(items.back().icon)).isNull());
}

TEST_F(Editing, SettingsControlsAndTheRecordFollowEachOther)
{
    DashboardTab& tab = openHost();
    const auto timer = runtime::make<components::ComboBox>();
    timer->setName("timerSelectDefault");
    timer->setDataProvider(parseJson(R"([{"value": 1, "data": "a"}, {"value": 2}, {"value": 3}, {"value": 4}])"));
    const auto scale = runtime::make<components::CheckBox>();
    scale->setName("useAutoScaleDefault");

    // With false the record is applied to the control, with true the control is written to the
    // record. No timer has been stored yet, so the fourth entry is chosen as the default.
    handleDashboardModify(tab, *timer, false);
    EXPECT_EQ(timer->selectedIndex(), 3);
    timer->setSelectedIndex(0);
    handleDashboardModify(tab, *timer, true);
    timer->setSelectedIndex(2);
    handleDashboardModify(tab, *timer, false);
    // Entry 0 was stored, so it replaces index 2. Its "data" is preferred to its "value", giving
    // "a" and not 1.
    EXPECT_EQ(getInterfaceValue(*timer), Value("a"));

    scale->setSelected(true);
    handleDashboardModify(tab, *scale, true);
    EXPECT_EQ(tab.dashboarddata()["scale"], Value(true));
    EXPECT_EQ(EditorChoices().objectTypesArray[5], parseJson(R"({"label": "Filter", "value": 15})"));
}

TEST_F(Editing, ResizingStretchingAndLayingOut)
{
    Sketch sketch("heap");
    // Both symbols start in the same place, so they can end up apart only if the layout moves
    // them.
    sketch.add("a", "Server", {9, 9, 50, 50}).add("b", "Server", {9, 9, 50, 50}).link("ab", "a", "b");
    DashboardTab& tab = open(sketch);

    handleDiagramResize(tab, "width", 2048);
    tab.viewport().canvasResizeScale();
    pan_clickHandler(tab, "left");
    // A width of 2048 is twice the visible 1024, so x is scaled by 0.5 while y stays at 1; panning
    // left then shifts by -10.
    EXPECT_EQ(tab.canvas().matrix(), QTransform(0.5, 0, 0, 1, -10, 0));

    // 42 stands for a layout that need not exist; the call must not keep the next one from
    // working.
    handleExportLayout(tab, 42);
    handleExportLayout(tab, 1);
    clock.advance(1500);
    EXPECT_FALSE(tab.element("a")->innerbox().intersects(tab.element("b")->innerbox()));
}

TEST_F(Editing, TheDashboardListIsReadable)
{
    // The reply is keyed by dashboard id. The first name carries character references that have to
    // be decoded, the second a bare "<" that must survive the decoding.
    server.setReply("getdashboardinitial",
                    R"({"5": {"name": "R&amp;D &#233;", "uid": "u", "allmayview": 1}, "6": {"name": "a < b"}})");
    DashboardList& list = application->dashboardList();
    list.getDashboards();
    ASSERT_TRUE(support::waitUntil([&] { return list.entries().size() == 2; }));

    EXPECT_EQ(list.entries()[0]["label"], Value("R&D é"));
    EXPECT_EQ(list.entries()[0]["value"], Value("5"));
    EXPECT_EQ(list.entries()[0]["info"][3].first(), Value("Yes"));
    EXPECT_EQ(list.entries()[1]["label"], Value("a < b"));
    EXPECT_FALSE(QImage(":/assets/viewer/" + list.entries()[1]["img"].toString()).isNull());
}

} // namespace
} // namespace yorvex
