#pragma once

#include "session/LoaderManager.h"
#include "shell/DashboardListCache.h"
#include "shell/ScreenMetrics.h"
#include "viewer/ViewerModule.h"

#include <functional>
#include <memory>

namespace yorvex {

class ActivityIndicator;

/// The viewer host. It keeps the dashboard viewer hidden until a dashboard has opened, then shows it in place of the
/// shell's screens and passes gestures on to it. Which dashboards are open is the viewer's own knowledge.
class Viewer final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* application READ application NOTIFY complete)
    Q_PROPERTY(bool onViewer READ onViewer NOTIFY stateChanged)
    Q_PROPERTY(QString badgeLabel READ badgeLabel NOTIFY stateChanged)

public:
    using ModuleFactory = std::function<std::unique_ptr<ViewerModule>()>;

    /// Where the viewer's module lies.
    static inline QString url = viewerModuleUrl;

    /// Starts loading the module. The viewer is made from the event loop once the module is at hand; if either fails,
    /// the shell goes on without a viewer.
    Viewer(ModuleFactory makeModule, ActivityIndicator& activity);

    /// Null until complete().
    ViewerModule* application() const { return m_module.get(); }
    /// Whether the viewer is on show.
    bool onViewer() const { return m_shown; }
    /// The number of open dashboards.
    int num() const { return m_module ? m_module->num() : 0; }
    /// That number, or the empty text for none.
    QString badgeLabel() const { return num() > 0 ? QString::number(num()) : QString(); }

    /// Opens a dashboard of the server in force, or brings it to the front if it is open. The user may give up
    /// waiting for it; its tab then goes, and the other tabs stay as they were.
    void load(const QString& duid);
    /// Closes every open dashboard when the session now leads to another server or user than theirs.
    void followSession();
    /// Shows the viewer with whatever is open in it.
    Q_INVOKABLE void handleDashboardOpenFinished();
    /// The back key: leaves the viewer if it is on show.
    Q_INVOKABLE void back();

    void setMetrics(const ScreenMetrics& metrics);

Q_SIGNALS:
    /// The module has been made.
    void complete();
    /// It could not be made.
    void failed();
    void stateChanged();

private:
    void attach(std::unique_ptr<ViewerModule> module);
    void scaleView();
    void handleEvent(const QString& type, const QString& detail);
    void handleDashboardOpenStart();
    void handleDashboardClose();
    void handleDashboardOpenError(const QString& serverError = {});
    void cancelOpen();
    void onPan(double offsetX, double offsetY);
    void onZoom(double scaleX);
    void onSwipe(int offsetX);

    ActivityIndicator& m_activity;
    ScreenMetrics m_metrics;
    bool m_shown = false;
    /// Whose dashboards are open.
    dashboardListCache::Owner m_owner;
    /// The dashboard that is being opened, while the spinner shows for it.
    QString m_opening;
    /// The last alert before the open, so that a failure that has been reported once is not reported again.
    int m_alertBeforeOpen = 0;
    LoaderManager m_loader;
    std::unique_ptr<ViewerModule> m_module;
};

} // namespace yorvex
