/*
 * Ties the session, the viewer and the shell's screens together. The constructor starts the
 * session, builds the screens and then connects the signals that end the launch picture. After
 * that, resize(), setActive() and back() pass outside events on to the viewer, the session or the
 * spinner.
 */
#include "shell/Main.h"

#include "session/Configuration.h"
#include "session/YxFlexLib.h"
#include "shell/Thumbnail.h"
#include "theme/StartUp.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QScreen>

namespace yorvex {

namespace {

void logScreenResolution()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // size() is in device-independent units: 1024 by 768 at a ratio of 2 is logged as 2048 by
        // 1536.
        const QSize pixels = screen->size() * screen->devicePixelRatio();
        YxFlexLib::logEvent("Screen resolution", data::Value::map({{"width", pixels.width()},
                                                                   {"height", pixels.height()},
                                                                   {"dpi", screen->physicalDotsPerInch()}}));
    }
}

} // namespace

Main::Main(SecretStore& secrets, Viewer::ModuleFactory makeViewer) : m_view(std::move(makeViewer), m_activity)
{
    YxFlexLib::start(YxFlexLib::Mode::Tablet, {.alert = [this](const QString& title, const QString& message, int) {
                         m_activity.alertMsg(title, message);
                     }});
    m_screens = std::make_unique<ScreenManager>(secrets, m_activity, m_view);

    connect(&m_view, &Viewer::complete, this, &Main::handleViewerComplete);
    connect(&m_view, &Viewer::failed, this, &Main::removeLaunchImage);
    connect(&m_view, &Viewer::stateChanged, this, &Main::screensRunningChanged);
    connect(m_screens->mainScreen(), &MainScreen::complete, this, &Main::removeLaunchImage);
    logScreenResolution();
}

Main::~Main()
{
    // The session must not alert through an object that is gone.
    YxFlexLib::start(YxFlexLib::Mode::Tablet);
}

std::unique_ptr<ThemedWindow> Main::openWindow()
{
    // The static makes the registration run once, however many windows are opened.
    [[maybe_unused]] static const int registration = qmlRegisterType<Thumbnail>("Yorvex.Shell", 1, 0, "Thumbnail");
    return std::make_unique<ThemedWindow>(QUrl("qrc:/qml/shell/Main.qml"),
                                          QVariantMap{{"shell", QVariant::fromValue(this)}});
}

void Main::resize(double width, double height, double themeScale)
{
    m_metrics = ScreenMetrics::of({width, height}, themeScale);
    m_view.setMetrics(m_metrics);
    Q_EMIT metricsChanged();
}

void Main::setActive(bool active)
{
    // A repeated report of the same state must not end the session or signal twice.
    if (std::exchange(m_active, active) == active)
        return;
    if (!active)
        YxFlexLib::endSession();
    Q_EMIT screensRunningChanged();
}

void Main::back()
{
    // A wait that runs under an open dashboard is left alone; there the key goes to the viewer.
    if (screensRunning() && m_activity.shown())
        m_activity.cancel();
    else
        m_view.back();
}

void Main::handleViewerComplete()
{
    const Configuration& configuration = Configuration::current();
    YxFlexLib::startSession(YxFlexLib::version() == u"IOS" ? configuration.analyticsKeyIos
                                                           : configuration.analyticsKey);
    m_launchText = "Loading assets ...";
    Q_EMIT launchChanged();
    runtime::delay(this, launchPictureTime, [this] { removeLaunchImage(); });
}

void Main::removeLaunchImage()
{
    // The viewer's failure, a filled list and the delay after the viewer's completion can each
    // lead here, in any order; only the first one signals.
    if (std::exchange(m_launching, false))
        Q_EMIT launchChanged();
}

} // namespace yorvex
