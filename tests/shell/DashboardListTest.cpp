#include "runtime/net/Http.h"
#include "session/Cache.h"
#include "shell/ShellTest.h"

#include <QFile>

using namespace yorvex;
using data::Value;
using testing::ElementsAre;
using testing::IsEmpty;
using Fault = demo::DemoServer::Fault;

using DashboardListTest = ShellTest;

TEST_F(DashboardListTest, ShowsUsableRecordsInCodeOrderAndAgainFromTheCache)
{
    server.data().addDashboard({"no picture", Value::map({{"image", ""}})});
    startConnected();
    EXPECT_THAT(labels(), ElementsAre("Alpha", "alpha", "beta"));
    EXPECT_EQ(server.requests().back().fields["extended"], Value("1"));
    list().setFavorite(list().items()[2], true);

    server.close();
    start();
    waitForSpinner();
    EXPECT_EQ(list().title(), "Dashboards on " + server.host());
    EXPECT_FALSE(shell->launching());
    list().setFiltered(true);
    EXPECT_THAT(labels(), ElementsAre("beta"));
    EXPECT_THAT(takeAlerts(), IsEmpty());
}

TEST_F(DashboardListTest, EveryFailureAlertsAndKeepsListAndCache)
{
    startConnected();
    const Value cached = Cache::load("dashboardlist");
    const auto expectKept = [&](const QString& alert) {
        waitForSpinner();
        EXPECT_THAT(takeAlerts(), ElementsAre(alert));
        EXPECT_EQ(labels().size(), 3);
        EXPECT_EQ(Cache::load("dashboardlist"), cached);
    };
    const QString unreachable = "Error connecting to server: The server did not answer.";
    const QString unreadable = "Error getting data from server";

    const std::pair<Fault, QString> faults[] = {
        {Fault::ServerError,
         "Error connecting to server: The server answered with an error (HTTP 500: Internal error)."},
        {Fault::Disconnect, unreachable},
        {Fault::EmptyBody, unreadable},
        {Fault::NotJson, unreadable},
        {Fault::ErrorMember, unreadable + ": " + demo::DemoServer::errorText},
    };
    for (const auto& [fault, alert] : faults) {
        server.setFault(fault);
        list().getDashboardsList();
        expectKept(alert);
    }

    server.setFault(Fault::None);
    for (const char* body : {"null", "7", R"({"status":"error"})"}) {
        server.setReply("getdashboardinitial", body);
        list().getDashboardsList();
        expectKept(unreadable);
    }

    server.setFault(Fault::Hold);
    list().getDashboardsList();
    clock.advance(runtime::httpTimeoutMs - 1);
    EXPECT_TRUE(shell->activityIndicator()->shown());
    clock.advance(1);
    expectKept(unreachable);

    server.close();
    list().getDashboardsList();
    expectKept(unreachable);
}

TEST_F(DashboardListTest, ARealEmptyListReplacesListAndCache)
{
    startConnected();
    server.setReply("getdashboardinitial", "[]");
    refresh();
    EXPECT_THAT(labels(), IsEmpty());
    EXPECT_FALSE(Cache::load("dashboardlist"));
    EXPECT_THAT(takeAlerts(), IsEmpty());
}

TEST_F(DashboardListTest, FavouritesSurviveARefreshOfTheSameServerOnly)
{
    startConnected();
    list().setFavorite(list().items()[0], true);
    list().setFavorite(list().items()[2], true);
    list().setFiltered(true);
    server.data().addDashboard({"beta", Value::map({{"favorite", false}})});
    refresh();
    EXPECT_THAT(labels(), ElementsAre("Alpha"));

    enterServer(server.host().replace("127.0.0.1", "localhost"));
    EXPECT_THAT(labels(), IsEmpty());
}

TEST_F(DashboardListTest, OnlyTheNewestRefreshCounts)
{
    startConnected();
    server.clearRequests();
    server.setFault(Fault::Hold);
    list().getDashboardsList();
    ASSERT_TRUE(support::waitUntil([&] { return !server.requests().empty(); }));

    server.setFault(Fault::None);
    server.data().removeDashboard("beta");
    int fills = 0;
    QObject::connect(&list(), &MainScreen::listChanged, [&] { ++fills; });
    list().getDashboardsList();
    server.releaseHeldReplies();
    waitForSpinner();
    EXPECT_THAT(labels(), ElementsAre("Alpha", "alpha"));
    EXPECT_EQ(fills, 1);
}

TEST_F(DashboardListTest, ACacheOfAnotherServerIsNotShownAndADamagedOneIsAskedForAgain)
{
    demo::DemoServer demonstration;
    demonstration.data().addDashboard({"demo"});
    demonstration.listen();
    Configuration::current().defaultHostServiceProviderDemo = demonstration.host();
    startConnected();
    form().accessDemo();
    waitForSpinner();
    EXPECT_THAT(labels(), ElementsAre("demo"));
    EXPECT_EQ(list().title(), "Demonstration Dashboards");

    // The server's own list has waited under the demonstration's.
    server.clearRequests();
    start();
    waitForSpinner();
    EXPECT_EQ(labels().size(), 3);
    EXPECT_EQ(list().title(), "Dashboards on " + server.host());
    EXPECT_THAT(server.requests(), IsEmpty());

    refresh();
    QFile::resize(Cache::filePath("dashboardlist"), 40);
    server.clearRequests();
    start();
    waitForSpinner();
    EXPECT_EQ(labels().size(), 3);
    EXPECT_EQ(server.requests().size(), 1U);
}

TEST_F(DashboardListTest, EachServerKeepsItsOwnListAndTheHeaderNamesTheOneInForce)
{
    startConnected();
    list().setFavorite(list().items()[0], true);
    demo::DemoServer other;
    other.addAccount({"ann", "open-sesame"});
    other.data().addDashboard({"gamma"});
    ASSERT_TRUE(other.listen());
    const QString otherHost = other.host();
    other.close();

    enterServer(otherHost);
    EXPECT_EQ(list().title(), "Dashboards on " + otherHost);
    EXPECT_THAT(labels(), IsEmpty());
    EXPECT_THAT(takeAlerts(), ElementsAre("Error connecting to server: The server did not answer."));

    ASSERT_TRUE(other.listen(otherHost.section(':', 1).toUShort()));
    refresh();
    EXPECT_THAT(labels(), ElementsAre("gamma"));

    // Back to the first server: its own list shows at once, favourite and all, while it is asked again.
    server.setFault(Fault::Hold);
    form().open();
    form().server = server.host();
    form().ok();
    EXPECT_EQ(list().title(), "Dashboards on " + server.host());
    list().setFiltered(true);
    EXPECT_THAT(labels(), ElementsAre("Alpha"));
    shell->back();
    EXPECT_FALSE(shell->activityIndicator()->shown());
    EXPECT_THAT(labels(), ElementsAre("Alpha"));

    start();
    waitForSpinner();
    EXPECT_EQ(list().title(), "Dashboards on " + server.host());
    EXPECT_EQ(labels().size(), 3);
    EXPECT_THAT(takeAlerts(), IsEmpty());
}
