#pragma once

#include "demo/DemoServer.h"
#include "runtime/ManualClock.h"
#include "shell/Main.h"
#include "support/Fixtures.h"

#include <gmock/gmock.h>

namespace yorvex {

/// A keychain in memory, which can be absent or silent.
class FakeKeychain final : public SecretStore {
public:
    enum class State { Working, Absent, Silent };

    void read(std::function<void(const QString&)> done) override;
    void write(const QString& secret, std::function<void(bool)> done) override;

    State state = State::Working;
    QString secret;
};

/// The shell on a clean device, with a server that has the dashboards "beta", "Alpha" and "alpha".
class ShellTest : public testing::Test {
protected:
    ShellTest();

    /// Starts the application, after ending one that is running.
    void start();
    /// Starts on a device that has been given the server, and waits for the list.
    void startConnected();
    void enterServer(const QString& host);
    void refresh();
    void waitForSpinner();

    MainScreen& list() const { return *shell->screens()->mainScreen(); }
    SettingsContainer& form() const { return *list().settingsPopUp(); }
    QStringList labels() const;
    /// Closes the alerts, and gives "title" or "title: message" for each, the newest first.
    static QStringList takeAlerts();

    runtime::ManualClock clock;
    demo::DemoServer server;
    FakeKeychain keychain;
    Viewer::ModuleFactory makeViewer;
    std::unique_ptr<Main> shell;
};

} // namespace yorvex
