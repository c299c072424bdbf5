/*
 * Checks what a dashboard element tells its user and where a click on it leads: title and
 * addresses worked out from a status result, a double click that opens a page, and a tooltip
 * filled from the same data. The fixture puts a recorder in place of the browser and stores one
 * host on the demo server. Tests then open a dashboard, drive the stage's pointer, advance the
 * clock and compare what was recorded. The clock has to move between a pointer event and its
 * expectation, because clicks and tooltips depend on elapsed time.
 */
#include "viewer/ViewerTest.h"

#include "data/Json.h"
#include "diagram/view/DiagramObject.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"
#include "session/YxFlexLib.h"
#include "viewer/details/ElementDetails.h"
#include "widgets/WebLinks.h"
#include "widgets/tooltip/YxToolTip.h"
#include "widgets/tooltip/YxToolTipRenderer.h"

#include <QSignalSpy>

namespace yorvex {
namespace {

using data::parseJson;
using data::Value;
using demo::Sketch;
using testing::ElementsAre;
using testing::IsEmpty;

// For integers QRect::center() gives (149, 149) here, which is well inside the element and serves
// as the pointer's target.
constexpr QRect box(100, 100, 100, 100);

class Details : public ViewerTest {
protected:
    Details()
    {
        // Keeps the path alone, so the expectations need not know the host and port of the test
        // server. A query string is dropped as well.
        setBrowser([this](const QUrl& url) { opened << url.path(); });
        // The angle brackets in the name let the tooltip test show that the name is displayed as
        // plain text and not read as markup.
        server.data().setObject(YxFlexLib::HOST, "7",
                                parseJson(R"({"host_name": "<db>", "current_state": "0", "last_check": "12:00"})"));
    }
    // The handler holds `this`, so it has to be taken away before the fixture and its list are
    // gone.
    ~Details() override { setBrowser({}); }

    DashboardTab& openHost() { return open(Sketch("one").add("a", "Rectangle", box, Sketch::host("7"))); }

    // The clock stands still between the repetitions, so two of them count as a double click.
    static void click(DashboardTab& tab, QPointF point, int times = 1)
    {
        for (int time = 0; time < times; ++time) {
            tab.stage()->pointer().press(point);
            tab.stage()->pointer().release(point);
        }
    }

    QStringList opened;
    const QString hostPage = "/yorvex/seagull/www/index.php/extinfo/action/host/host_id/7";
};

TEST_F(Details, AddressesByKindStayOnTheServer)
{
    const QString pages = "/yorvex/seagull/www/index.php/extinfo/action/";
    const QString list = "/yorvex/seagull/www/index.php/statusgrid/action/services/?searchPanel=1&noframe=1";
    const struct {
        int objectType;
        const char* result;
        QString title;
        QString link;
        std::optional<QString> url;
    } cases[] = {
        {0, R"({"host_id": "../x", "host_name": "a&b", "display_status": "0"})", "a&b",
         pages + "host/host_id/%2E%2E%2Fx",
         list + "&filter[state_type]=1&filter[ack_or_downtime]=4&filter[host_name]=a%26b"},
        {0, R"({"host_id": 1, "info_link": "", "info_url": "/list?x=1"})", "", "", "/list?x=1"},
        {0, R"({"host_id": 1, "info_link": "@evil.example/", "info_url": ".evil.example/"})", "", "", ""},
        {1, R"({"host_id": 1, "service_id": 2, "service_description": "CPU", "display_status": "2"})", "CPU",
         pages + "service/host_id/1/service_id/2", std::nullopt},
        {3, R"({"children": [], "alias": "Web", "servicegroup_name": "w"})", "Web",
         pages + "servicegroup/?servicegroup_name=w",
         list
             + "&filter[state_type]=1&filter[current_state][]=1&filter[current_state][]=2&filter[current_state][]=3"
               "&filter[problem_has_been_acknowledged]=0&filter[scheduled_downtime_depth]=0&filter[servicegroup_name]="
               "w"},
        {4, R"({"levels": [], "name": "Shop"})", "Shop", "", ""},
        {15, R"({"children": [], "name": "Mine", "link": "/f?id=1"})", "Mine", "/f?id=1", "/f?id=1&noframe=1"},
        {8, R"({"host_id": 1})", "", "", std::nullopt},
    };
    const DashboardTab& tab = openHost();
    const QString base = "http://" + server.host();
    // An empty path stays empty; prefixing it would turn "no link" into the server's front page.
    const auto absolute = [&](const QString& path) { return path.isEmpty() ? path : base + path; };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.result);
        // Overwrites the result in the open tab's record, so one dashboard serves the whole table.
        tab.records().set("a", Value::map({{"objectType", row.objectType}, {"dataresult", parseJson(row.result)}}));
        const ElementDetails details = getLastResultData(tab, "a");
        EXPECT_EQ(details.title, row.title);
        EXPECT_EQ(details.link, absolute(row.link));
        EXPECT_EQ(details.url, row.url ? std::optional(absolute(*row.url)) : std::nullopt);
    }

    // An id without a record and a record whose result is an empty map are different cases with
    // different texts.
    EXPECT_EQ(getLastResultData(tab, "nobody").body, "No data");
    tab.records()["a"].set("dataresult", Value::map());
    EXPECT_EQ(getLastResultData(tab, "a").body, "You do not have permission to view this item.");
}

TEST_F(Details, OnlyWebPagesOpenInTheBrowser)
{
    QStringList shown;
    // Replaces the fixture's recorder, because scheme, host and query matter in this test.
    setBrowser([&](const QUrl& url) { shown << url.toString(); });
    const std::pair<const char*, bool> cases[] = {
        {"javascript:alert(1)", false},    {"file:///etc/passwd", false},
        {"mailto:ops@example.org", false}, {"http:/no-host", false},
        {"//example.org/x", false},        {"", false},
        {" HTTPS://example.org/a ", true}, {"http://example.org:8080/b?c=d", true},
    };
    for (const auto& [address, opens] : cases)
        EXPECT_EQ(openInBrowser(address), opens) << address;
    EXPECT_THAT(shown, ElementsAre("https://example.org/a", "http://example.org:8080/b?c=d"));
}

TEST_F(Details, ElementsReactOnlyWithNavigation)
{
    ElementActions& actions = application->elementActions();
    QSignalSpy clicks(&actions, &ElementActions::createTooltipIframe);
    click(openHost(), box.center(), 2);
    clock.advance(1000);
    // Navigation has not been switched on yet, so even a double click opens nothing.
    EXPECT_THAT(opened, IsEmpty());

    actions.setNavigation(true);
    // Opened anew after the switch, so that its elements are set up with navigation on.
    DashboardTab& tab = openHost();
    click(tab, box.center(), 2);
    clock.advance(1000);
    EXPECT_THAT(opened, ElementsAre(hostPage));
    // The second that has passed shows that a double click is not reported as a single click
    // afterwards.
    EXPECT_THAT(clicks, IsEmpty());

    click(tab, box.center());
    clock.advance(1000);
    EXPECT_THAT(clicks, ElementsAre(QVariantList{"a"}));

    actions.removeAllNodeEvents(tab);
    click(tab, box.center(), 2);
    // Still the one page from the earlier double click; the last two clicks added nothing.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_THAT(tab.element("a")->filters(), IsEmpty());
}

TEST_F(Details, TheTooltipShowsTheElementsResultAndOpensItsPage)
{
    DashboardTab& tab = openHost();
    const auto tooltip = runtime::make<YxToolTip>();
    tooltip->addToolTip(*tab.element("a"));
    // The tooltip knows nothing of dashboards: this listener fills it from the tab's result when
    // it shows, and the next one follows its link when the button is clicked.
    tooltip->addEventListener(YxToolTipEvent::TOOLTIP_SHOW, &tab.work(),
                              [&](YxToolTipEvent& event) { ElementActions::handleTooTipData(tab, event); });
    tooltip->addEventListener(YxToolTipEvent::BUTTON_CLICK, &tab.work(),
                              [](YxToolTipEvent& event) { ElementActions::handleTooTipClick(event); });
    runtime::Pointer& pointer = tab.stage()->pointer();

    pointer.move(box.center());
    clock.advance(400);
    ASSERT_TRUE(tooltip->menu());
    EXPECT_EQ(tooltip->menu()->header().text(), "<db>");
    EXPECT_EQ(tooltip->menu()->body().text(), "12:00");
    support::keepPicture(picture(tab), "tooltip");

    click(tab, tooltip->menu()->linkButton().getBounds(nullptr).center());
    EXPECT_THAT(opened, ElementsAre(hostPage));
    // This point lies outside the element and the tooltip, so the tooltip closes.
    pointer.move({900, 700});
    EXPECT_FALSE(tooltip->menu());

    QSignalSpy dialogs(application->chrome(), &ViewerChrome::moreInfoRequested);
    application->elementActions().createMoreInfo(tab, "a");
    EXPECT_THAT(dialogs, ElementsAre(QVariantList{"12:00"}));
}

TEST_F(Details, TheTooltipWaitsAndStaysOnScreen)
{
    DashboardTab& tab = open(Sketch("edge").add("a", "Rectangle", {924, 0, 100, 100}));
    const auto tooltip = runtime::make<YxToolTip>();
    tooltip->addToolTip(*tab.element("a"));
    tooltip->setScale(2);
    tooltip->setTooltipdata(Value::map({{"body", "text"}, {"link", "http://example.org/"}}));
    runtime::Pointer& pointer = tab.stage()->pointer();

    pointer.move({1014, 50});
    // The pointer leaves after 299 ms, before the tooltip is due. The full second that follows
    // shows that the wait was cancelled and not just postponed.
    clock.advance(299);
    pointer.move({500, 500});
    clock.advance(1000);
    EXPECT_FALSE(tooltip->menu());

    pointer.move({1014, 50});
    clock.advance(400);
    ASSERT_TRUE(tooltip->menu());
    // The element touches the right edge of the 1024 wide canvas, so the tooltip opens to the left
    // of the pointer: 1014 - 2 = 1012, less twice the width of 230 at scale 2, gives x = 552.
    // Vertically it starts 2 below the pointer, at 52.
    EXPECT_EQ(tooltip->menu()->position(), QPointF(1012 - 2 * 230, 52));
    // A link without a label shows no button, and the data is not given a label on the way.
    EXPECT_FALSE(tooltip->menu()->linkButton().visible());
    EXPECT_TRUE(tooltip->tooltipdata()["linklabel"].isNull());

    tooltip->removeToolTip();
    EXPECT_FALSE(tooltip->menu());
}

} // namespace
} // namespace yorvex
