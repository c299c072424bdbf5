/*
 * Follows a saved dashboard from the server's reply through decoding to a tab that is shown or
 * failed, and checks the events, alerts, pop-up and status requests on the way. Most tests share
 * one small drawing with a single monitored symbol, alter one part of its record or of the
 * server's behaviour, and then open it. Time moves through the test clock, while replies are
 * awaited explicitly, so a test has to do both in the right order. The streaming tests at the end
 * let the server's list decide which tabs are open.
 */
#include "viewer/ViewerTest.h"

#include "data/Base64.h"
#include "data/ReaderLimits.h"
#include "diagram/view/DiagramSprite.h"
#include "diagram/view/DiagramView.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextLayout.h"
#include "session/ResourceBundle.h"
#include "viewer/StatusColors.h"
#include "viewer/WebService.h"
#include "viewer/loading/DashboardDecoding.h"

namespace yorvex {
namespace {

using data::Value;
using demo::DemoServer;
using demo::Sketch;
using testing::ElementsAre;
using testing::IsEmpty;

// Gives two symbols and one link, hence the three diagram objects expected elsewhere. Only "a" is
// bound to a host, so it alone asks for a status and takes a status colour. The uid also serves as
// the dashboard's name.
Sketch office(const QString& uid = "office")
{
    Sketch sketch(uid);
    sketch.add("a", "Server", {100, 100, 88, 128}, Sketch::host("1")).caption("a", "Mail");
    sketch.add("b", "Router", {400, 100, 128, 128}).link("ab", "a", "b");
    return sketch;
}

class Opening : public ViewerTest {
protected:
    // Host 1 is the one behind symbol "a" of office(), so tests that count green pixels depend on
    // this status being there before they open anything.
    Opening() { server.data().setStatus(YxFlexLib::HOST, "1", YxFlexLib::OK); }

    // Run after a failure: the pop-up must be gone and a further dashboard must still open. It
    // uses a uid of its own, so the result does not depend on a tab left from the failed attempt.
    void expectUsable()
    {
        EXPECT_FALSE(application->chrome()->loading());
        EXPECT_EQ(open(office("another")).state(), DashboardTab::State::Shown);
    }
};

TEST_F(Opening, ThousandsOfWidgetsAreRefusedWithAMessage)
{
    demo::Dashboard crowded = office().dashboard();
    // The widgets are added as records only, without symbols in the drawing, so it is their number
    // in the metadata that gets the dashboard refused. One alert is expected for all 2500.
    for (int index = 0; index < 2500; ++index)
        crowded.metadata.set(QString::number(index), Sketch::widget("org.yorvex.YxDataGrid"));
    EXPECT_TRUE(open(crowded).hasFailed());
    EXPECT_EQ(takeAlerts().size(), 1);
    expectUsable();
}

TEST_F(Opening, EachCaptionIsShapedOnceFromTheReplyToItsPictureInANewColour)
{
    // A caption is read, sized, dressed, painted, and tinted by each status: only its text's first layout shapes it.
    constexpr int symbols = 12;
    Sketch sketch("captions");
    for (int index = 0; index < symbols; ++index) {
        const QString id = QString::number(index);
        server.data().setStatus(YxFlexLib::HOST, id, YxFlexLib::OK);
        sketch.add(id, "Server", {100.0 + 120 * index, 100, 88, 128}, Sketch::host(id)).caption(id, "Host " + id);
    }
    // The counter is shared by the whole program and not reset between tests, so only its growth
    // from here on means anything.
    const std::uint64_t before = runtime::TextLayout::shapedCount();
    DashboardTab& tab = open(sketch);
    const QImage first = picture(tab);
    for (int index = 0; index < symbols; ++index)
        server.data().setStatus(YxFlexLib::HOST, QString::number(index), YxFlexLib::CRITICAL);
    refresh();
    // Makes sure that the new colour was really painted; without a second painting the count below
    // would prove nothing about tinting.
    EXPECT_NE(picture(tab), first);
    EXPECT_EQ(runtime::TextLayout::shapedCount() - before, std::uint64_t(symbols));
}

TEST(WebService, HasThreeFormsOfPath)
{
    // The connector name is matched by case: "ZKT" does not get the path of "zkt" but falls to the
    // third form, like "x". In that form "getstatus" becomes "getStatus" while "getmetrics" stays
    // as it is, and "getsaveddashboard" gets its module without being passed one.
    EXPECT_EQ(getWebserviceURL("zkt", "getstatus"), "/yorvex/ws/zkt.php?m=wsconnector&a=getstatus");
    EXPECT_EQ(getWebserviceURL("yorvex", "getstatus"), "/yorvex/seagull/www/index.php/wsconnector/action/getstatus");
    EXPECT_EQ(getWebserviceURL("ZKT", "getstatus"), "/vek/?action=getStatus");
    EXPECT_EQ(getWebserviceURL("x", "getmetrics"), "/vek/?action=getmetrics");
    EXPECT_EQ(getWebserviceURL("x", "getsaveddashboard"), "/vek/?action=getsaveddashboard&module=tessaro");
    EXPECT_EQ(getWebserviceURL("x", "getrequestlist", dashboardModule), "/vek/?action=getrequestlist&module=tessaro");
}

TEST(WebService, AResourceIdCannotChangeThePath)
{
    // Unescaped, the "&a=x" would start a second "a" parameter. In the other form the id is part
    // of the path itself, so its slash and dots are escaped too and it remains a single segment.
    EXPECT_EQ(getResourceURL("zkt", "7&a=x"),
              "/yorvex/ws/zkt.php?m=yxdashboard&a=getdashboardresourceraw&id=7%26a%3Dx");
    EXPECT_TRUE(getResourceURL("yorvex", "../x").endsWith("/getdashboardresourceraw/id/%2E%2E%2Fx"));
}

TEST_F(Opening, EveryConnectorAndEncodingGivesOneFittedTab)
{
    for (const char* connector : {"zkt", "yorvex", "other"}) {
        for (const bool useAmf3 : {false, true}) {
            SCOPED_TRACE(connector + std::to_string(useAmf3));
            // Every combination starts from a new application; otherwise the tab of the previous
            // round would raise num() and "office" would already be open.
            restart({.connector = connector});
            application->setSize({512, 512});
            events.clear();
            demo::Dashboard dashboard = office().dashboard();
            dashboard.useAmf3 = useAmf3;

            DashboardTab& tab = open(dashboard);

            EXPECT_THAT(events, ElementsAre("dashboardOpenStart", "dashboardScreen", "dashboardOpenFinished"));
            EXPECT_EQ(application->num(), 1);
            EXPECT_EQ(application->chrome()->dashboardname(), "office");
            EXPECT_FALSE(application->chrome()->loading());
            // The 1024 by 768 drawing is halved to fit the width of 512 and becomes 384 high,
            // which leaves (512 - 384) / 2 = 64 above it. Symbol "a" at (100, 100, 88, 128)
            // therefore shows at (50, 50 + 64, 44, 64), the area counted next.
            EXPECT_EQ(application->getScroll(), QPointF(0, 64));
            EXPECT_GT(countTinted(picture(tab), okColor, {50, 114, 44, 64}), 1500);
            // The tab keeps what describes the dashboard, and lets the encoded drawing, records and background go.
            EXPECT_EQ(tab.dashboarddata()["uid"], Value("office"));
            for (const char* encoded : {"diagram", "metadata", "background"})
                EXPECT_FALSE(tab.dashboarddata().has(encoded)) << encoded;
        }
    }
}

TEST_F(Opening, EachElementRecordHasContainersOfItsOwnWhereTheEncodedObjectSharesOne)
{
    // Two symbol records whose "properties" are one object: the second names the first by reference.
    const auto text = [](const QByteArray& utf8) { return char((utf8.size() << 1) | 1) + utf8; };
    const QByteArray symbolType = text("type") + '\x06' + text("symbol");
    // A text carries its length shifted left with the low bit set, which fits in one byte up to 63
    // characters. For the second "properties" the low bit is clear, making 4 a reference to index
    // 2: the outer container is 0, record "a" is 1 and its "properties" is 2.
    const QByteArray encoded = "\x09\x01" + text("a") + "\x09\x01" + symbolType + text("properties") + "\x09\x01"
                               + text("k") + "\x04\x01" + "\x01" + "\x01" + text("b") + "\x09\x01" + symbolType
                               + text("properties") + "\x09\x04" + "\x01" + "\x01";
    for (const bool asJson : {false, true}) {
        SCOPED_TRACE(asJson);
        demo::Dashboard dashboard = office().dashboard();
        // Copied deeply before it is changed, so that setting "metadata" touches no container that
        // another holder of these fields might see.
        dashboard.fields = dashboard.fields.deepCopy();
        const Value properties = Value::map({{"k", 1}});
        const Value records = Value::map({{"a", Value::map({{"type", "symbol"}, {"properties", properties}})},
                                          {"b", Value::map({{"type", "symbol"}, {"properties", properties}})}});
        dashboard.fields.set("metadata", asJson ? data::toJson(records) : data::toBase64(encoded));

        const DashboardTab& tab = open(dashboard);

        ASSERT_EQ(tab.state(), DashboardTab::State::Shown);
        Value first = tab.records()["a"]["properties"];
        const Value second = tab.records()["b"]["properties"];
        ASSERT_EQ(second, Value::map({{"k", 1}}));
        // Writes through one record and reads through the other: with a shared container, the
        // second would now give 2 as well.
        first.set("k", 2);
        EXPECT_EQ(second["k"], Value(1));
    }
}

TEST_F(Opening, AnOpenDashboardIsOnlyBroughtToTheFront)
{
    DashboardTab& first = open(office());
    open(office("second"));
    events.clear();

    // Bringing an open dashboard forward announces only that it has finished, without a start or a
    // new screen. The unknown uid must neither add an event nor move the first tab from the front.
    EXPECT_TRUE(application->setCurrentDashboard("office"));
    EXPECT_FALSE(application->setCurrentDashboard("unknown"));
    EXPECT_EQ(application->tabs()->current(), &first);
    EXPECT_THAT(events, ElementsAre("dashboardOpenFinished"));
}

TEST_F(Opening, ARefusedRecordLeavesAFailedTabAndNoSpinner)
{
    const QString title = myResources().getString("LoadDashboardErrorTitle") + ": ";
    const QString lacking = title + myResources().getString("LoadDashboardErrorText");
    const QString unreadable = title + myResources().getString("LoadDashboardInvalidDrawing");
    const QString tooLarge = title + myResources().getString("LoadDashboardTooLarge");
    const auto drawing = [](const QString& xml) { return data::textToBase64(xml); };
    // Within the length of a reply, but deeper or fuller than the readers take; and longer than they take a text.
    const QString deepJson = R"({"a":)" + QString(R"({"a":)").repeated(300) + "1" + QString("}").repeated(301);
    // 300 nested containers, the counterpart of the 301 nested objects in the JSON text, so that
    // both readers meet their limit on depth.
    const QString deepAmf3 = data::toBase64(QByteArray::fromHex("090301").repeated(300) + QByteArray(1, 1));
    // Flat but full: 1,000,002 elements at a depth of one, so it is their number that is refused.
    const QString fullJson = "[" + QString("0,").repeated(1'000'001) + "0]";
    const QString longText = R"({"a":")" + QString(25 << 20, 'x') + R"("})";
    // Two Toasters and one Kettle: the expected alerts name each unknown kind once, in the order
    // of first appearance, not once per symbol.
    Sketch unknownSymbols = office();
    unknownSymbols.add("x", "Toaster", {0, 0, 9, 9}).add("y", "Kettle", {0, 0, 9, 9}).add("z", "Toaster", {0, 0, 9, 9});
    // A link of a kind that the layout graph has no edge for.
    const QString plainLinks = office().dashboard().diagram;
    const QString oddLink = QString(plainLinks).replace(R"(behaviour="1")", R"(behaviour="7")");
    // If the drawing were ever written with a different behaviour attribute, the replacement would
    // do nothing and the case below would open a good drawing. This stops the test first.
    ASSERT_NE(oddLink, plainLinks);

    // Each row replaces one member of a good record and lists the exact alerts to expect. An empty
    // list stands for a failure without any alert, seen only in the tab and its error event: a
    // null background is such a case, while a broken one is reported.
    const struct {
        const char* member;
        Value value;
        QStringList alerts;
    } cases[] = {
        {"id", 0, {}},
        {"id", "", {}},
        {"background", "{broken", {title + myResources().getString("LoadDashboardInvalidBackground")}},
        {"background", serialize(Value::null()), {}},
        {"metadata", "{broken", {}},
        {"metadata", "%%%", {}},
        {"metadata", deepJson, {tooLarge}},
        {"metadata", deepAmf3, {tooLarge}},
        {"metadata", fullJson, {tooLarge}},
        {"metadata", longText, {tooLarge}},
        {"background", deepJson, {tooLarge}},
        {"diagram", drawing("<diagram><panels></diagram>"), {unreadable}},
        {"diagram", "%%%", {unreadable}},
        {"diagram",
         drawing("<diagram>" + QString("<a/>").repeated(data::maxXmlMarkupCount + 1) + "</diagram>"),
         {tooLarge}},
        {"diagram",
         drawing("<diagram><panels>" + QString("<panel/>").repeated(501) + "</panels></diagram>"),
         {tooLarge}},
        {"diagram", drawing(unknownSymbols.dashboard().diagram), {lacking + " (Toaster)", lacking + " (Kettle)"}},
        {"diagram", drawing("<picture/>"), {}},
        {"diagram", drawing(oddLink), {}},
        {"diagram", drawing("<diagram><panels/><panels/></diagram>"), {}},
    };
    for (const auto& row : cases) {
        // Cut to 40 characters because some of the values are millions of characters long and
        // would flood the output of a failing test.
        SCOPED_TRACE(row.member + row.value.toString().left(40).toStdString());
        restart({});
        events.clear();
        demo::Dashboard dashboard = office().dashboard();
        dashboard.fields = dashboard.fields.deepCopy();
        dashboard.fields.set(row.member, row.value);

        const DashboardTab& tab = open(dashboard);

        EXPECT_TRUE(tab.hasFailed());
        EXPECT_TRUE(tab.records().isEmpty());
        EXPECT_THAT(events, ElementsAre("dashboardOpenStart", "dashboardScreen", "dashboardOpenError"));
        EXPECT_EQ(takeAlerts(), row.alerts);
        // The failed tab remains among the tabs but is not counted by num(), and its uid cannot be
        // brought forward.
        EXPECT_EQ(application->tabs()->count(), 1);
        EXPECT_EQ(application->num(), 0);
        EXPECT_FALSE(application->setCurrentDashboard("office"));
        expectUsable();
    }
}

TEST_F(Opening, AnAlertNamesTheProblemInTheViewersLanguageWithTheServersOwnWords)
{
    const struct {
        const char* language;
        const char* title;
        const char* drawing;
        const char* tooLarge;
    } languages[] = {
        {"en_US", "The dashboard cannot be opened", "Its drawing cannot be read", "It is too large to be shown"},
        {"es_ES", "No se puede abrir el panel", "No se puede leer su dibujo", "Es demasiado grande para mostrarlo"},
        {"pt_BR", "Não foi possível abrir o painel", "Não é possível ler o seu desenho",
         "É grande demais para ser exibido"},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.language);
        restart({.language = language.language});
        const QString title = QString(language.title) + ": ";

        // Only the title follows the viewer's language here. The English section of the tagged
        // text is expected under all three languages, es_ES included.
        server.setReply("getsaveddashboard", R"({"error": "[:en]The password is wrong[:es]La clave es incorrecta"})");
        EXPECT_TRUE(open("office").hasFailed());
        EXPECT_THAT(takeAlerts(), ElementsAre(title + "The password is wrong"));
        // The second shape in which a server reports an error: a status with a "msg", whose
        // untagged text is passed on as it is.
        server.setReply("getsaveddashboard", R"({"status": "error", "msg": "No rights"})");
        open("office");
        EXPECT_THAT(takeAlerts(), ElementsAre(title + "No rights"));
        // Ends the fixed reply; the broken dashboards opened next have to come from the server's
        // own data.
        server.setReply("getsaveddashboard", {});

        demo::Dashboard broken = office().dashboard();
        broken.fields = broken.fields.deepCopy();
        broken.fields.set("diagram", "%%%");
        open(broken);
        EXPECT_THAT(takeAlerts(), ElementsAre(title + language.drawing));

        // The drawing is still "%%%" from the step before, yet the only alert expected is the one
        // about size: the oversized records are reported instead of the unreadable drawing, not in
        // addition to it.
        broken.fields.set("metadata", data::toBase64(QByteArray::fromHex("090301").repeated(300) + '\x01'));
        open(broken);
        EXPECT_THAT(takeAlerts(), ElementsAre(title + language.tooLarge));
    }
}

TEST_F(Opening, AServerThatDoesNotAnswerGivesOneAlert)
{
    server.setFault(DemoServer::Fault::Disconnect);
    EXPECT_TRUE(open(office()).hasFailed());
    // A lost connection has an alert of its own and does not raise dashboardOpenError, unlike a
    // reply that arrives but cannot be read.
    EXPECT_THAT(takeAlerts(), ElementsAre("Error connecting to server: The server did not answer."));
    EXPECT_FALSE(events.contains("dashboardOpenError"));

    server.setFault(DemoServer::Fault::None);
    expectUsable();

    // Now the server goes away while dashboards are open, so it is the refresh of their statuses
    // that fails. Again one alert is expected, and no pop-up left behind.
    server.close();
    refresh();
    EXPECT_FALSE(application->chrome()->loading());
    EXPECT_THAT(takeAlerts(), ElementsAre("Error connecting to server: The server did not answer."));
}

TEST_F(Opening, AnUnreadableAnswerIsAFailedOpen)
{
    server.setFault(DemoServer::Fault::NotJson);
    EXPECT_TRUE(open(office()).hasFailed());
    EXPECT_EQ(events.last(), "dashboardOpenError");
    EXPECT_FALSE(application->chrome()->loading());
}

TEST_F(Opening, ADashboardWithoutRecordsEndsTheSpinnerWithoutAsking)
{
    open(office());
    // The office dashboard has asked for its own statuses by now; those requests must be forgotten
    // before checking that "plain" makes none.
    server.clearRequests();
    open(Sketch("plain").add("a", "Server", {0, 0, 50, 50}));

    EXPECT_FALSE(application->chrome()->loading());
    EXPECT_THAT(server.requests("getstatus"), IsEmpty());
}

// The statuses of a dashboard just opened come a moment after it: its first picture waits for them under the pop-up,
// rather than show every symbol without its colour and then be painted again whole, but it waits no longer than a
// second for a server that is slow to answer.
TEST_F(Opening, TheFirstPictureWaitsUnderThePopUpForTheFirstStatusesAndNoLonger)
{
    for (const bool answered : {true, false}) {
        server.setFault(DemoServer::Fault::Hold, "getstatus");
        server.data().addDashboard(office(answered ? "answered" : "slow").dashboard());
        DashboardTab& tab = startOpening(answered ? "answered" : "slow");
        // The wait also ends when the opening fails, so that the assertion on the state reports
        // the failure instead of a timeout.
        ASSERT_TRUE(support::waitUntil([&] { return tab.hasFailed() || tab.dashboarddata(); }));
        clock.advanceFrames();
        ASSERT_EQ(tab.state(), DashboardTab::State::Shown);
        awaitRequests("getstatus", 1);
        clock.advanceFrames();
        EXPECT_TRUE(application->chrome()->loading());
        EXPECT_TRUE(tab.stage()->isPaintingHeld());

        if (answered) {
            server.releaseHeldReplies();
            awaitStatuses();
        } else {
            // At 900 ms the painting is still held; the next 100 complete the second after which
            // it is released without an answer.
            clock.advance(900);
            EXPECT_TRUE(tab.stage()->isPaintingHeld());
            clock.advance(100);
        }
        EXPECT_FALSE(tab.stage()->isPaintingHeld());
        // Painting and pop-up end separately: with a slow server the picture appears after the
        // second, but the pop-up stays until the statuses arrive.
        EXPECT_EQ(application->chrome()->loading(), !answered);

        server.setFault(DemoServer::Fault::None, "getstatus");
        server.releaseHeldReplies();
        awaitStatuses();
        EXPECT_FALSE(application->chrome()->loading());
        // The next round waits for one "getstatus" request, which a request left over from this
        // round would satisfy too early.
        server.clearRequests();
    }
}

TEST_F(Opening, ASizeCountsOnlyWhenItIsComplete)
{
    demo::Dashboard dashboard = office().dashboard();
    dashboard.fields.remove("height");
    // The width is still in the record, but without a height it is not used either: both sides
    // fall back to the default of 2560 by 1536.
    EXPECT_EQ(open(dashboard).view().size(), QSizeF(2560, 1536));
}

TEST_F(Opening, ADrawingSavedWithPanelsIsKept)
{
    demo::Dashboard dashboard = office().dashboard();
    // Edits the attribute in the drawing's text. Once open, the view is expected to report no
    // panels, yet to keep all three objects at the places they were saved in.
    dashboard.diagram.replace("multipanel=\"false\"", "multipanel=\"true\"");
    DashboardTab& tab = open(dashboard);

    EXPECT_FALSE(tab.view().multipanel());
    EXPECT_EQ(tab.getDiagramObjects().size(), 3);
    EXPECT_GT(countTinted(picture(tab), okColor, {100, 100, 88, 128}), 6000);
}

TEST_F(Opening, LinksToComposedSymbolsAndInsideGroupsDoNotStopTheOpening)
{
    // The drawing is made in a real view and saved from there, to get a composition and a group as
    // the program itself writes them.
    DashboardTab& editor = open(Sketch("editor"));
    dravlo::diagram::DiagramView& view = editor.view();
    editor.setDiagramSettings(true);
    const auto rack = view.createSprite("Rack", QPointF(100, 100));
    const auto blade = view.createSprite("Blade", QPointF(100, 300));
    const auto first = view.createSprite("Server", QPointF(400, 100));
    const auto second = view.createSprite("Server", QPointF(600, 100));
    ASSERT_TRUE(view.createComposition(rack.get(), blade.get()));
    // The first link ends on a blade that is part of a rack, the second joins two symbols that are
    // grouped afterwards. Both kinds have to find their ends again when the saved drawing is read.
    view.createLink(first.get(), blade.get(), {first->innercenter(), blade->innercenter()});
    view.createLink(first.get(), second.get(), {first->innercenter(), second->innercenter()});
    view.selectObject(first.get());
    view.selectObject(second.get());
    ASSERT_TRUE(view.groupSelectedObjects(true));

    DashboardTab& tab = open(demo::Dashboard{.uid = "saved", .diagram = view.toXML().toString()});

    EXPECT_EQ(tab.state(), DashboardTab::State::Shown);
    EXPECT_EQ(tab.view().getGroups().size(), 1);
    EXPECT_EQ(tab.view().countSelectedObjects(), 0);
}

TEST_F(Opening, ALateRecordGoesIntoItsOwnTab)
{
    DashboardTab& first = open(office());
    server.data().addDashboard(office("slow").dashboard());
    DashboardTab& second = startOpening("slow");
    // The swipe comes while the record is still on its way, so the reply has to be matched to the
    // tab that asked for it, not to whichever one is on show.
    application->swipeSlide("left");

    finishOpening(second);

    EXPECT_EQ(first.dashboarddata()["name"], Value("office"));
    EXPECT_EQ(second.dashboarddata()["name"], Value("slow"));
}

TEST_F(Opening, ARecordForAClosedTabIsDropped)
{
    DashboardTab& first = open(office());
    server.data().addDashboard(office("slow").dashboard());
    server.setFault(DemoServer::Fault::Hold, "getsaveddashboard");
    startOpening("slow");
    // The office dashboard made the first request and "slow" makes the second. Waiting for it
    // ensures that a reply is really being held when the tab is closed.
    awaitRequests("getsaveddashboard", 2);

    application->removeDashboard();
    EXPECT_FALSE(application->chrome()->loading());
    server.releaseHeldReplies();
    // Gives the released reply time to arrive; checked at once, the test would pass before the
    // record had a chance to land in the remaining tab.
    refresh();

    EXPECT_EQ(application->num(), 1);
    EXPECT_EQ(first.dashboarddata()["name"], Value("office"));
}

TEST_F(Opening, AControlNamedByADashboardOpensItInTheTabOnShow)
{
    // Without an open tab there is nothing to load into, so the call gives only the error event.
    application->loadd("office");
    EXPECT_THAT(events, ElementsAre("dashboardOpenError"));

    DashboardTab& tab = open(office());
    server.data().addDashboard(office("second").dashboard());
    events.clear();
    // The record replaces the one in the existing tab: the number of tabs stays at one, no start
    // or screen event is raised, and "office" is no longer open afterwards.
    application->loadd("second");
    EXPECT_TRUE(support::waitUntil([&] { return tab.dashboarddata()["uid"] == Value("second"); }));
    clock.advanceFrames();
    awaitStatuses();

    EXPECT_EQ(tab.state(), DashboardTab::State::Shown);
    EXPECT_THAT(events, ElementsAre("dashboardOpenFinished"));
    EXPECT_EQ(application->num(), 1);
    EXPECT_FALSE(application->setCurrentDashboard("office"));
}

TEST_F(Opening, ASharedDashboardOpensAtTheStart)
{
    server.data().addDashboard(office().dashboard());
    // An empty connector falls back to "zkt", and the short language code "pt" is enough to get
    // the Portuguese texts.
    restart(StartParameters::from({{"shareduid", "office"}, {"connector", ""}, {"language", "pt"}}));
    clock.advanceFrames(2);

    ASSERT_EQ(application->num(), 1);
    finishOpening(*application->tabs()->current());
    EXPECT_EQ(application->chrome()->dashboardname(), "office");
    EXPECT_EQ(application->connector(), "zkt");
    EXPECT_EQ(myResources().getString("NoData"), "Sem dados");
}

TEST_F(Opening, ARecordAtHandCanLoseItsMonitoredObjects)
{
    server.data().addDashboard(office().dashboard());
    application->loadRemoteDashboardWithData(server.data().savedDashboard("office"));
    clock.advanceFrames();
    DashboardTab& tab = *application->tabs()->current();
    finishOpening(tab);
    EXPECT_EQ(tab.records()["a"]["selectedItem"], Value("1"));

    // Loads the same record again into the same tab, this time with both flags off. The binding to
    // the host disappears from "a", while the drawing keeps its three objects.
    application->loader().loadDashboardData(tab, server.data().savedDashboard("office"), false, false);
    finishOpening(tab);
    EXPECT_FALSE(tab.records()["a"].has("selectedItem"));
    EXPECT_EQ(tab.getDiagramObjects().size(), 3);
}

using Demonstration = ViewerTest;

TEST_F(Demonstration, EveryDashboardOpensWithoutAnAlert)
{
    server.data().load(DemoServer::bundledData);
    for (const Value& listed : server.data().dashboardList().values()) {
        const QString uid = listed["uid"].toString();
        // An expectation rather than an assertion, so one dashboard that fails is named by its uid
        // and the remaining ones are still tried.
        EXPECT_EQ(open(uid).state(), DashboardTab::State::Shown) << uid.toStdString();
    }
    EXPECT_THAT(takeAlerts(), IsEmpty());
}

class Streaming : public Opening {
protected:
    Streaming()
    {
        // Both dashboards have to be known to the server before the restart, since a streaming
        // viewer asks for its list right at the start.
        server.data().addDashboard(office("one").dashboard());
        server.data().addDashboard(office("two").dashboard());
        restart({.stream = true});
    }

    /// Lets a minute pass, with the list that the server then gives. Two dashboards have time to open.
    void list(const QByteArray& reply, double wait = DashboardStream::interval)
    {
        // Set before the clock moves, because the request for the list is made while it advances.
        // The assertion after that leaves only this helper, not the calling test.
        server.setReply("getrequestlist", reply);
        clock.advance(wait);
        ASSERT_TRUE(support::waitUntil([&] { return !application->stream().isAwaitingReply(); }));
        // Two turns, one for each dashboard that a list may add; each finishes the last tab. The
        // check on num() covers a list that closes every tab, where all().back() would have
        // nothing to return.
        for (int turn = 0; turn < 2; ++turn) {
            clock.advance(1100);
            if (application->num() > 0)
                finishOpening(*application->tabs()->all().back());
        }
    }

    QStringList openUids() const
    {
        QStringList uids;
        for (const auto& tab : application->tabs()->all())
            uids << tab->dashboarddata()["uid"].toString();
        return uids;
    }
};

TEST_F(Streaming, TheTabsFollowTheServersList)
{
    const QByteArray both = R"([{"uid": "one"}, {"uid": "two"}])";
    // The first list is requested as soon as streaming starts, so 1 ms is enough here; later calls
    // wait for the full interval. The tabs come out in the reverse order of the list.
    list(both, 1);
    EXPECT_THAT(openUids(), ElementsAre("two", "one"));

    // The same list again, text that is not JSON, an error object and null: none of them may close
    // a tab. Only a real list does so, and an empty one closes them all.
    for (const QByteArray& reply :
         {both, QByteArray("<html>"), QByteArray(R"({"error": "busy"})"), QByteArray("null")}) {
        list(reply);
        EXPECT_THAT(openUids(), ElementsAre("two", "one")) << reply.toStdString();
    }

    list(R"([{"uid": "one"}])");
    EXPECT_THAT(openUids(), ElementsAre("one"));
    list("[]");
    EXPECT_THAT(openUids(), IsEmpty());
}

TEST_F(Streaming, TheServerGetsPicturesAndFailedTabsDoNotPileUp)
{
    const QByteArray withUnknown = R"([{"uid": "one"}, {"uid": "unknown"}])";
    list(withUnknown, 1);
    // The unknown uid fails in both rounds. Two tabs after the second round mean that its failed
    // tab was not joined by another: one is shown, one has failed, and num() counts only the
    // former.
    list(withUnknown);
    EXPECT_EQ(application->tabs()->count(), 2);
    EXPECT_EQ(application->num(), 1);

    const Value pictures =
        YxFlexLib::deserialize(server.requests("streamdashboard").at(0).fields["jsonData"].toString());
    // Only the tab that is shown is sent, not the failed one. Its picture has the drawing's full
    // size of 1024 by 768, independent of the scale on screen.
    ASSERT_EQ(pictures.size(), 1);
    EXPECT_EQ(pictures[0]["uid"], Value("one"));
    const QImage image = QImage::fromData(*data::fromBase64(pictures[0]["image"].toString()));
    EXPECT_EQ(image.size(), QSize(1024, 768));
    EXPECT_GT(countTinted(image, okColor), 6000);
}

} // namespace
} // namespace yorvex
