/*
 * Builds three kinds of drawing from monitoring data: a service catalogue as a linked graph, and
 * grids of containers or of hosts. Each loader starts with beginView, which empties the tab, then
 * makes a symbol per item and stores its record under the symbol's dataobjectid. The proxy imports
 * the graph before showView sets up node events and marks the tab as shown. A catalogue gets its
 * places from a layout of the proxy, while the grids start with their pictures on one spot and are
 * spread out later by matrixLayoutArrange.
 */
#include "viewer/generated/GeneratedViews.h"

#include "diagram/DiagramFactory.h"
#include "diagram/proxies/MVRProxy.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramSprite.h"
#include "diagram/view/DiagramView.h"
#include "runtime/Clock.h"
#include "runtime/Trace.h"
#include "session/ResourceBundle.h"
#include "session/YxFlexLib.h"
#include "viewer/ViewerContext.h"
#include "viewer/elements/ElementBuilder.h"
#include "viewer/generated/MatrixLayout.h"
#include "viewer/status/ResultShaping.h"
#include "viewer/status/StatusLook.h"
#include "viewer/tabs/DashboardTab.h"

namespace yorvex {

using data::Value;
using namespace dravlo::diagram;

namespace {

constexpr double containerSize = 100;
constexpr double hostSize = 50;
// Passed as the horizontal gap alone, so the rows keep the default vertical gap of 48. With
// pictures of 50 the columns start at 50, 150, 250 and so on.
constexpr double gapBetweenHosts = 50;
constexpr int containerArrangeDelay = 2000;
/// Any point of the drawing will do, until the pictures are arranged.
constexpr QPointF firstPlace(100, 100);

/// A catalogue is drawn a step smaller for every so many levels.
constexpr int levelsPerZoomStep = 6;
constexpr double zoomStep = 0.1;

QString text(const char* key)
{
    return myResources().getString(key);
}

void beginView(DashboardTab& tab, const QString& kind, const QString& name)
{
    tab.clearDashboard();
    tab.setLabel(kind + " (" + name + ')');
    tab.setDiagramSize();
    tab.view().validateNow();
}

void showView(DashboardTab& tab)
{
    tab.context().createAllNodeEvents(tab);
    tab.setDiagramSettings(false);
    tab.setState(DashboardTab::State::Shown);
}

// ---- Catalogues ----

Value catalogItemRecord(const Value& item)
{
    // A member scat_id makes the item a catalogue, identified by that value. Without one it is a
    // service, identified by host and service together: host_id 12 and service_id 34 give "12!34".
    // A catalogue's status is wrapped in a map as display_status, whereas a service's status is
    // itself the result.
    const bool isCatalog = item.has("scat_id");
    const char* symbol = isCatalog ? "Service Catalog" : "Service";
    const int objectType = isCatalog ? YxFlexLib::SERVICECATALOG : YxFlexLib::SERVICE;
    const Value linkage = item["scat_id"].valueOr(Value::null());
    return Value::map({
        {"type", "symbol"},
        {"oid", symbol},
        {"value", symbol},
        {"objectType", objectType},
        {"selectedItem",
         isCatalog ? linkage : QString(item["host_id"].toString() + '!' + item["service_id"].toString())},
        {"selectedCatalogLinkage", linkage},
        {"selectedIndexes", Value::map({{"catalogLinkageSelect", linkage},
                                        {"hostSelect", item["host_name"]},
                                        {"objectType", objectType},
                                        {"previousSelect", isCatalog ? Value::null() : item["service_description"]}})},
        {"dataresult", isCatalog ? Value::map({{"display_status", item["status"]}}) : item["status"].deepCopy()},
    });
}

DiagramSprite* addCatalogItem(DashboardTab& tab, const Value& item)
{
    const Value record = catalogItemRecord(item);
    const auto symbol = tab.view().createSprite(record["oid"].toString(), {}, true, false);
    if (!symbol)
        return nullptr;
    // When either name is empty, trimming removes the joining space.
    setElementAnnotation(*symbol,
                         (item["host_name"].toString() + ' ' + item["service_description"].toString()).trimmed());
    tab.records().set(symbol->dataobjectid(), record);
    setStatusFilters(*symbol, statusOf(record["dataresult"]), record["objectType"].toInt());
    return symbol.get();
}

void addCatalogLink(DashboardTab& tab, DiagramSprite& from, DiagramSprite& to)
{
    if (const auto link = tab.view().createLink(&from, &to, {from.innercenter(), to.innercenter()})) {
        // The id has to be set before the record is stored, because it is the record's key.
        link->setDataobjectid(DiagramFactory::createUID());
        tab.records().set(link->dataobjectid(), Value::map({{"type", "link"}, {"value", "Link"}, {"label", "Link"}}));
    }
}

double zoomForDepth(int levels)
{
    // The division drops the remainder: 7 to 11 levels take two steps and give 0.8, 12 levels take
    // three and give 0.7. From 48 levels on the result stays at 0.1, which keeps the scale from
    // reaching zero or turning negative.
    const int steps = levels / levelsPerZoomStep + 1;
    return std::max(zoomStep, 1 - zoomStep * steps);
}

bool tryLayout(DashboardTab& tab, layouts::LayoutType type)
{
    // A std::exception from the import or the layout is traced and becomes false, so that the
    // caller can try another type. Each try imports the graph afresh.
    try {
        tab.proxy().importGraph();
        tab.proxy().exportGraph(type);
        return true;
    } catch (const std::exception& error) {
        runtime::trace("loadServiceCatalog", QString("layout error: ") + error.what());
        return false;
    }
}

// ---- Containers ----

struct ContainerKind {
    QString picture;
    QString label;
    /// The members that may hold an item's caption, the preferred one first.
    QStringList captionMembers;
};

ContainerKind containerKind(int objectType)
{
    switch (objectType) {
    case YxFlexLib::HOST:
        return {"container-host", text("CI"), {"host_name"}};
    case YxFlexLib::HOSTGROUP:
        return {"container-hostgroup", text("CIGroups"), {"alias", "hostgroup_name"}};
    case YxFlexLib::SERVICEGROUP:
        return {"container-servicegroup", text("AttributeGroups"), {"alias"}};
    default:
        return {"container-catalog", text("ServiceCatalog") + " - " + text("IT"), {"name"}};
    }
}

void addContainer(DashboardTab& tab, const Value& item, int objectType, const Value& objectId, double size)
{
    const auto symbol = tab.view().createSprite("base", tab.view().localToGlobal(firstPlace), true, false);
    if (!symbol)
        return;
    symbol->setPlacement({symbol->innerbox().topLeft(), QSizeF(size, size)});

    const ContainerKind kind = containerKind(objectType);
    QString caption;
    // Keeps the first caption that is not empty: a host group with an empty alias and the
    // hostgroup_name "web" is captioned "web".
    for (const QString& member : kind.captionMembers)
        caption = caption.isEmpty() ? item[member].toString() : caption;
    setElementAnnotation(*symbol, caption);

    const Value record = Value::map({
        {"type", "image"},
        {"oid", kind.picture},
        {"value", QString("images/containers/" + kind.picture + "-0.png")},
        {"label", kind.label},
        {"width", size},
        {"height", size},
        {"annotation", true},
        {"objectType", objectType},
        {"selectedItem", objectId},
        {"selectedIndexes", Value::map({{"hostSelect", caption}, {"objectType", objectType}})},
        {"selectedExtendedStatus", 1},
        {"selectedCp", ""},
        {"selectedTimer", ""},
        {"dataresult", item.deepCopy()},
    });
    tab.records().set(symbol->dataobjectid(), record);
    createDashboardElementHelper(tab, record, symbol->dataobjectid());
    // Status filters are set here for hosts alone; groups and catalogues get none at this point.
    if (objectType == YxFlexLib::HOST)
        setStatusFilters(*symbol, statusOf(item), objectType);
}

} // namespace

void loadServiceCatalog(DashboardTab& tab, const Value& catalog)
{
    beginView(tab, text("ServiceCatalog"), catalog["name"].toString());
    tab.view().id = QString::number(YxFlexLib::SERVICECATALOG) + '_' + catalog["id"].toString();

    std::vector<DiagramSprite*> above;
    for (const Value& level : catalog["levels"].values()) {
        std::vector<DiagramSprite*> row;
        for (const Value& item : level.values()) {
            DiagramSprite* symbol = addCatalogItem(tab, item);
            if (!symbol)
                continue;
            // Links each parent with the new symbol, so rows of 3 and 4 symbols give up to 12
            // links. A level that yields no symbol leaves the row above empty, and the level after
            // it then gets no links.
            for (DiagramSprite* parent : above)
                addCatalogLink(tab, *parent, *symbol);
            row.push_back(symbol);
        }
        above = std::move(row);
    }

    const int levels = catalog["levels"].size();
    // The circular layout is tried when the layered one throws, and its own failure does not stop
    // the view from being shown. The zoom for depth applies just to a layered result, and from 7
    // levels on.
    if (!tryLayout(tab, layouts::LayoutType::SUGIYAMA_LAYOUT))
        tryLayout(tab, layouts::LayoutType::CIRCULAR_LAYOUT);
    else if (levels > levelsPerZoomStep)
        tab.viewport().handleZoom(zoomForDepth(levels));
    // A step of zoom does not centre.
    tab.viewport().setScale(tab.viewport().scale());

    showView(tab);
    tab.context().removeLoadingPopUp();
}

void loadContainer(DashboardTab& tab, const Value& items, int containertype, int servicecatalogtype)
{
    const bool ofCatalogs = containertype == YxFlexLib::SERVICECATALOG;
    beginView(tab, text("Containers"), ofCatalogs ? text("ServiceCatalog") : containerKind(containertype).label);
    for (const Value& item : items.values()) {
        // Here -1 lets all types pass, and an item without a type passes whatever was asked for.
        // The test below also drops items that have no current_state.
        const bool isWanted =
            servicecatalogtype == -1 || !item.has("type") || item["type"].looselyEquals(servicecatalogtype);
        if (isWanted && item.has("current_state"))
            addContainer(tab, item, containertype, item["oid"], containerSize);
    }
    tab.proxy().importGraph();
    showView(tab);

    // Without items no arrangement is scheduled, so the pop-up has to be ended here. Otherwise
    // matrixLayoutArrange ends it, even when all items were filtered out above.
    if (items.isEmpty()) {
        tab.context().removeLoadingPopUp();
        return;
    }
    tab.delay(containerArrangeDelay, [&tab] { matrixLayoutArrange(tab); });
    tab.forceUpdateElementStatus();
}

void loadHostGroup(DashboardTab& tab, const Value& groups)
{
    const Value group = groups.first();
    beginView(tab, text("CIGroups"), group["alias"].toString());
    for (const Value& host : group["children"].values())
        addContainer(tab, host, YxFlexLib::HOST, host["host_id"], hostSize);
    tab.proxy().importGraph();
    showView(tab);

    tab.forceUpdateElementStatus();
    runtime::nextFrame(&tab.work(), [&tab] { matrixLayoutArrange(tab, gapBetweenHosts); });
    tab.context().removeLoadingPopUp();
}

} // namespace yorvex
