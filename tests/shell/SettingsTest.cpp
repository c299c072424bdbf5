#include "session/Cache.h"
#include "session/YxFlexLib.h"
#include "shell/ShellTest.h"

#include <QDirIterator>
#include <QStandardPaths>

using namespace yorvex;
using data::Value;
using testing::IsEmpty;

namespace {

class SettingsTest : public ShellTest {
protected:
    static bool anyFileHolds(const QByteArray& text)
    {
        QDirIterator files(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
                return true;
        }
        return false;
    }
};

} // namespace

TEST_F(SettingsTest, APasswordOfTheOlderFormMovesToTheKeychain)
{
    Cache::save(Value::map({{"server", server.host()}, {"username", "ann"}, {"password", "open-sesame"}}), "settings");
    start();
    waitForSpinner();
    EXPECT_EQ(labels().size(), 3);
    ASSERT_TRUE(anyFileHolds("open-sesame"));

    form().open();
    form().ok();
    waitForSpinner();
    EXPECT_FALSE(anyFileHolds("open-sesame"));

    start();
    refresh();
    EXPECT_EQ(server.requests().back().username, "ann");
    EXPECT_THAT(takeAlerts(), IsEmpty());
}

TEST_F(SettingsTest, WithoutAKeychainThePasswordLastsOneRunAndTheUserIsTold)
{
    startConnected();
    keychain.state = FakeKeychain::State::Absent;
    enterServer(server.host().replace("127.0.0.1", "localhost"));
    EXPECT_TRUE(takeAlerts().join("").startsWith("Password not saved"));
    // Once a run is enough.
    form().open();
    form().setSecure(true);
    takeAlerts();
    form().setSecure(false);
    form().ok();
    waitForSpinner();
    EXPECT_THAT(takeAlerts(), IsEmpty());
    EXPECT_EQ(server.requests().back().username, "ann");
    EXPECT_FALSE(anyFileHolds("open-sesame"));

    // What the keychain still holds was meant for the first server.
    start();
    EXPECT_TRUE(YxFlexLib::password.isEmpty());
}

TEST_F(SettingsTest, ASilentKeychainHoldsNothingUp)
{
    keychain.state = FakeKeychain::State::Silent;
    startConnected();
    clock.advance(MainSettings::secretStoreTimeout);
    EXPECT_TRUE(takeAlerts().join("").startsWith("Password not saved"));

    start();
    waitForSpinner();
    EXPECT_EQ(labels().size(), 3);

    QFile::remove(Cache::filePath("dashboardlist"));
    start();
    clock.advance(MainScreen::longestPasswordWait);
    waitForSpinner();
    EXPECT_TRUE(takeAlerts().join("").contains("password is wrong"));
}

TEST_F(SettingsTest, CancelUndoesNothingThatTheSslSwitchSaved)
{
    startConnected();
    form().open();
    form().username = "cancelled";
    form().cancel();
    form().open();
    EXPECT_EQ(form().username, "ann");

    form().username = "bob";
    server.close();
    form().setSecure(true);
    EXPECT_TRUE(form().isOpen());
    waitForSpinner();
    EXPECT_EQ(takeAlerts(), QStringList{"Error connecting to server"});
    form().cancel();
    start();
    EXPECT_EQ(YxFlexLib::username, "bob");
    EXPECT_TRUE(YxFlexLib::useHttps);
}

TEST_F(SettingsTest, ALoginThatCannotBeSentIsRefused)
{
    start();
    shell->screens()->accessServerLogin();
    form().server = server.host();
    form().password = "密码";
    form().ok();
    EXPECT_EQ(takeAlerts().size(), 1);
    EXPECT_TRUE(form().isOpen());
    EXPECT_FALSE(Cache::load("settings"));
}
