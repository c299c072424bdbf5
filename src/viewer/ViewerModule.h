#pragma once

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace yorvex {

/// The viewer's QML and assets, a module that a host loads before it makes the viewer (see LoaderManager).
inline const QString viewerModuleUrl = QStringLiteral(":/assets/viewer.rcc");

/// The events that the viewer sends to its host. A toolbar action is announced as "dashboard" and its name.
namespace viewerEvent {
inline const QString OPEN_START = QStringLiteral("dashboardOpenStart");
inline const QString OPEN_FINISHED = QStringLiteral("dashboardOpenFinished");
inline const QString OPEN_ERROR = QStringLiteral("dashboardOpenError");
inline const QString CLOSE = QStringLiteral("dashboardClose");
inline const QString TOGGLE_SCALE = QStringLiteral("dashboardToggleScale");
} // namespace viewerEvent

/// The measures of the viewer's toolbar, in pixels. A host scales them to its own theme.
struct ControlBarSizes {
    double mainControlBarContainerHeightMin = 46; ///< Collapsed.
    double mainControlBarContainerHeight = 60;    ///< Expanded.
    double mainControlBarContainerHeightBase = 60;
    double mainControlBarContainerIconsWidth = 45;
    double mainControlBarTitleFontSize = 18;
    double mainControlBarContainerIconsGap = 30;

    bool operator==(const ControlBarSizes&) const = default;
};

/// What a host knows of the dashboard viewer: the operations that drive it and the events that it answers with.
/// The class `viewer` is the real one. A host shows it with the item "qrc:/qml/viewer/ViewerScreen.qml", whose
/// property `application` takes that object, and hides it by hiding the item.
class ViewerModule : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// Names the server and the login token for the requests that follow.
    virtual void setSettings(const QString& host, const QString& token) = 0;

    /// Brings an open dashboard to the front and sends "dashboardOpenFinished". False when it is not open.
    virtual bool setCurrentDashboard(const QString& uid) = 0;

    /// Opens a dashboard in a new tab, or in the tab where it failed to open. Sends "dashboardOpenStart" at once, and
    /// later "dashboardOpenFinished" or "dashboardOpenError"; when the server cannot be reached, the session's alert is
    /// the only report. A tab that has failed is asked for again at each refresh, and shows its dashboard once it
    /// opens, without an event.
    virtual void loadRemoteDashboad(const QString& uid, const QString& token = {}) = 0;

    /// Gives up the openings and the refresh that the viewer waits for: new tabs go again, a tab that had failed
    /// before is failed again, and the others keep what they show. "Close" does so too.
    virtual void cancelWait() {}
    /// Gives up opening that dashboard, or every dashboard that is opening for an empty uid, and reports nothing: new
    /// tabs go with all that they wait for, and a tab where the dashboard had failed before is failed again.
    virtual void cancelOpen(const QString& uid) = 0;
    /// Closes every tab, for a host whose session now leads to another server.
    virtual void removeAllDashboards() = 0;

    /// Runs "Screen", "Shelf", "Close", "Update", "ToggleUpdate" or "ToggleScale", and announces it.
    virtual void handleToolbarEvent(const QString& action) = 0;

    /// Where the top left corner of the current dashboard lies on the screen.
    virtual QPointF getScroll() const = 0;
    virtual void setScroll(double x, double y) = 0;

    /// Zooms and centres the current dashboard. A relative scale is added to the present one, within 0.1 and 4.
    virtual void setScale(double scale = 1, bool relative = false) = 0;

    /// Goes to the next tab for "right" and to the previous one for "left".
    virtual void swipeSlide(const QString& direction = QStringLiteral("right")) = 0;

    /// The number of open dashboards, those that are loading included; a tab that has failed to open does not count.
    /// It changes also without an event, when a tab opens or fails of the viewer's own accord; see numChanged().
    virtual int num() const = 0;

    /// The screen area that dashboards are fitted to.
    virtual void setSize(QSizeF size) = 0;
    virtual void setControlBarSizes(const ControlBarSizes& sizes) = 0;

    /// What a host answers the gestures below with, for as long as it shows the viewer.
    void followPan(double offsetX, double offsetY);
    void followZoom(double scaleX);
    void followSwipe(int offsetX);

Q_SIGNALS:
    /// One of `viewerEvent`, or another toolbar action. Sent inside the call that causes it. For "dashboardOpenError"
    /// `detail` is what the server said was wrong, when it said anything.
    void dispatched(const QString& type, const QString& detail = {});
    /// num() has changed, for whatever reason.
    void numChanged();

    /// Gestures over the dashboard, from touch, mouse drag, wheel and arrow keys. The viewer only reports them.
    void gesturePan(double offsetX, double offsetY);
    void gestureZoom(double scaleX);
    /// An offset is -1 for a swipe to the left or up, 1 for one to the right or down, and otherwise 0.
    void gestureSwipe(int offsetX, int offsetY);
};

} // namespace yorvex
