#pragma once

#include "shell/MainScreen.h"

namespace yorvex {

/// Chooses between the two screens: the teaser of a first run, with its three targets, and the dashboard list.
/// Nothing leads back to the teaser.
class ScreenManager final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString activeScreen READ activeScreen NOTIFY activeScreenChanged)
    Q_PROPERTY(yorvex::MainScreen* mainScreen READ mainScreen CONSTANT)

public:
    /// Starts on the list when a server is stored.
    ScreenManager(SecretStore& secrets, ActivityIndicator& activity, Viewer& viewer);

    /// "teaser" or "main".
    QString activeScreen() const { return m_onMainScreen ? "main" : "teaser"; }
    MainScreen* mainScreen() { return &m_mainScreen; }

    // The teaser's targets.
    Q_INVOKABLE void accessDemo();
    Q_INVOKABLE void accessServerLogin();
    Q_INVOKABLE void accessMoreInfo();

Q_SIGNALS:
    void activeScreenChanged();

private:
    void showMainScreen();

    MainSettings m_settings;
    MainScreen m_mainScreen;
    bool m_onMainScreen = false;
};

} // namespace yorvex
