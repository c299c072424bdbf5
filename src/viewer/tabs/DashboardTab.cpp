/*
 * Holds one dashboard's drawing, its background and its element records, and carries the tab from
 * loading through clearing to closing. The stage holds a canvas, which holds the background and
 * the diagram view; the records live in the view's `data`, where new links and symbols are entered
 * as they are created. Requests, delays and waiting picture callbacks hang on one Work object,
 * which clearDashboard and close replace, so that they stay with the dashboard that started them.
 * The graph proxy is set up after the tab's own listener, which can therefore stop an event before
 * the proxy gets it.
 */
#include "viewer/tabs/DashboardTab.h"

#include "diagram/DiagramEvent.h"
#include "diagram/DiagramFactory.h"
#include "diagram/model/DiagramModel.h"
#include "diagram/proxies/MVRProxy.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"
#include "runtime/Cast.h"
#include "runtime/Clock.h"
#include "runtime/Trace.h"
#include "runtime/display/Stage.h"
#include "session/YxFlexLib.h"
#include "theme/Alerts.h"
#include "viewer/ViewerContext.h"
#include "viewer/WebService.h"
#include "viewer/filters/DataFilters.h"
#include "viewer/properties/ComponentProperties.h"
#include "widgets/YxBackgroundViewer.h"

#include <QHash>

namespace yorvex {

using components::ScrollPolicy;
using data::Value;
using namespace dravlo::diagram;

// Being trackable, it also serves as a token: a weak reference to it expires when the dashboard is
// cleared or the tab closed, even though the tab object may live on.
struct DashboardTab::Work : runtime::Trackable {
    runtime::RequestGroup requests;
    /// By the address of a picture on its way.
    QHash<QString, std::vector<runtime::PictureCallback>> awaitingPicture;
};

DashboardTab::DashboardTab(ViewerContext& context)
    : m_context(context), m_name(DiagramFactory::createUID()), m_stage(runtime::make<runtime::Stage>()),
      m_canvas(m_stage->addChild(runtime::make<GradientCanvas>())),
      m_backgroundCanvas(m_canvas->addContent(runtime::make<YxBackgroundViewer>())),
      m_view(m_canvas->addContent(runtime::make<DiagramView>())), m_viewport(*m_canvas),
      m_filters(std::make_shared<DataFilters>(*this)), m_listenerOwner(std::make_unique<runtime::Trackable>()),
      m_work(std::make_unique<Work>())
{
    m_canvas->setName(m_name);
    m_canvas->setVisible(false);
    // Pans and pinches move and scale the canvas itself, so nothing inside it ever scrolls.
    m_canvas->setScrollPolicy(ScrollPolicy::Off);
    m_canvas->setStyle("backgroundColor", 0xFFFFFF);
    // The steps from here on need all the layers in place, as they set styles, listeners and sizes
    // on them.
    clearBackground();
    initDiagram();
    setDiagramSize();
}

// Defaulted here, where Work is a complete type, as its unique_ptr needs that to delete it.
DashboardTab::~DashboardTab() = default;

void DashboardTab::initDiagram()
{
    m_view->setName(m_name);
    m_view->setScrollPolicy(ScrollPolicy::Off);
    for (const char* style : {"panelBackgroundAlpha", "backgroundAlpha", "laneBackgroundAlpha"})
        m_view->setStyle(style, 0);
    m_view->data = Value::map();
    setDiagramSettings(true);

    // Ahead of the graph proxy, from which it may keep the event.
    m_view->addEventListener(DiagramEvent::ELEMENT_CREATED, m_listenerOwner.get(),
                             [this](DiagramEvent& event) { handleElementCreated(event); });
    m_view->setModel(std::make_shared<DiagramModel>(m_context.diagramMappings()));
    followDrawing();
}

void DashboardTab::followDrawing()
{
    m_proxy = std::make_shared<MVRProxy>(m_view.get());
    m_proxy->setAlertHandler(
        [](const QString& title, const QString& message) { Alerts::instance().show(title, message); });
}

void DashboardTab::handleElementCreated(DiagramEvent& event)
{
    auto* created = runtime::fastCast<DiagramObject>(event.diagramelement());
    if (!created)
        return;
    runtime::trace("handleElementCreated", created->getTagName());

    const bool isLink = runtime::fastCast<DiagramLink>(created);
    // An annotation passes the sprite test too, so it is ruled out by name; it gets no record, and
    // its event goes on.
    const bool isSymbol = runtime::fastCast<DiagramSprite>(created) && !runtime::fastCast<DiagramAnnotation>(created);
    if (!isLink && !isSymbol)
        return;
    // Once the dashboard data has an id, links and symbols are kept from the listeners that
    // follow, the proxy's among them. This happens even for an element without a data-object id,
    // which then gets no record.
    if (m_dashboarddata["id"])
        event.stopImmediatePropagation();
    if (created->dataobjectid().isEmpty())
        return;

    Value record = records().ensureMap(created->dataobjectid());
    record.set("type", isLink ? "link" : "symbol");
    record.set("value", isLink ? "Link" : "Symbol");
    record.set("label", record["value"]);
    record.set("name", created->name());
    record.set("dataobjectid", created->dataobjectid());
    if (isLink)
        setAllComponentProperties(created, record);
}

void DashboardTab::setState(State state)
{
    m_canvas->setVisible(state == State::Shown);
    // The new state is stored before the signal goes out, so listeners read the new one, and
    // setting the same state twice emits nothing.
    if (std::exchange(m_state, state) != state)
        Q_EMIT stateChanged();
}

void DashboardTab::setScreenSize(QSizeF size)
{
    m_stage->setSize(size);
    m_viewport.setScreenSize(size);
}

void DashboardTab::setDiagramSize(double width, double height)
{
    m_view->setSize(width, height);
    m_canvas->setSize(width, height);
    m_backgroundCanvas->setSize(width, height);
    // The viewport must know the new size before it fits it to the screen.
    m_viewport.setDiagramSize({width, height});
    m_viewport.fit();
}

void DashboardTab::setDiagramSettings(bool editable)
{
    m_view->deselectAll();
    m_view->setSelectionenabled(editable);
    m_view->setKeyboardenabled(editable);
    m_view->setDragenabled(editable);
    m_view->setDropenabled(editable);
    // Not tied to `editable`: double clicks still work in a drawing that cannot be changed.
    m_view->setDoubleClickEnabled(true);
    m_view->setSaveselection(false);
    m_view->setMultipanelKeepingDrawing(false);
}

Value DashboardTab::records() const
{
    // handleElementCreated writes through what this returns, so it has to share the view's map and
    // not be a snapshot of it.
    return m_view->data;
}

DiagramObject* DashboardTab::element(const QString& dataobjectid) const
{
    return runtime::fastCast<DiagramObject>(m_view->getElementByDataObjectId(dataobjectid));
}

std::vector<DiagramObject*> DashboardTab::getDiagramObjects() const
{
    const auto sprites = m_view->getSprites();
    const auto links = m_view->getLinks();
    std::vector<DiagramObject*> objects(sprites.begin(), sprites.end());
    objects.insert(objects.end(), links.begin(), links.end());
    return objects;
}

void DashboardTab::clearDashboard()
{
    // Replaced first, so that nothing still under way for the old dashboard counts as work of the
    // next. It is made anew, not just reset, because work(), keep() and delay() dereference it.
    m_work = std::make_unique<Work>();
    m_stage->setPaintingHeld(false);
    clearBackground();
    m_label.clear();
    m_dashboarddata = Value();
    m_baseProperties = Value::map();
    // An element without a time counts as due, so ids that recur in the next dashboard do not
    // inherit the old waiting time.
    m_statusAskedAt.clear();
    m_view->data = Value::map();
    m_view->id.clear();
    m_view->stopAnimation();
    // A proxy that followed the drawing object by object would take each out of its graph only to be made anew.
    m_proxy.reset();
    m_view->removeAll();
    followDrawing();
    m_viewport.reset();
    setState(State::Loading);
}

void DashboardTab::close()
{
    m_work = std::make_unique<Work>();
    m_view->stopAnimation();
    m_proxy.reset();
    // The application's records of the drawing outlive the tab. All else that keeps track of what the drawing holds
    // ends with it: taking the drawing apart object by object, as a clear for the next dashboard must, would be work
    // for nobody.
    m_view->releaseDrawing();
    m_canvas->removeFromParent();
}

void DashboardTab::clearBackground()
{
    m_backgrounddata = Value::map();
    m_backgroundCanvas->removeAllContent();
    setComponentProperties(getDefaultComponentProperties("YxBackground"), m_backgroundCanvas.get());
    // Image and alpha are set after the default properties, so these two values hold whatever the
    // defaults say.
    m_backgroundCanvas->setBackgroundImage({});
    m_backgroundCanvas->setAlpha(1);
}

const runtime::Trackable& DashboardTab::work() const
{
    // The reference is good only until the next clear or close; whoever waits for a reply should
    // hold it weakly, as StatusRefresh does.
    return *m_work;
}

void DashboardTab::delay(int milliseconds, std::function<void()> action)
{
    runtime::delay(m_work.get(), milliseconds, std::move(action));
}

void DashboardTab::keep(runtime::Request request)
{
    m_work->requests.add(std::move(request));
}

int DashboardTab::pendingRequests() const
{
    return m_work->requests.pendingCount();
}

void DashboardTab::loadPicture(const QString& address, runtime::PictureCallback done)
{
    std::vector<runtime::PictureCallback>& awaiting = m_work->awaitingPicture[address];
    awaiting.push_back(std::move(done));
    // Only the first caller for an address starts a request. If three symbols want the same
    // picture, the second and third just join the list and are served by the one reply.
    if (awaiting.size() > 1)
        return;

    keep(runtime::loadPicture(address, [this, address](const runtime::Picture& picture) {
        const auto work = m_work->lifetime();
        // take() removes the list before any callback runs, so a callback that asks for the same
        // address starts a new request, and the list outlives a replaced m_work. The lifetime is
        // checked before each delivery; once it has expired, the remaining callbacks are dropped.
        for (const runtime::PictureCallback& deliver : m_work->awaitingPicture.take(address)) {
            // The host may answer the report of a missing picture by closing the tab.
            if (!work.expired())
                deliver(picture);
        }
    }));
}

void DashboardTab::request(const QString& action, const Value& fields, std::function<void(const Value&)> onReply,
                           std::function<void(RequestFailure)> onFailure)
{
    // An unreadable reply reaches onReply as an empty map, even if there is an onFailure. Without
    // an onFailure, a reply that is too large is reported and other failures pass silently.
    // onReply is copied here because the original is moved away below.
    const auto failed = [onReply, onFailure = std::move(onFailure)](RequestFailure failure) {
        if (failure == RequestFailure::UnreadableReply)
            onReply(Value::map());
        else if (onFailure)
            onFailure(failure);
        else if (failure == RequestFailure::TooLarge)
            YxFlexLib::reportTooLarge();
    };
    keep(YxFlexLib::makeWSRequest(getWebserviceURL(m_context.connector(), action), std::move(onReply), fields, failed));
}

void DashboardTab::forceUpdateElementStatus()
{
    m_context.forceUpdateElementStatus();
}

} // namespace yorvex
