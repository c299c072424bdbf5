/*
 * Follows element records from a dashboard to what appears on the canvas: widgets, pictures,
 * backgrounds, captions, symbols and links. Tests put resources and statuses on the demo server,
 * open a sketched dashboard and then look at the tab's records, its elements and single pixels.
 * Pictures can arrive after the dashboard is shown, so tests wait for them by polling, while
 * animation and frames advance with the test clock. Symbols and links drawn by hand are also
 * checked in the shared collections of YxObjectProxy and YxLinkProxy.
 */
#include "viewer/ViewerTest.h"

#include "data/Json.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"
#include "runtime/display/Stage.h"
#include "viewer/StatusColors.h"
#include "viewer/elements/ElementBuilder.h"
#include "viewer/elements/ElementRecord.h"
#include "viewer/elements/PictureElement.h"
#include "viewer/loading/BackgroundLoader.h"
#include "viewer/loading/PictureSources.h"
#include "widgets/YxBackgroundViewer.h"
#include "widgets/YxButton.h"
#include "widgets/proxies/YxLinkProxy.h"
#include "widgets/proxies/YxObjectProxy.h"

#include <QBuffer>
#include <QTemporaryFile>

namespace yorvex {
namespace {

using data::parseJson;
using data::Value;
using demo::Sketch;
using namespace dravlo::diagram;
using support::IsColor;
using support::IsNear;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr QRect box(100, 100, 200, 100);
const QString pictureAlert = "Alert: A picture could not be loaded.";

// At 8 by 4 the picture has the same 2:1 shape as `box`, so scaled up it covers the box completely
// and its colour can be counted pixel by pixel.
QByteArray png(QRgb color)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(color);
    QBuffer buffer;
    image.save(&buffer, "png");
    return buffer.data();
}

// Without an address the picture can be found by its id alone. The label matters too: its ending
// decides whether a GIF is animated.
Value pictureRecord(const Value& oid, const Value& address = {})
{
    return Value::map({{"type", "image"}, {"oid", oid}, {"value", address}, {"label", "logo.png"}});
}

class Elements : public ViewerTest {
protected:
    DashboardTab& openWith(const Value& record, const Value& background = Value::map())
    {
        // The sketch is turned into a dashboard first, because the background is set on the
        // finished dashboard.
        demo::Dashboard dashboard = Sketch("one").add("a", "base", box, record).dashboard();
        dashboard.background = background;
        // AMF3 has a type for byte arrays, which AMF0 lacks, and some records here carry a
        // picture's bytes in "content".
        dashboard.useAmf3 = true;
        return open(dashboard);
    }

    static PictureElement& awaitPicture(const DashboardTab& tab)
    {
        // Throws because a reference has to be returned: the test then fails here instead of going
        // on with a null pointer.
        if (!support::waitUntil([&] { return widget<PictureElement>(tab, "a"); }))
            throw std::runtime_error("No picture came");
        return *widget<PictureElement>(tab, "a");
    }

    static QStringList awaitAlerts()
    {
        QStringList alerts;
        // The assignment inside the condition is intended: takeAlerts() is called anew in each
        // poll, so the batch that ends the wait has to be kept for the caller.
        EXPECT_TRUE(support::waitUntil([&] { return !(alerts = takeAlerts()).isEmpty(); }));
        return alerts;
    }
};

TEST(ElementRecord, OlderNamesAreRead)
{
    // The conversion changes the record in place. A missing "oid" is derived from the value, as in
    // the second row, but a missing "value" is not added, as in the last. "htmlText" is kept and
    // copied to "macro". For "a.b.charts.BarChart" the foreign package is replaced and the class
    // gains its prefix, while the value stays "BarChart".
    const struct {
        const char* stored;
        const char* converted;
    } cases[] = {
        {R"({"value": "TextArea", "properties": {"htmlText": "aGk="}})",
         R"({"value": "YxTextArea", "oid": "org.yorvex.YxTextArea", "properties": {"htmlText": "aGk=", "macro": "aGk="}})"},
        {R"({"value": "TextArea"})", R"({"value": "YxTextArea", "oid": "org.yorvex.YxTextArea"})"},
        {R"({"value": "Circle", "oid": "x"})", R"({"value": "YxContainer", "oid": "org.yorvex.objects.YxContainer"})"},
        {R"({"value": "BarChart", "oid": "a.b.charts.BarChart"})",
         R"({"value": "BarChart", "oid": "org.yorvex.charts.YxBarChart"})"},
        {R"({"oid": "org.yorvex.YxLegend"})", R"({"oid": "org.yorvex.charts.YxLegend"})"},
    };
    for (const auto& row : cases) {
        Value record = parseJson(row.stored);
        convertLegacyRecord(record);
        EXPECT_EQ(record, parseJson(row.converted));
    }
}

TEST_F(Elements, AWidgetFillsItsHolderAndUnknownOnesAreSkipped)
{
    Sketch sketch("mixed");
    // This class is not one that the viewer builds: the element stays, but without a widget.
    sketch.add("odd", "base", box, Sketch::widget("org.yorvex.YxDashboardBreadcrumb"));
    sketch.add("b", "base", box, Sketch::widget("org.yorvex.YxButton", parseJson(R"({"properties":
        {"label": "Go", "style": {"backgroundColor": 255}}})")));
    // The type is not spelled like that of a symbol, and the alpha is applied all the same.
    sketch.add("c", "Server", {400, 100, 50, 50}, parseJson(R"({"type": "Symbl", "properties": {"alpha": 0.5}})"));
    demo::Dashboard dashboard = sketch.dashboard();
    // A record whose element does not exist must not keep the dashboard from opening.
    dashboard.metadata.set("homeless", Sketch::widget("org.yorvex.YxButton"));
    DashboardTab& tab = open(dashboard);

    EXPECT_EQ(events.last(), "dashboardOpenFinished");
    EXPECT_FALSE(widget<Widget>(tab, "odd"));
    EXPECT_EQ(tab.element("c")->alpha(), 0.5);
    const auto* button = widget<YxButton>(tab, "b");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->label(), "Go");
    EXPECT_FALSE(button->editMode());
    // QRect::bottomRight() is the last pixel inside the box, so the button reaches the corner of
    // its holder. The colour 255 is 0x0000FF, opaque blue.
    EXPECT_THAT(picture(tab).pixel(box.bottomRight()), IsColor(0xFF0000FF));

    // There is no release, so the button is drawn in its pressed state.
    tab.stage()->pointer().press(box.center());
    EXPECT_THAT(picture(tab).pixel(box.topLeft()), IsColor(0xFFDFDFDF));
}

TEST_F(Elements, APictureComesFromItsBytesTheServerOrItsAddress)
{
    server.data().addResource("12", png(0xFF0000));
    server.data().addResource("13", png(0x00FF00));
    const QString address = "http://" + server.host() + "/vek/?action=getdashboardresourceraw&module=tessaro&id=13";
    // The server has a red picture under this id; the blue bytes in the record have to win,
    // without asking the server.
    Value cached = pictureRecord("12");
    cached.set("content", Value::bytes(png(0x0000FF)));

    // The address points at resource 13, which is green. The number 12 is a valid id and beats the
    // address, giving red. "012" is not accepted as an id, so the address is used, giving green.
    for (const auto& [record, color] : {std::pair(pictureRecord(12, address), 0xFFFF0000),
                                        {pictureRecord("012", address), 0xFF00FF00},
                                        {cached, 0xFF0000FF}}) {
        DashboardTab& tab = openWith(record);
        awaitPicture(tab);
        EXPECT_EQ(support::countPixels(picture(tab), color), box.width() * box.height());
        // The record receives the picture's own width of 8, not the 200 at which it is drawn.
        EXPECT_EQ(tab.records()["a"]["width"], Value(8));
    }
}

TEST_F(Elements, APictureThatIsUsedTwiceIsFetchedOnce)
{
    server.data().addResource("12", png(0xFF0000));
    // The id is a number in one record and a string in the other, and both have to lead to the
    // same single fetch.
    const DashboardTab& tab =
        open(Sketch("twins").add("a", "base", box, pictureRecord(12)).add("b", "base", box, pictureRecord("12")));

    awaitPicture(tab);
    // There is no second wait: one reply serves both elements at the same time.
    EXPECT_TRUE(widget<PictureElement>(tab, "b"));
    EXPECT_EQ(server.requests("getdashboardresourceraw").size(), 1);
}

TEST_F(Elements, ALatePictureGoesOnlyToTheDashboardThatAskedForIt)
{
    server.data().addResource("12", png(0xFF0000));
    server.data().addDashboard(Sketch("plain").add("a", "base", box).dashboard());
    // Holding the replies keeps the pictures on their way while the first tab is given another
    // dashboard.
    server.setFault(demo::DemoServer::Fault::Hold, "getdashboardresourceraw");
    DashboardTab& reloaded = openWith(pictureRecord("12"));
    const DashboardTab& waiting = openWith(pictureRecord("12"));
    // Both requests must have reached the server before the reload, or the first tab's reply would
    // not be a late one.
    awaitRequests("getdashboardresourceraw", 2);

    // The new dashboard also has an element "a", so the id alone cannot tell that the reply
    // belongs to the previous content.
    application->loader().loadDashboardData(reloaded, server.data().savedDashboard("plain"));
    clock.advanceFrames();
    server.releaseHeldReplies();

    // The picture's arrival in the other tab shows that replies have been delivered, which gives
    // the check for its absence in the first tab a meaning.
    awaitPicture(waiting);
    clock.advanceFrames();
    EXPECT_EQ(reloaded.dashboarddata()["uid"], Value("plain"));
    EXPECT_FALSE(widget<PictureElement>(reloaded, "a"));
    EXPECT_THAT(takeAlerts(), IsEmpty());
}

TEST_F(Elements, ALatePictureDoesNotHideTheNoDataCaption)
{
    DashboardTab& tab = openWith(Sketch::host("unknown"));
    Value record = pictureRecord("12");
    record.set("content", Value::bytes(png(0xFFFFFF)));
    // The element exists and already shows its caption, since the server knows no such host; the
    // picture is then added to the same holder.
    createDashboardElementHelper(tab, record, "a");

    const PictureElement& late = awaitPicture(tab);
    const DiagramObject& holder = *tab.element("a");
    // Children with a lower index are painted first, so the caption remains on top of the white
    // picture.
    EXPECT_LT(holder.getChildIndex(&late), holder.getChildIndex(holder.getChildByName("nodata")));
}

TEST_F(Elements, AnEmptyHolderIsSeenOnlyWhenItShowsAStatus)
{
    server.data().setStatus(YxFlexLib::HOST, "1", YxFlexLib::CRITICAL);
    // The status colour has no alpha part, so full opacity is added for the comparison; the 8 is
    // the tolerance.
    EXPECT_THAT(picture(openWith(Sketch::host("1"))).pixel(box.center()), IsColor(0xFF000000 | criticalColor, 8));

    const QImage unbound = picture(openWith(parseJson(R"({"type": "symbol"})")));
    // Compared with an empty spot at the same height, so a background that changes from top to
    // bottom makes no difference.
    EXPECT_THAT(unbound.pixel(box.center()), IsColor(unbound.pixel(900, box.center().y())));
}

TEST_F(Elements, APictureFromAnywhereElseIsRefusedAndTheDashboardStays)
{
    QTemporaryFile local;
    ASSERT_TRUE(local.open());
    // The file holds a valid picture, so a refusal can come only from its address. It has to be
    // flushed, or its bytes might still be in the buffer and not on the disk.
    local.write(png(0xFF0000));
    local.flush();

    // A plain path, a file address, a path that climbs out, and one that would name a container
    // picture once its dots were folded.
    for (const QString& address : {local.fileName(), "file://" + local.fileName(), "../../.." + local.fileName(),
                                   QString("images/../images/containers/container-host-0.png")}) {
        const DashboardTab& tab = openWith(pictureRecord("x", address));
        EXPECT_THAT(awaitAlerts(), ElementsAre(pictureAlert)) << address.toStdString();
        EXPECT_EQ(tab.state(), DashboardTab::State::Shown);
        EXPECT_FALSE(widget<PictureElement>(tab, "a"));
    }
    // Names of container pictures follow the same rule: dots that lead elsewhere give a null
    // picture.
    EXPECT_TRUE(containerPicture("container/../container-host", 0).isNull());
}

TEST_F(Elements, AGifMovesWhenItsLabelSaysSo)
{
    server.data().load(demo::DemoServer::bundledData);
    // What counts is ".gif" anywhere in the label, in upper or lower case: "live.gif.old" moves,
    // while "gif" without the dot stays still.
    for (const auto& [label, moves] : {std::pair("live.GIF", true), {"gif", false}, {"live.gif.old", true}}) {
        Value record = pictureRecord("102");
        record.set("label", label);
        DashboardTab& tab = openWith(record);
        awaitPicture(tab);
        const QImage before = picture(tab);
        clock.advance(500);
        EXPECT_EQ(support::countDifferences(before, picture(tab)) > 0, moves) << label;
    }
}

TEST_F(Elements, AContainerShowsAcknowledgementAndDowntime)
{
    Value record = pictureRecord("container-hostgroup", "images/containers/container-hostgroup-0.png");
    record.set("objectType", YxFlexLib::HOSTGROUP);
    // A number here and the string "5" on the server have to mean the same object.
    record.set("selectedItem", 5);
    DashboardTab& tab = openWith(record);

    // The level is a sum of two bits, 1 for acknowledged and 2 for downtime. Level 3 sets both;
    // `level & 2` passes on a downtime depth of 2 or 0. Starting at 3 and ending at 0 shows that
    // the marks also disappear again.
    for (const int level : {3, 1, 2, 0}) {
        server.data().setObject(YxFlexLib::HOSTGROUP, "5",
                                Value::map({{"current_state", "2"},
                                            {"problem_has_been_acknowledged", QString::number(level & 1)},
                                            {"scheduled_downtime_depth", level & 2}}));
        refresh();
        EXPECT_EQ(awaitPicture(tab).picture().image, containerPicture("container-hostgroup", level).image) << level;
    }
    // The last round left level 0 with status 2, and more than half of the box's 20,000 pixels
    // must show the critical colour.
    EXPECT_GT(countTinted(picture(tab), criticalColor, box), 10'000);
}

TEST_F(Elements, Backgrounds)
{
    server.data().addResource("7", png(0xFF0000));
    // A map with stored content shows it as a picture. The last row has none, so a light grey
    // appears, not the black of its fill colours.
    const struct {
        Value record;
        bool hasPicture;
        QRgb color;
    } cases[] = {
        {parseJson(R"({"type": "color", "style": {"fillColors": [255, 255]}})"), false, 0xFF0000FF},
        {parseJson(R"({"type": "image", "value": 7})"), true, 0xFFFF0000},
        {Value::map({{"type", "api"}, {"value", "gmaps"}, {"content", Value::bytes(png(0x00FF00))}}), true, 0xFF00FF00},
        {parseJson(R"({"type": "api", "value": "gmaps", "style": {"fillColors": [0, 0]}})"), false, 0xFFF6F6F6},
    };
    for (const auto& row : cases) {
        DashboardTab& tab = openWith({}, row.record);
        // The condition holds when the presence of a picture matches the row; rows without one
        // pass at once.
        ASSERT_TRUE(
            support::waitUntil([&] { return tab.backgroundCanvas().backgroundImage().isNull() != row.hasPicture; }));
        // This point is far to the right of `box`, so no element covers the background there.
        EXPECT_THAT(picture(tab).pixel(900, 384), IsColor(row.color)) << row.record;
    }
}

TEST_F(Elements, ALiveMapBackgroundFillsTheCanvasUntilItIsCleared)
{
    DashboardTab& tab = openWith({});
    loadBackgroundApi(tab, Value::map({{"value", "esriarcgis"}, {"content", Value::bytes(png(0x00FF00))}}));
    // Lays the canvas out at once instead of with a later frame, so that the size below is final.
    tab.backgroundCanvas().validateNow();
    ASSERT_EQ(tab.backgroundCanvas().numContent(), 1);
    EXPECT_EQ(tab.backgroundCanvas().contentAt(0)->size(), QSizeF(1024, 768));

    tab.clearBackground();
    EXPECT_EQ(tab.backgroundCanvas().numContent(), 0);
}

TEST_F(Elements, AMissingBackgroundPictureIsReportedAsSuchAndItsGradientStays)
{
    DashboardTab& tab = openWith(
        {}, parseJson(R"({"type": "image", "value": 404, "style": {"fillColors": [255, 255], "fillAlphas": [1, 1]}})"));

    // Waiting for the alert comes first, so the checks that follow describe the tab after the
    // failure.
    EXPECT_THAT(awaitAlerts(), ElementsAre(pictureAlert));
    // A missing background does not count as a failed opening: the usual three events come, and
    // nothing else.
    EXPECT_THAT(events, ElementsAre("dashboardOpenStart", "dashboardScreen", "dashboardOpenFinished"));
    EXPECT_EQ(tab.state(), DashboardTab::State::Shown);
    EXPECT_FALSE(application->chrome()->loading());
    EXPECT_THAT(picture(tab).pixel(900, 384), IsColor(0xFF0000FF));
}

TEST_F(Elements, ANewWidgetGetsAHolderAndACopyOfItsRecord)
{
    DashboardTab& tab = open(Sketch("empty"));
    const Value record =
        Sketch::widget("org.yorvex.YxButton", parseJson(R"({"width": 200, "height": 100, "annotation": false})"));

    // With an empty id the element is new: a holder is created at the point and the record is
    // stored under the holder's id.
    createDashboardElementHelper(tab, record, {}, QPointF(30, 40));

    ASSERT_EQ(tab.records().size(), 1);
    const QString id = tab.records().keys().first();
    const auto* holder = dynamic_cast<DiagramSprite*>(tab.element(id));
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->spriteid(), "base-noannotation");
    // The holder is 2 larger than the widget in both directions: 200 by 100 becomes 202 by 102.
    // Together with the widget's position of (1, 1) that leaves a border of 1 on each side.
    EXPECT_THAT(holder->innerbox(), IsNear(QRectF(32, 42, 202, 102)));
    EXPECT_EQ(widget<YxButton>(tab, id)->position(), QPointF(1, 1));
    EXPECT_EQ(tab.records()[id]["dataobjectid"], Value(id));
    // The stored record must be a copy, because it gains an id that the caller's record must not
    // receive.
    EXPECT_FALSE(tab.records()[id].strictlyEquals(record));
}

TEST_F(Elements, APastedCopyTakesThePlaceAndCaptionOfItsOriginal)
{
    DashboardTab& tab = open(Sketch("empty"));
    // "dob" carries the placement of the original. It is used up while pasting and must not remain
    // in the stored record.
    createDashboardElementHelper(tab, parseJson(R"({"type": "symbol", "oid": "Server", "selectedItem": 3, "dob": {
        "innerbox": {"x": 5, "y": 6, "width": 70, "height": 80},
        "annotation": {"text": "Copy", "innerbox": {"x": 0, "y": 90, "width": 80, "height": 20}}}})"));

    const Value record = tab.records().first();
    const DiagramObject& symbol = *tab.element(record["dataobjectid"].toString());
    EXPECT_THAT(symbol.innerbox(), IsNear(QRectF(5, 6, 70, 80)));
    EXPECT_EQ(symbol.annotation()->text(), "Copy");
    EXPECT_THAT(symbol.annotation()->innerbox(), IsNear(QRectF(0, 90, 80, 20)));
    EXPECT_EQ(record["selectedItem"], Value(3));
    EXPECT_FALSE(record.has("dob"));
}

TEST_F(Elements, ACaptionIsAsWideAsItsSymbolAndAsHighAsItsText)
{
    DashboardTab& tab = open(Sketch("empty"));
    // The caption is as wide as its symbol but at least 100, and a line is 20 high. The 24 wide
    // letters fill three lines of 100, and with the spare line that makes 80.
    const struct {
        double symbolWidth;
        const char* text;
        QSizeF caption;
    } cases[] = {
        {60, "WWWWWWWWWW", {100, 20}},  // ten characters keep to one line, however wide they are
        {60, "iiiiiiiiiii", {100, 40}}, // a longer text gets a line to spare
        {300, "iiiiiiiiiii", {300, 40}},
        {60, "WWWWWWWWWWWWWWWWWWWWWWWW", {100, 80}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        const auto symbol = tab.view().createSprite("Server", QPointF(100, 100), false, false);
        // The width has to be set before the caption is added, since the caption takes its width
        // from the symbol.
        symbol->setPlacement({symbol->innerbox().topLeft(), QSizeF(row.symbolWidth, 60)});
        setElementAnnotation(*symbol, row.text);
        const QRectF caption = symbol->annotation()->innerbox();
        // The caption's own corner is used for the expected rectangle, so that only the size is
        // compared.
        EXPECT_THAT(caption, IsNear(QRectF(caption.topLeft(), row.caption)));
    }
}

TEST_F(Elements, NewSymbolsAndLinksGetRecordsAndDataObjects)
{
    DashboardTab& tab = open(Sketch("empty"));
    DiagramView& view = tab.view();
    const auto first = view.createSprite("Server", QPointF(100, 100), true, false);
    const auto second = view.createSprite("Router", QPointF(300, 100), true, false);
    const auto link = view.createLink(first.get(), second.get(), {{100, 100}, {300, 100}}, false);

    EXPECT_EQ(tab.records()[first->dataobjectid()]["value"], Value("Symbol"));
    EXPECT_EQ(tab.records()[link->dataobjectid()]["type"], Value("link"));
    // Links are recorded in a static collection under their data object id, and they name both
    // ends by the ids of the symbols' data objects.
    const YxLinks* linkObject = YxLinkProxy::_links->find(link->dataobjectid());
    ASSERT_TRUE(linkObject);
    EXPECT_EQ(linkObject->start.get(), first->dataobjectid());
    EXPECT_EQ(linkObject->end.get(), second->dataobjectid());

    YxObject* object = YxObjectProxy::_objects->find(first->dataobjectid());
    ASSERT_TRUE(object);
    QStringList changes;
    // Listens only now, after creation, so that the list contains nothing but the effect of the
    // caption.
    object->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, &clock, [&](PropertyChangeEvent& event) {
        changes << event.property + '=' + event.newValue.toString();
    });
    setElementAnnotation(*first, "A caption that needs two lines");
    EXPECT_THAT(changes, ElementsAre("name=A caption that needs two lines"));
    // Two lines of text and the spare one make 3 * 20 = 60.
    EXPECT_EQ(first->annotation()->innerbox().size(), QSizeF(100, 60));

    // Removing a symbol takes its link along: the second symbol's object is left, and no link.
    view.removeObject(first.get());
    EXPECT_EQ(YxObjectProxy::_objects->records().size(), 1);
    EXPECT_THAT(YxLinkProxy::_links->records(), IsEmpty());
}

TEST_F(Elements, AComposedSymbolStaysWithItsMaster)
{
    DiagramView& view = open(Sketch("empty")).view();
    const auto create = [&](const QString& symbol, double x) {
        return view.createSprite(symbol, QPointF(x, 200), true, false);
    };
    const auto rack = create("Rack", 100);
    const auto otherRack = create("Rack", 300);
    const auto blade = create("Blade", 500);

    ASSERT_TRUE(view.createComposition(rack.get(), blade.get(), false));
    EXPECT_EQ(YxObjectProxy::_objects->find(rack->dataobjectid())->compositions.get(), 1);
    view.createComposition(otherRack.get(), blade.get(), false);
    // The second composition changes nothing; the blade keeps the rack it was given first.
    EXPECT_EQ(blade->masterobject(), rack.get());
    // While it belongs to a rack, the blade cannot be removed by itself.
    EXPECT_FALSE(view.removeObject(blade.get()));

    // The link rules go by symbol name: a comment cannot be the source of a link, and a composed
    // disk cannot be its target.
    YxObjectProxy proxy(&view);
    EXPECT_TRUE(proxy.preAcceptLinkSource("Server", "Router", nullptr));
    EXPECT_FALSE(proxy.preAcceptLinkSource("comment", "Router", nullptr));
    EXPECT_FALSE(proxy.preAcceptLinkTarget("Server", "disk-composed", nullptr));
}

} // namespace
} // namespace yorvex
