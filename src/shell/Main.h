#pragma once

#include "shell/ActivityIndicator.h"
#include "shell/ScreenManager.h"
#include "shell/Viewer.h"

namespace yorvex {

class ThemedWindow;

/// The tablet application. It starts the session, owns the screens, the spinner and the viewer host, and follows the
/// launch, the screen's size and deactivation. There is one in a process, and Main.qml is its window.
class Main final : public QObject, private runtime::Trackable {
    Q_OBJECT
    Q_PROPERTY(yorvex::ScreenMetrics metrics READ metrics NOTIFY metricsChanged)
    Q_PROPERTY(QString launchText READ launchText NOTIFY launchChanged)
    Q_PROPERTY(bool launching READ launching NOTIFY launchChanged)
    Q_PROPERTY(bool screensRunning READ screensRunning NOTIFY screensRunningChanged)
    Q_PROPERTY(yorvex::ActivityIndicator* activityIndicator READ activityIndicator CONSTANT)
    Q_PROPERTY(yorvex::Viewer* view READ view CONSTANT)
    Q_PROPERTY(yorvex::ScreenManager* screens READ screens CONSTANT)

public:
    /// How long the launch picture stays once the viewer is ready, unless the list is filled first.
    static constexpr double launchPictureTime = 3000;

    /// `secrets` must outlive the application.
    Main(SecretStore& secrets, Viewer::ModuleFactory makeViewer);
    ~Main() override;

    /// Opens the window. It must end before this object does.
    std::unique_ptr<ThemedWindow> openWindow();

    const ScreenMetrics& metrics() const { return m_metrics; }
    Q_INVOKABLE void resize(double width, double height, double themeScale);

    bool launching() const { return m_launching; }
    QString launchText() const { return m_launchText; }

    /// Whether the shell's own screens are drawn and take input: not under a dashboard, and not while inactive.
    bool screensRunning() const { return m_active && !m_view.onViewer(); }
    /// False while the application is minimised or suspended.
    Q_INVOKABLE void setActive(bool active);

    /// The back and Escape keys: they end a wait on the shell's screens, and otherwise leave the viewer if it shows.
    Q_INVOKABLE void back();

    ActivityIndicator* activityIndicator() { return &m_activity; }
    Viewer* view() { return &m_view; }
    ScreenManager* screens() { return m_screens.get(); }

Q_SIGNALS:
    void metricsChanged();
    void launchChanged();
    void screensRunningChanged();

private:
    void handleViewerComplete();
    void removeLaunchImage();

    ScreenMetrics m_metrics;
    bool m_launching = true;
    QString m_launchText = QStringLiteral("Loading core ...");
    bool m_active = true;
    ActivityIndicator m_activity;
    Viewer m_view;
    /// Made once the session has been started, because its first screen may use it at once.
    std::unique_ptr<ScreenManager> m_screens;
};

} // namespace yorvex
