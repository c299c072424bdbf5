#pragma once

#include "viewer/StartParameters.h"
#include "viewer/ViewerContext.h"
#include "viewer/ViewerModule.h"
#include "viewer/chrome/ViewerChrome.h"
#include "viewer/details/ElementActions.h"
#include "viewer/export/FileSaver.h"
#include "viewer/loading/DashboardList.h"
#include "viewer/loading/DashboardLoader.h"
#include "viewer/loading/DashboardStream.h"
#include "viewer/shelf/Shelf.h"
#include "viewer/status/StatusRefresh.h"
#include "viewer/tabs/TabRotation.h"
#include "viewer/tabs/TabStack.h"
#include "widgets/proxies/DataObject.h"

#include <QPointer>

namespace yorvex {

/// The dashboard viewer: what a host drives and what ViewerScreen.qml shows. It only ties its parts together. The
/// TabStack holds the open dashboards, the DashboardLoader fills them, the StatusRefresh keeps them live, and the
/// ViewerChrome is the state of the toolbar and the pop-ups around them.
class viewer final : public ViewerModule, public ViewerContext, private runtime::Trackable {
    Q_OBJECT
    Q_PROPERTY(yorvex::TabStack* tabs READ tabs CONSTANT)
    Q_PROPERTY(yorvex::ViewerChrome* chrome READ chrome CONSTANT)
    Q_PROPERTY(yorvex::Shelf* shelf READ shelf CONSTANT)
    Q_PROPERTY(yorvex::FileSaver* fileSaver READ fileSaver CONSTANT)

public:
    /// Loads the texts and the symbol library. A shared dashboard or the stream starts from the event loop, so that
    /// the host can listen first.
    explicit viewer(StartParameters parameters = {});
    ~viewer() override;

    const StartParameters& parameters() const { return m_parameters; }
    TabStack* tabs() { return &m_tabs; }
    ViewerChrome* chrome() { return &m_chrome; }
    Shelf* shelf() { return &m_shelf; }
    FileSaver* fileSaver() { return &m_fileSaver; }
    ElementActions& elementActions() { return m_elementActions; }
    DashboardList& dashboardList() { return m_dashboardList; }
    DashboardLoader& loader() { return m_loader; }
    StatusRefresh& statusRefresh() { return m_statusRefresh; }
    TabRotation& rotation() { return m_rotation; }
    DashboardStream& stream() { return m_stream; }

    // ---- For the host ----

    void setSettings(const QString& host, const QString& token) override;
    bool setCurrentDashboard(const QString& uid) override;
    void loadRemoteDashboad(const QString& uid, const QString& token = {}) override;
    /// Opens a dashboard whose record is at hand, in a new tab.
    void loadRemoteDashboardWithData(const data::Value& record);
    /// Replaces the dashboard on show by the one with this uid, for a control named after the dashboard it leads to.
    /// Without a tab there is nothing to show it in, and the open fails.
    void loadd(const QString& uid);
    void cancelOpen(const QString& uid) override;
    void removeAllDashboards() override;
    Q_INVOKABLE void handleToolbarEvent(const QString& action) override;
    QPointF getScroll() const override;
    void setScroll(double x, double y) override;
    void setScale(double scale = 1, bool relative = false) override;
    /// The wheel's zoom: scales the dashboard on show by `factor` about the point under the pointer, which stays there.
    Q_INVOKABLE void zoomAround(double factor, QPointF position);
    void swipeSlide(const QString& direction = QStringLiteral("right")) override { m_tabs.swipeSlide(direction); }
    /// Tabs that failed to open do not count.
    int num() const override;
    Q_INVOKABLE void setSize(QSizeF size) override;
    void setControlBarSizes(const ControlBarSizes& sizes) override { m_chrome.setSizes(sizes); }
    /// For a host that gives the viewer a box of fixed size: every dashboard that opens is fitted into that, and is
    /// only looked at.
    void setModuleSize(QSizeF size, bool noPadding = false);

    // ---- Tabs ----

    /// Adds a tab. In the next frame it comes to the front, and `callback` gets it.
    DashboardTab& createDiagramTab(std::function<void(DashboardTab&)> callback = {});
    /// Brings the tab of that name to the front, if there is one.
    void getCurrentDiagram(const QString& name);
    /// Closes the tab on show.
    Q_INVOKABLE void removeDashboard();
    /// Gives up whatever the loading pop-up waits for: a refresh, whose statuses stay as they were, and the opening of
    /// dashboards, whose new tabs go again while a tab that had failed before stays so.
    Q_INVOKABLE void cancelWait() override;
    /// Puts the name of the dashboard on show into the toolbar.
    Q_INVOKABLE void showTitle();
    /// A tile of the shelf has come to the front or, with `isClick`, was chosen.
    Q_INVOKABLE void flow_clickHandler(const QString& name, bool isClick);

    // ---- Slideshow ----

    /// Stops the tabs from rotating or, when they rest, opens the slideshow dialog.
    void slideShowPopUp();
    /// The dialog was confirmed.
    Q_INVOKABLE void startSlideShow(int seconds);

    // ---- For the parts ----

    const QString& connector() const override { return m_parameters.connector; }
    const data::XmlElement& diagramMappings() const override { return m_diagramMappings; }
    void dispatch(const QString& type, const QString& detail = {}) override { Q_EMIT dispatched(type, detail); }
    void loadLoadingPopUp() override { m_chrome.setLoading(true); }
    void removeLoadingPopUp() override;
    void forceUpdateElementStatus() override { m_statusRefresh.forceUpdateElementStatus(); }
    void updateElementStatus(DashboardTab& tab) override { m_statusRefresh.updateElementStatus(tab); }
    void createAllNodeEvents(DashboardTab& tab) override;

private:
    void initComplete();
    void openDashboard(const QString& uid);
    void handleDashboardShown(DashboardTab* tab, bool bringToFront);
    void retryFailedTabs();
    /// Tells the host when the number of open dashboards is no longer what it was.
    void followNum();
    /// Returns false when the action is refused.
    bool runToolbarAction(const QString& action);
    void showShelf(bool visible);
    void setTimerStart();
    void setTimerStop();

    StartParameters m_parameters;
    data::XmlElement m_diagramMappings;
    DataObjectList<YxObject> m_yxObjects;
    DataObjectList<YxLinks> m_yxLinks;
    /// What was on show before the last dashboard was opened.
    QPointer<DashboardTab> m_shownBeforeOpen;
    QSizeF m_moduleSize;
    bool m_noPadding = false;
    int m_num = 0;

    ViewerChrome m_chrome;
    TabStack m_tabs{*this};
    TabRotation m_rotation{m_tabs};
    StatusRefresh m_statusRefresh{*this, m_tabs};
    Shelf m_shelf{m_tabs, m_chrome};
    ElementActions m_elementActions;
    FileSaver m_fileSaver;
    DashboardList m_dashboardList{*this};
    DashboardLoader m_loader;
    DashboardStream m_stream;
};

} // namespace yorvex
