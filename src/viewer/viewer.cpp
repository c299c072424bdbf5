/*
 * Opens, switches and closes dashboard tabs, and turns requests from the host and the toolbar into
 * calls on the parts. Opening a new tab takes two steps: the tab joins the stack at once, and in
 * the next frame it is selected and the loader is asked for its dashboard. The loader's signals
 * come back to handleDashboardShown, which fits the tab and rebuilds the shelf. Toolbar actions
 * pass through handleToolbarEvent, which announces them unless they are refused. The chrome's
 * refresh flag decides whether the Screen action is accepted.
 */
#include "viewer/viewer.h"

#include "diagram/library/BundledDocument.h"
#include "diagram/library/SVGAssetLibrary.h"
#include "diagram/model/DiagramModel.h"
#include "runtime/Trace.h"
#include "runtime/display/Stage.h"
#include "session/LoaderManager.h"
#include "session/ResourceBundle.h"
#include "session/YxFlexLib.h"
#include "viewer/shelf/SnapshotItem.h"
#include "viewer/tabs/TabItem.h"
#include "viewer/tabs/TransitionItem.h"
#include "widgets/proxies/YxLinkProxy.h"
#include "widgets/proxies/YxObjectProxy.h"

#include <QQmlEngine>

#include <algorithm>
#include <mutex>

namespace yorvex {

using dravlo::diagram::DiagramModel;
using dravlo::diagram::SVGAssetLibrary;

namespace {

// How long a change in the number of tabs waits before the chrome hears of it. The count is read
// when the wait is over, so closing the last tab and opening another within it does not hide the
// viewer.
constexpr int tabCountDelay = 100;

/// Makes the bundled symbols the process's library, and names them group by group.
QStringList loadSymbolLibrary()
{
    const SVGAssetLibrary& lib = SVGAssetLibrary::loadBundled();
    QStringList libassets;
    for (const QString& group : lib.groupnames())
        libassets += lib.getSpriteNamesForGroup(group);
    return libassets;
}

void registerItems()
{
    constexpr const char* module = "Yorvex.Viewer";
    qmlRegisterType<SnapshotItem>(module, 1, 0, "SnapshotItem");
    qmlRegisterType<TabItem>(module, 1, 0, "TabItem");
    qmlRegisterType<TransitionItem>(module, 1, 0, "TransitionItem");
}

data::XmlElement loadMappings()
{
    DiagramModel::registerProxyClass<YxObjectProxy>("org.yorvex.YxObjectProxy");
    DiagramModel::registerProxyClass<YxLinkProxy>("org.yorvex.YxLinkProxy");
    return dravlo::diagram::bundledDocument("mappings.xml");
}

} // namespace

// Members are built in the order the header declares them, not in the order written here. The
// loader and the stream come last there, so the chrome and the tabs they reach through this viewer
// exist by then.
viewer::viewer(StartParameters parameters)
    : m_parameters(std::move(parameters)), m_diagramMappings(loadMappings()), m_loader(*this, loadSymbolLibrary()),
      m_stream(*this, m_tabs, [this](const QString& uid) { openDashboard(uid); })
{
    // QML types are registered for the whole process, so further viewers must not register them
    // again.
    static std::once_flag registered;
    std::call_once(registered, registerItems);
    // Run on its own, the viewer has no host that has loaded its module.
    if (!LoaderManager::openModule(viewerModuleUrl))
        throw std::runtime_error("The viewer's module cannot be read");
    myResources() = ResourceBundle(m_parameters.language);
    // These static pointers are set only after the module has opened. A constructor that throws
    // runs no destructor, so pointers set before the throw would be left dangling.
    YxObjectProxy::_objects = &m_yxObjects;
    YxLinkProxy::_links = &m_yxLinks;

    connect(&m_tabs, &TabStack::selected, this, &viewer::showTitle);
    connect(&m_tabs, &TabStack::countChanged, this, &viewer::followNum);
    // The chrome needs the count of all tabs, failed ones included, while followNum above leaves
    // those out.
    connect(&m_tabs, &TabStack::countChanged, this,
            [this] { runtime::delay(this, tabCountDelay, [this] { m_chrome.setShowViewer(m_tabs.count() > 0); }); });
    // A dashboard shown for the first time comes to the front. One that was reopened is fitted and
    // put on the shelf, but the user stays on the present tab.
    connect(&m_loader, &DashboardLoader::shown, this, [this](DashboardTab* tab) { handleDashboardShown(tab, true); });
    connect(&m_loader, &DashboardLoader::reopened, this,
            [this](DashboardTab* tab) { handleDashboardShown(tab, false); });
    connect(&m_statusRefresh, &StatusRefresh::ticked, this, &viewer::retryFailedTabs);
    connect(&m_loader, &DashboardLoader::ended, this, [this] { m_stream.loadDashboardList(); });

    connect(&m_statusRefresh, &StatusRefresh::updateElementStatusFinished, this,
            [this] { m_shelf.genCoverFlowData(); });
    connect(&m_elementActions, &ElementActions::moreInfoRequested, &m_chrome, &ViewerChrome::moreInfoRequested);

    constexpr QSizeF initialSize(1024, 768);
    setSize(initialSize);
    runtime::delay(this, 0, [this] { initComplete(); });
}

viewer::~viewer()
{
    // A viewer built later has put its own lists here, and those must stay. Both pointers are set
    // together, so testing one is enough.
    if (YxObjectProxy::_objects == &m_yxObjects) {
        YxObjectProxy::_objects = nullptr;
        YxLinkProxy::_links = nullptr;
    }
}

void viewer::initComplete()
{
    if (!m_parameters.shareduid.isEmpty())
        openDashboard(m_parameters.shareduid);
    if (m_parameters.stream)
        m_stream.start();
}

// ---- Opening ----

void viewer::setSettings(const QString& host, const QString& token)
{
    YxFlexLib::setDefaultSettings(host, token);
}

// Works only on tabs that are already open. False tells the host that it has to load the
// dashboard, and no event is sent then.
bool viewer::setCurrentDashboard(const QString& uid)
{
    DashboardTab* tab = m_tabs.findByUid(uid);
    if (!tab)
        return false;
    m_tabs.select(*tab);
    dispatch(viewerEvent::OPEN_FINISHED);
    return true;
}

void viewer::loadRemoteDashboad(const QString& uid, const QString& token)
{
    // The token becomes the default for later requests too. An empty one keeps the default that is
    // set.
    if (!token.isEmpty())
        YxFlexLib::defaultToken = token;
    openDashboard(uid);
    dispatch(viewerEvent::OPEN_START);
}

void viewer::loadRemoteDashboardWithData(const data::Value& record)
{
    dispatch(viewerEvent::OPEN_START);
    // The record is captured by value, because the callback runs in the next frame, when the
    // caller's reference may be gone.
    createDiagramTab([this, record](DashboardTab& tab) { m_loader.loadDashboardData(tab, record); });
}

void viewer::loadd(const QString& uid)
{
    DashboardTab* tab = m_tabs.current();
    if (!tab) {
        dispatch(viewerEvent::OPEN_ERROR);
        return;
    }
    // The tab takes the new uid before the request, so that cancelOpen and openDashboard find it
    // under the dashboard it is now loading.
    tab->setRequestedUid(uid);
    m_loader.requestDashboard(*tab, uid);
}

// An empty uid matches every tab. Only a tab whose loading the loader agrees to cancel is removed;
// the others stay open.
void viewer::cancelOpen(const QString& uid)
{
    bool currentWent = false;
    for (const auto& tab : m_tabs.all()) {
        if ((uid.isEmpty() || tab->requestedUid() == uid) && m_loader.cancel(*tab)) {
            // Compared before the removal, since afterwards the tab can no longer be the current
            // one.
            currentWent = currentWent || tab.get() == m_tabs.current();
            m_tabs.remove(*tab);
        }
    }
    // The QPointer turns null when its tab is destroyed, so there is a way back only while that
    // tab still exists.
    if (currentWent && m_shownBeforeOpen)
        m_tabs.select(*m_shownBeforeOpen);
    removeLoadingPopUp();
}

void viewer::removeAllDashboards()
{
    // The refresh and the rotation stop first, so that neither is left running over an empty
    // stack.
    setTimerStop();
    for (const auto& tab : m_tabs.all())
        m_tabs.remove(*tab);
    removeLoadingPopUp();
    m_shelf.genCoverFlowData();
}

void viewer::openDashboard(const QString& uid)
{
    // Taken before a new tab can come to the front; cancelOpen goes back to it.
    m_shownBeforeOpen = m_tabs.current();
    loadLoadingPopUp();
    // One tab for each dashboard: one that failed is tried again, and one that is loading goes on.
    const TabStack::Tabs tabs = m_tabs.all();
    // A tab that already shows this dashboard does not match, so only one that is loading or has
    // failed is used again.
    const auto own = std::find_if(tabs.begin(), tabs.end(), [&](const auto& tab) {
        return tab->requestedUid() == uid && tab->state() != DashboardTab::State::Shown;
    });
    if (own == tabs.end()) {
        // The uid is set at once, while the request waits for the next frame. A second call within
        // the same frame therefore finds this tab and adds no other.
        createDiagramTab([this, uid](DashboardTab& tab) { m_loader.requestDashboard(tab, uid); }).setRequestedUid(uid);
        return;
    }
    DashboardTab& tab = **own;
    handleToolbarEvent("Screen");
    m_tabs.select(tab);
    if (tab.hasFailed())
        m_loader.requestDashboard(tab, uid);
}

void viewer::retryFailedTabs()
{
    for (const auto& tab : m_tabs.all())
        m_loader.retry(*tab);
}

void viewer::followNum()
{
    // The exchange stores the new number and yields the old one, so the signal goes out only on a
    // real change. A tab that goes from loading to shown leaves the number as it was, while one of
    // three that fails takes it from 3 to 2.
    if (const int now = num(); std::exchange(m_num, now) != now)
        Q_EMIT numChanged();
}

int viewer::num() const
{
    const TabStack::Tabs tabs = m_tabs.all();
    // A tab that is still loading counts as open.
    return static_cast<int>(std::count_if(tabs.begin(), tabs.end(), [](const auto& tab) { return !tab->hasFailed(); }));
}

void viewer::removeLoadingPopUp()
{
    runtime::trace("removeLoadingPopUp", {});
    m_chrome.setLoading(false);
    // What the pop-up waited for has come or will not: a picture held for it is painted now.
    for (const auto& tab : m_tabs.all())
        tab->stage()->setPaintingHeld(false);
}

void viewer::handleDashboardShown(DashboardTab* tab, bool bringToFront)
{
    // The size goes to the viewport before the tab comes to the front, so that the dashboard does
    // not appear unfitted first.
    tab->viewport().setScaleModule(m_moduleSize, m_noPadding);
    if (bringToFront)
        m_tabs.select(*tab);
    m_shelf.genCoverFlowData();
}

void viewer::createAllNodeEvents(DashboardTab& tab)
{
    // An empty size means that the host has set no fixed box, which is also the state at the
    // start; only then do the elements react to the user.
    if (m_moduleSize.isEmpty())
        m_elementActions.createAllNodeEvents(tab);
    else
        m_elementActions.removeAllNodeEvents(tab);
}

// ---- Tabs ----

DashboardTab& viewer::createDiagramTab(std::function<void(DashboardTab&)> callback)
{
    DashboardTab& tab = m_tabs.add();
    connect(&tab, &DashboardTab::stateChanged, this, &viewer::showTitle);
    // A failed tab may open on a retry that nobody waits for, and a retry may fail again.
    connect(&tab, &DashboardTab::stateChanged, this, &viewer::followNum);
    // The toolbar's name is cleared until the selection or a change of the tab's state lets
    // showTitle fill it again.
    m_chrome.setDashboardname({});
    // The callback refers to the tab and must not run once that is gone, so it is scheduled on the
    // tab's own work and not on the viewer.
    runtime::nextFrame(&tab.work(), [this, &tab, callback = std::move(callback)] {
        handleToolbarEvent("Screen");
        m_tabs.select(tab);
        if (callback)
            callback(tab);
    });
    return tab;
}

void viewer::getCurrentDiagram(const QString& name)
{
    if (DashboardTab* tab = m_tabs.findByName(name))
        m_tabs.select(*tab);
}

void viewer::removeDashboard()
{
    DashboardTab* tab = m_tabs.current();
    if (!tab)
        return;
    // The pop-up waits for this tab's dashboard, which will not come once the tab is closed.
    if (tab->isLoading())
        removeLoadingPopUp();
    m_tabs.remove(*tab);
}

void viewer::cancelWait()
{
    runtime::trace("cancelWait", {});
    m_statusRefresh.cancel();
    // The empty uid gives up every open at once, and cancelOpen also takes the pop-up away.
    cancelOpen({});
}

void viewer::showTitle()
{
    const DashboardTab* tab = m_tabs.current();
    m_chrome.setDashboardname(tab ? tab->title() : QString());
}

void viewer::flow_clickHandler(const QString& name, bool isClick)
{
    // While the shelf is hidden, a tile that comes to its front must not change the tab on show.
    if (!m_chrome.shelfVisible() || name.isEmpty())
        return;
    getCurrentDiagram(name);
    if (isClick)
        handleToolbarEvent("Screen");
}

// ---- Toolbar ----

void viewer::handleToolbarEvent(const QString& action)
{
    runtime::trace("handleToolbarEvent", action);
    // An action that was carried out is announced under its own name, as "dashboardScreen" for
    // "Screen". One that was refused is not announced.
    if (runToolbarAction(action))
        dispatch("dashboard" + action);
}

bool viewer::runToolbarAction(const QString& action)
{
    if (action == "Screen") {
        // While the refresh runs, the shelf is not closed by this action, whoever asks for it: the
        // toolbar, a new tab or a chosen tile.
        if (m_chrome.dashboardrefresh())
            return false;
        showShelf(false);
    } else if (action == "Shelf") {
        showShelf(true);
    } else if (action == "Close") {
        // Nobody is left to wait, for the host hides the viewer.
        if (m_chrome.loading())
            cancelWait();
        m_chrome.setDashboardname({});
        setTimerStop();
        if (DashboardTab* tab = m_tabs.current())
            tab->viewport().onStageResizeUnscale();
    } else if (action == "Update") {
        forceUpdateElementStatus();
        retryFailedTabs();
    } else if (action == "ToggleUpdate") {
        if (m_chrome.dashboardrefresh()) {
            setTimerStop();
        } else {
            // This has to come before the timers start, because starting them sets the flag that
            // makes "Screen" refused.
            handleToolbarEvent("Screen");
            setTimerStart();
        }
    } else if (DashboardTab* tab = m_tabs.current(); tab && action == "ToggleScale") {
        tab->viewport().onStageResizeScale();
    }
    return true;
}

void viewer::showShelf(bool visible)
{
    // Tabs slide only while the shelf is hidden; with the shelf open the effect is switched off.
    m_tabs.setEffect(visible ? QString() : TabStack::slideEffect);
    m_chrome.setShelfVisible(visible);
    // The tiles are built anew first, because the lookup below reads the item in focus from them.
    m_shelf.genCoverFlowData();
    // A tab without a dashboard has no tile, and what the toolbar does must be done to the tile in front.
    const DashboardTab* current = m_tabs.current();
    if (visible && current && current->state() != DashboardTab::State::Shown && !m_shelf.items().isEmpty())
        getCurrentDiagram(m_shelf.items()[m_shelf.focusIndex()].toMap()["name"].toString());
}

void viewer::setTimerStart()
{
    // Refresh, rotation and flag change together here and in setTimerStop, so that the flag tells
    // truly whether they run.
    m_statusRefresh.start();
    m_rotation.start();
    m_chrome.setDashboardrefresh(true);
}

void viewer::setTimerStop()
{
    m_statusRefresh.stop();
    m_rotation.stop();
    m_chrome.setDashboardrefresh(false);
}

void viewer::slideShowPopUp()
{
    if (m_rotation.running()) {
        m_rotation.toggleSlideShow(true);
        return;
    }
    data::Value settings = m_rotation.slideshowdata();
    if (!settings["slideshowEffect"])
        settings.set("slideshowEffect", "fadeEffect");
    // The dialog counts in seconds. Without a stored interval it offers the refresh interval,
    // divided by 1000 to get from milliseconds to seconds.
    Q_EMIT m_chrome.slideshowDialogRequested(
        settings["slideshowInterval"].valueOr(TabRotation::refreshInterval / 1000).toInt());
}

void viewer::startSlideShow(int seconds)
{
    // Stored before the toggle, so that the slideshow starts with the interval just chosen.
    m_rotation.slideshowdata().set("slideshowInterval", seconds);
    m_rotation.toggleSlideShow();
}

// ---- Size, pan and zoom ----

void viewer::setSize(QSizeF size)
{
    m_chrome.setWidth(size.width());
    m_tabs.setScreenSize(size);
}

void viewer::setModuleSize(QSizeF size, bool noPadding)
{
    // Nothing is refitted here: the size is read when a dashboard is shown and when its node
    // events are set up, so it has to be set before the opening.
    m_moduleSize = size;
    m_noPadding = noPadding;
}

QPointF viewer::getScroll() const
{
    // Without a tab the scroll position is the origin.
    return m_tabs.current() ? m_tabs.current()->viewport().getScroll() : QPointF();
}

void viewer::setScroll(double x, double y)
{
    if (DashboardTab* tab = m_tabs.current()) {
        Q_EMIT tab->gestureStep();
        tab->viewport().setScroll({x, y});
    }
}

void viewer::setScale(double scale, bool relative)
{
    DashboardTab* tab = m_tabs.current();
    if (!tab)
        return;
    // Only a relative change is a step of a gesture. An absolute scale is set without that signal.
    if (relative)
        Q_EMIT tab->gestureStep();
    tab->viewport().setScale(scale, relative);
}

void viewer::zoomAround(double factor, QPointF position)
{
    if (DashboardTab* tab = m_tabs.current()) {
        Q_EMIT tab->gestureStep();
        tab->viewport().zoomAround(position, factor);
    }
}

} // namespace yorvex
