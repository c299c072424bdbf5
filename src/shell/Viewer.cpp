/*
 * Hosts the dashboard viewer: loads its module, opens dashboards in it and tracks whether it is on
 * show. The loader's callback makes the module and attach() wires its signals, after which
 * outcomes arrive as events in handleEvent(). load() starts an open and the spinner; a finish, an
 * error, a close or a change of session ends the spinner. m_shown alone decides whether gestures
 * and the back key reach the module.
 */
#include "shell/Viewer.h"

#include "runtime/Trace.h"
#include "session/YxFlexLib.h"
#include "shell/ActivityIndicator.h"
#include "theme/Alerts.h"

namespace yorvex {

Viewer::Viewer(ModuleFactory makeModule, ActivityIndicator& activity) : m_activity(activity)
{
    m_loader.makeLoader(
        url,
        [this, makeModule = std::move(makeModule)] {
            try {
                attach(makeModule());
            } catch (const std::exception& error) {
                // The exception stops here, m_module stays null if the factory threw, and a later
                // load() answers with the open error.
                YxFlexLib::handleError(error.what());
                Q_EMIT failed();
            }
        },
        [this] { Q_EMIT failed(); });
}

void Viewer::attach(std::unique_ptr<ViewerModule> module)
{
    m_module = std::move(module);
    connect(application(), &ViewerModule::dispatched, this, &Viewer::handleEvent);
    // The viewer's tabs open and fail also without an event, on retries of its own.
    connect(application(), &ViewerModule::numChanged, this, &Viewer::stateChanged);
    connect(application(), &ViewerModule::gesturePan, this, &Viewer::onPan);
    connect(application(), &ViewerModule::gestureZoom, this, &Viewer::onZoom);
    connect(application(), &ViewerModule::gestureSwipe, this, &Viewer::onSwipe);
    scaleView();
    // Comes last, so that whoever reacts finds the module connected and sized.
    Q_EMIT complete();
}

void Viewer::load(const QString& duid)
{
    // Taken before anything can fail, because handleDashboardOpenError() compares against it to
    // see whether an alert has been shown since.
    m_alertBeforeOpen = Alerts::instance().lastSerial();
    if (!m_module)
        return handleDashboardOpenError();

    // Must come before m_opening is set and the spinner begins, since a change of session clears
    // both.
    followSession();
    m_opening = duid;
    m_activity.begin(this, [this] { cancelOpen(); });
    scaleView();
    const ServerAddress address = YxFlexLib::getDefaultURI();
    m_module->setSettings(address.hostserviceprovider, address.token);
    // True means that the dashboard was open already, so no event is awaited. Otherwise the result
    // comes later through handleEvent().
    if (m_module->setCurrentDashboard(duid))
        handleDashboardOpenFinished();
    else
        m_module->loadRemoteDashboad(duid, YxFlexLib::getDefaultURI().token);
    Q_EMIT stateChanged();
}

void Viewer::followSession()
{
    const dashboardListCache::Owner owner = dashboardListCache::Owner::current();
    // The new owner is stored even when there is no module yet, so a module made later is not
    // measured against an outdated one.
    if (std::exchange(m_owner, owner) == owner || !m_module)
        return;
    m_opening.clear();
    m_activity.end(this);
    m_module->removeAllDashboards();
    Q_EMIT stateChanged();
}

void Viewer::cancelOpen()
{
    // The exchange forgets the dashboard as it hands over its id. The id is empty if the viewer
    // began the open by itself, as only load() sets it.
    if (m_module)
        m_module->cancelOpen(std::exchange(m_opening, {}));
    Q_EMIT stateChanged();
}

void Viewer::back()
{
    // m_shown becomes true only where m_module is set, and the module is never reset, so no null
    // check is needed. m_shown itself turns false on the CLOSE event.
    if (m_shown)
        m_module->handleToolbarEvent("Close");
}

void Viewer::setMetrics(const ScreenMetrics& metrics)
{
    m_metrics = metrics;
    scaleView();
}

// Metrics that arrive before the module are kept in m_metrics and applied by attach(). At a theme
// scale of 0.5 the bar is 44 high, at least 38.5, with icons 33 wide.
void Viewer::scaleView()
{
    if (!m_module)
        return;
    const double scale = m_metrics.themeScale;
    m_module->setSize(QSizeF(m_metrics.fullWidth, m_metrics.fullHeight));
    m_module->setControlBarSizes({.mainControlBarContainerHeightMin = scale * 77,
                                  .mainControlBarContainerHeight = scale * 88,
                                  .mainControlBarContainerHeightBase = scale * 88,
                                  .mainControlBarContainerIconsWidth = scale * 66,
                                  .mainControlBarTitleFontSize = scale * 32,
                                  .mainControlBarContainerIconsGap = scale * 30});
}

void Viewer::handleEvent(const QString& type, const QString& detail)
{
    runtime::trace("Viewer", type);
    if (type == viewerEvent::OPEN_START)
        handleDashboardOpenStart();
    else if (type == viewerEvent::OPEN_FINISHED)
        handleDashboardOpenFinished();
    else if (type == viewerEvent::OPEN_ERROR)
        handleDashboardOpenError(detail);
    else if (type == viewerEvent::CLOSE)
        handleDashboardClose();
}

void Viewer::handleDashboardOpenStart()
{
    // The viewer may open a dashboard of its own accord.
    if (!m_activity.shown())
        m_alertBeforeOpen = Alerts::instance().lastSerial();
    // After load() this repeats a begin for the same owner with the same way to cancel.
    m_activity.begin(this, [this] { cancelOpen(); });
}

void Viewer::handleDashboardOpenFinished()
{
    if (!m_module)
        return;
    m_opening.clear();
    m_activity.end(this);
    m_shown = true;
    scaleView();
    Q_EMIT stateChanged();
}

void Viewer::handleDashboardClose()
{
    // An open that began inside the viewer must not leave the list behind a spinner.
    m_opening.clear();
    m_activity.end(this);
    m_shown = false;
    Q_EMIT stateChanged();
}

void Viewer::handleDashboardOpenError(const QString& serverError)
{
    // A dashboard that is on show stays so: its background picture may fail after it has opened.
    m_opening.clear();
    m_activity.end(this);
    // The session or the viewer may have said already what went wrong, with the server's own words.
    if (Alerts::instance().lastSerial() == m_alertBeforeOpen)
        m_activity.alertMsg("Error opening dashboard", serverError);
    Q_EMIT stateChanged();
}

void Viewer::onPan(double offsetX, double offsetY)
{
    if (m_shown)
        m_module->followPan(offsetX, offsetY);
}

void Viewer::onZoom(double scaleX)
{
    if (m_shown)
        m_module->followZoom(scaleX);
}

void Viewer::onSwipe(int offsetX)
{
    if (m_shown)
        m_module->followSwipe(offsetX);
}

} // namespace yorvex
