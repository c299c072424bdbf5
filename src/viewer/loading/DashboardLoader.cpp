#include "viewer/loading/DashboardLoader.h"

#include "diagram/proxies/MVRProxy.h"
#include "diagram/view/DiagramView.h"
#include "runtime/Clock.h"
#include "runtime/Trace.h"
#include "session/ResourceBundle.h"
#include "session/YxFlexLib.h"
#include "theme/Alerts.h"
#include "viewer/ViewerContext.h"
#include "viewer/ViewerModule.h"
#include "viewer/elements/ElementBuilder.h"
#include "viewer/elements/ElementRecord.h"
#include "viewer/loading/BackgroundLoader.h"
#include "viewer/loading/DashboardDecoding.h"
#include "viewer/tabs/DashboardTab.h"

#include <cmath>

namespace yorvex {

using data::Value;

namespace {

constexpr int settleTime = 1000;

/// A record that cannot be opened, with what to tell the user, if anything.
struct Refusal {
    QStringList messages;
};

template <typename Decoder>
auto decodeOrRefuse(Decoder decode, const Value& stored, const QStringList& messages = {})
{
    try {
        return decode(stored);
    } catch (const data::ParseError& error) {
        runtime::trace("loadDashboard", "error - " + error.message());
        throw Refusal{messages};
    }
}

/// Each record gets containers of its own, as an encoded object may use one in several places.
Value elementRecords(const Value& metadata, bool keepMetadata)
{
    Value records = Value::map();
    for (const auto& [dataobjectid, stored] : metadata.members()) {
        if (!stored.isMap())
            continue;
        Value record = stored.deepCopy();
        if (!keepMetadata) {
            for (const char* key : {"selectedCatalogLinkage", "selectedExtendedStatus", "selectedItem",
                                    "selectedMetric", "selectedRealtime", "selectedCp", "selectedTimer"})
                record.remove(key);
        }
        records.set(dataobjectid, record);
    }
    return records;
}

/// A widget that takes values costs many times the memory of a symbol.
void refuseTooManyWidgets(const Value& records)
{
    constexpr int mostWidgets = 2000;
    int count = 0;
    for (const Value& record : records.values()) {
        const bool isWidget = elementType(record) == ElementType::Sprite;
        if (isWidget && record["oid"] != "org.yorvex.objects.YxContainer" && ++count > mostWidgets)
            throw Refusal{{myResources().getString("LoadDashboardTooManyWidgets")}};
    }
}

void takeDiagramSize(DashboardTab& tab, const Value& record)
{
    const double width = record["width"].toNumber();
    const double height = record["height"].toNumber();
    if (width > 0 && height > 0 && std::isfinite(width + height))
        tab.setDiagramSize(width, height);
    else
        tab.setDiagramSize();
}

} // namespace

DashboardLoader::DashboardLoader(ViewerContext& context, const QStringList& libassets)
    : m_context(context), m_libassets(libassets.begin(), libassets.end())
{
}

void DashboardLoader::requestDashboard(DashboardTab& tab, const QString& uid)
{
    runtime::trace("loadDashboard", "id: " + uid);
    tab.request(
        "getsaveddashboard", Value::map({{"id", uid}}),
        [this, &tab](const Value& record) { loadDashboardData(tab, record); },
        // The session has told the user already, and the host would add an alert of its own to an error event.
        [this, &tab] { abandon(tab); });
}

void DashboardLoader::loadDashboardData(DashboardTab& tab, const Value& record, bool fresh, bool keepMetadata)
{
    tab.clearDashboard();
    if (!record["id"] && !fresh) {
        fail(tab);
        return;
    }

    try {
        data::XmlElement document = readRecord(tab, record, keepMetadata);
        takeDiagramSize(tab, record);
        runtime::nextFrame(&tab.work(),
                           [this, &tab, document]() mutable { loadDashboardHelper(tab, std::exchange(document, {})); });
    } catch (const Refusal& refusal) {
        fail(tab, refusal.messages);
    } catch (const std::exception& error) {
        runtime::trace("loadDashboard", QString("error - ") + error.what());
        fail(tab);
    }
}

data::XmlElement DashboardLoader::readRecord(DashboardTab& tab, const Value& record, bool keepMetadata) const
{
    tab.setDashboarddata(record.deepCopy());

    const Value background = decodeOrRefuse(decodeStoredObject, record["background"], {"Invalid background data"});
    if (background.isNullish())
        throw Refusal();
    loadBackground(tab, background);

    tab.view().data = elementRecords(decodeOrRefuse(decodeStoredObject, record["metadata"]), keepMetadata);
    refuseTooManyWidgets(tab.records());
    tab.view().id = QString::number(YxFlexLib::DASHBOARDS) + '_' + record["id"].toString();

    data::XmlElement document = decodeOrRefuse(decodeDiagram, record["diagram"], {"Invalid metadata"});
    QStringList missing = missingSymbols(document, m_libassets);
    if (missing.isEmpty())
        return document;
    missing.removeDuplicates();
    for (QString& symbol : missing)
        symbol = myResources().getString("LoadDashboardErrorText") + " (" + symbol + ')';
    throw Refusal{missing};
}

void DashboardLoader::loadDashboardHelper(DashboardTab& tab, data::XmlElement document)
{
    const char* stage = "diagram not found ";
    try {
        tab.view().fromXML(std::exchange(document, {}));
        stage = "proxy ";
        tab.proxy().importGraph();
    } catch (const std::exception& error) {
        runtime::trace("loadDashboard", QString("error - ") + stage + error.what());
        fail(tab);
        return;
    }

    createDashboardElements(tab);
    // A dashboard is here to be looked at, not edited, whether or not its elements have records.
    m_context.createAllNodeEvents(tab);
    tab.setDiagramSettings(false);
    // The drawing with its elements' properties, as the first picture will show it.
    tab.view().finishDrawing();
    tab.setState(DashboardTab::State::Shown);
    if (tab.records().isEmpty())
        m_context.removeLoadingPopUp();
    else
        m_context.forceUpdateElementStatus();

    tab.delay(settleTime, [&tab] {
        if (!tab.viewport().dashboardscaled())
            tab.viewport().fit();
    });
    Q_EMIT shown(&tab);
    m_context.dispatch(viewerEvent::OPEN_FINISHED);
    Q_EMIT ended();
}

void DashboardLoader::fail(DashboardTab& tab, const QStringList& messages)
{
    abandon(tab);
    for (const QString& message : messages)
        Alerts::instance().show(myResources().getString("LoadDashboardErrorTitle"), message);
    m_context.dispatch(viewerEvent::OPEN_ERROR);
}

void DashboardLoader::abandon(DashboardTab& tab)
{
    tab.clearDashboard();
    tab.setState(DashboardTab::State::Failed);
    m_context.removeLoadingPopUp();
    Q_EMIT ended();
}

} // namespace yorvex
