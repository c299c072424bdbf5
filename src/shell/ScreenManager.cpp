/*
 * Starts on the dashboard list when a server is stored and otherwise waits for a choice on the
 * teaser. Both ways in go through showMainScreen(), which initialises the list once.
 */
#include "shell/ScreenManager.h"

#include "session/Configuration.h"
#include "session/YxFlexLib.h"

#include <QDesktopServices>
#include <QUrl>

namespace yorvex {

ScreenManager::ScreenManager(SecretStore& secrets, ActivityIndicator& activity, Viewer& viewer)
    : m_settings(secrets), m_mainScreen(m_settings, activity, viewer)
{
    if (!m_settings.data().server.isEmpty())
        showMainScreen();
}

void ScreenManager::accessDemo()
{
    YxFlexLib::logEvent("User access DEMO");
    // Set before the screen is shown, because initialize() reads it to choose the demonstration
    // list.
    YxFlexLib::demo = true;
    showMainScreen();
}

void ScreenManager::accessServerLogin()
{
    YxFlexLib::logEvent("User access SERVERLOGIN");
    showMainScreen();
}

void ScreenManager::accessMoreInfo()
{
    YxFlexLib::logEvent("User access MOREINFO");
    QDesktopServices::openUrl(QUrl(Configuration::current().makerUrl));
}

void ScreenManager::showMainScreen()
{
    if (std::exchange(m_onMainScreen, true))
        return;
    Q_EMIT activeScreenChanged();
    m_mainScreen.initialize();
}

} // namespace yorvex
