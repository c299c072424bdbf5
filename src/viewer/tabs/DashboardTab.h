#pragma once

#include "data/Value.h"
#include "runtime/net/Picture.h"
#include "runtime/net/Request.h"
#include "viewer/tabs/TabViewport.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace runtime {
class Stage;
class Trackable;
} // namespace runtime

namespace dravlo::diagram {
class DiagramEvent;
class DiagramObject;
class DiagramView;
class MVRProxy;
} // namespace dravlo::diagram

namespace yorvex {

class DataFilters;
class GradientCanvas;
class ViewerContext;
class YxBackgroundViewer;
enum class RequestFailure;

/// One open dashboard: a stage of its own with the canvas that holds background and drawing, the records behind the
/// drawing, and whatever work is under way for it. Replies, pictures and delays that are started through the tab end
/// when it is cleared or closed, so they can never act on another dashboard.
class DashboardTab final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ hasFailed NOTIFY stateChanged)

public:
    static constexpr int DEFAULT_DIAGRAM_WIDTH = 2560;
    static constexpr int DEFAULT_DIAGRAM_HEIGHT = 1536;

    enum class State { Loading, Shown, Failed };

    explicit DashboardTab(ViewerContext& context);
    ~DashboardTab() override;

    /// A fresh UID, which the canvas and the view carry as well.
    const QString& name() const { return m_name; }
    ViewerContext& context() const { return m_context; }

    State state() const { return m_state; }
    bool isLoading() const { return m_state == State::Loading; }
    bool hasFailed() const { return m_state == State::Failed; }
    /// The canvas is visible only in the state `Shown`.
    void setState(State state);

    // ---- The picture ----

    const std::shared_ptr<runtime::Stage>& stage() const { return m_stage; }
    GradientCanvas& canvas() const { return *m_canvas; }
    YxBackgroundViewer& backgroundCanvas() const { return *m_backgroundCanvas; }
    dravlo::diagram::DiagramView& view() const { return *m_view; }
    /// Mirrors the drawing into a layout graph.
    dravlo::diagram::MVRProxy& proxy() const { return *m_proxy; }
    TabViewport& viewport() { return m_viewport; }

    void setScreenSize(QSizeF size);
    /// Sizes drawing, background and canvas, and fits them to the screen.
    void setDiagramSize(double width = DEFAULT_DIAGRAM_WIDTH, double height = DEFAULT_DIAGRAM_HEIGHT);
    /// Switches selecting, keys, dragging and dropping on or off.
    void setDiagramSettings(bool editable = true);

    /// Names a generated view; a stored dashboard has none.
    const QString& label() const { return m_label; }
    void setLabel(const QString& label) { m_label = label; }

    /// The dashboard's name, or else the label.
    QString title() const { return m_dashboarddata["name"].valueOr(m_label).toString(); }

    // ---- The records ----

    /// The dashboard record; absent while the tab holds none.
    const data::Value& dashboarddata() const { return m_dashboarddata; }
    void setDashboarddata(data::Value record) { m_dashboarddata = std::move(record); }
    const data::Value& backgrounddata() const { return m_backgrounddata; }
    void setBackgrounddata(data::Value record) { m_backgrounddata = std::move(record); }

    /// The uid that the server was asked for. It outlasts a failure.
    const QString& requestedUid() const { return m_requestedUid; }
    void setRequestedUid(const QString& uid) { m_requestedUid = uid; }
    /// How many attempts in a row have failed to open the dashboard.
    int failedOpens() const { return m_failedOpens; }
    void setFailedOpens(int count) { m_failedOpens = count; }

    /// The element records by data-object id. The map and its records are shared, so changes to them stay.
    data::Value records() const;
    /// The symbol or link with this data-object id, or null.
    dravlo::diagram::DiagramObject* element(const QString& dataobjectid) const;
    /// The symbols of the drawing, then its links.
    std::vector<dravlo::diagram::DiagramObject*> getDiagramObjects() const;

    /// When the status of each element was last asked for, on the clock, by data-object id.
    QHash<QString, double>& statusAskedAt() { return m_statusAskedAt; }

    /// The series lists that the next status reply starts from, by data-object id.
    data::Value& baseProperties() { return m_baseProperties; }
    const std::shared_ptr<DataFilters>& filters() const { return m_filters; }

    /// Drops the dashboard with its records and its background, ends all work for it, and awaits another.
    void clearDashboard();
    void clearBackground();
    /// Ends the tab's work and takes its drawing off the stage, which the window may hold a while longer, so that the
    /// drawing ends with the tab.
    void close();

    // ---- Work on behalf of the tab ----

    /// Ends when the tab is cleared or closed.
    const runtime::Trackable& work() const;
    void delay(int milliseconds, std::function<void()> action);
    /// Holds the request until it ends, or the tab's work does.
    void keep(runtime::Request request);
    /// How many of the requests that the tab holds have not ended.
    int pendingRequests() const;
    /// Fetches a picture. All who ask for one address while it is on its way share the download and the pixels.
    void loadPicture(const QString& address, runtime::PictureCallback done);
    /// Asks the web service. An unreadable reply counts as an empty one; `onFailure` is for a server that cannot be
    /// reached, which the session reports, and for a reply refused for its size, which `onFailure` reports (without it
    /// the session does, in general words).
    void request(const QString& action, const data::Value& fields, std::function<void(const data::Value&)> onReply,
                 std::function<void(RequestFailure)> onFailure = {});

    /// Refreshes the statuses of all open dashboards, under the loading pop-up.
    void forceUpdateElementStatus();

Q_SIGNALS:
    void stateChanged();
    /// The next change of the viewport is one step of a pan or pinch.
    void gestureStep();

private:
    struct Work;

    void initDiagram();
    /// A graph proxy that mirrors the drawing as it is now.
    void followDrawing();
    void handleElementCreated(dravlo::diagram::DiagramEvent& event);

    ViewerContext& m_context;
    QString m_name;
    QString m_label;
    QString m_requestedUid;
    int m_failedOpens = 0;
    State m_state = State::Loading;

    std::shared_ptr<runtime::Stage> m_stage;
    std::shared_ptr<GradientCanvas> m_canvas;
    std::shared_ptr<YxBackgroundViewer> m_backgroundCanvas;
    std::shared_ptr<dravlo::diagram::DiagramView> m_view;
    std::shared_ptr<dravlo::diagram::MVRProxy> m_proxy;
    TabViewport m_viewport;

    data::Value m_dashboarddata;
    data::Value m_backgrounddata;
    data::Value m_baseProperties = data::Value::map();
    QHash<QString, double> m_statusAskedAt;
    std::shared_ptr<DataFilters> m_filters;

    std::unique_ptr<runtime::Trackable> m_listenerOwner;
    std::unique_ptr<Work> m_work;
};

} // namespace yorvex
