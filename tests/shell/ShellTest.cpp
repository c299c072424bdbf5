#include "shell/ShellTest.h"

#include "theme/Alerts.h"
#include "viewer/viewer.h"

#include <QDir>
#include <QStandardPaths>

namespace yorvex {

void FakeKeychain::read(std::function<void(const QString&)> done)
{
    if (state != State::Silent)
        done(secret);
}

void FakeKeychain::write(const QString& newSecret, std::function<void(bool)> done)
{
    if (state == State::Working)
        secret = newSecret;
    if (state != State::Silent)
        done(state == State::Working);
}

ShellTest::ShellTest() : makeViewer([] { return std::make_unique<viewer>(); })
{
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    Alerts::instance().clear();
    for (const char* uid : {"beta", "Alpha", "alpha"})
        server.data().addDashboard({uid, data::Value::map({{"description", "What it shows"}})});
    server.addAccount({"ann", "open-sesame"});
    server.listen();
    Configuration::current() = {};
}

void ShellTest::start()
{
    shell.reset();
    shell = std::make_unique<Main>(keychain, makeViewer);
    ASSERT_TRUE(support::waitUntil([&] { return shell->view()->application() != nullptr; }));
}

void ShellTest::startConnected()
{
    start();
    shell->screens()->accessServerLogin();
    enterServer(server.host());
}

void ShellTest::enterServer(const QString& host)
{
    form().open();
    form().server = host;
    form().username = "ann";
    form().password = "open-sesame";
    form().ok();
    waitForSpinner();
}

void ShellTest::refresh()
{
    list().getDashboardsList();
    waitForSpinner();
}

void ShellTest::waitForSpinner()
{
    ASSERT_TRUE(support::waitUntil([&] { return !shell->activityIndicator()->shown(); }));
}

QStringList ShellTest::labels() const
{
    QStringList labels;
    for (const DashboardItem* item : list().items())
        labels.append(item->label());
    return labels;
}

QStringList ShellTest::takeAlerts()
{
    QStringList texts;
    for (Alerts& alerts = Alerts::instance(); alerts.count() > 0; alerts.dismiss())
        texts.append(alerts.message().isEmpty() ? alerts.title() : alerts.title() + ": " + alerts.message());
    return texts;
}

} // namespace yorvex
