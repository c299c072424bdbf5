#include "viewer/status/StatusApplication.h"

#include "components/UIComponent.h"
#include "diagram/view/DiagramObject.h"
#include "session/ResourceBundle.h"
#include "session/YxFlexLib.h"
#include "theme/Alerts.h"
#include "viewer/elements/ElementLookup.h"
#include "viewer/elements/PictureElement.h"
#include "viewer/elements/WidgetTable.h"
#include "viewer/status/ResultShaping.h"
#include "viewer/status/SeriesRecords.h"
#include "viewer/status/StatusLook.h"
#include "viewer/tabs/DashboardTab.h"
#include "widgets/YxComboBox.h"
#include "widgets/YxContainer.h"

namespace yorvex {

using data::Value;
using dravlo::diagram::DiagramObject;

namespace {

const Value errorStatus = QStringLiteral("error");
const QString imageTypeName = QStringLiteral("Image");
const QString containerTypeName = QStringLiteral("YxContainer");
const QString resultKey = QStringLiteral("dataresult");

void reportServerError(const Value& result)
{
    if (result.has("error"))
        Alerts::instance().show(myResources().getString("RequestError"), result["error"].toString());
    else if (result["status"] == errorStatus && result.has("msg"))
        Alerts::instance().show(myResources().getString("RequestError"), result["msg"].toString());
}

/// Each metric becomes a series with a point in every row. Showing only some would mislead, so a result with too many
/// is shown as one without values.
void dropOversizedValues(Value& result, const QString& typeName)
{
    constexpr qint64 mostMetrics = 2000;
    constexpr qint64 mostMarkers = 20'000;
    // A table only makes the rows in view.
    const qint64 mostCells = typeName == "YxDataGrid" ? 2'000'000 : 200'000;
    const qint64 metrics = result["metrics"].size();
    const qint64 rows = result["data"].size();
    const bool rowsFit = typeName == "YxGeoMap" ? rows <= mostMarkers : metrics * rows <= mostCells;
    if (metrics <= mostMetrics && rowsFit)
        return;
    result.remove("metrics");
    result.remove("data");
    Alerts::instance().show(myResources().getString("RequestError"), "The server sent more values than can be shown");
}

/// What the element's widget is to be given; none for an element that shows the result by its look.
std::optional<Value> widgetValues(const DiagramObject& element, const Value& record, const Value& result)
{
    if (!result["metrics"].isEmpty()) {
        if (record["metric"] == Value("select"))
            return selectedMetric(result, record);
        if (record["metric"] == Value("all"))
            return metricRows(result, record, QTime::currentTime());
    }

    const QString classPath = record["oid"].toString();
    if (classPath == u"org.yorvex.YxComboBox") {
        const auto* combo = getElementChild<YxComboBox>(&element, "YxComboBox");
        return filterItems(result, combo && combo->useOnlyServiceDescriptionLabel());
    }
    // These two read the result from their record.
    if (classPath == u"org.yorvex.YxCanvas" || classPath == u"org.yorvex.YxTextArea")
        return Value();
    return std::nullopt;
}

/// The symbol that holds the legend of a chart.
DiagramObject* boundLegend(const DashboardTab& tab, const DiagramObject& element, const Value& record)
{
    if (!record["legendoid"] || !getElementChild(&element, "Chart"))
        return nullptr;
    return tab.element(record["legendoid"].toString());
}

void setStatusImage(const DiagramObject& element, const Value& record)
{
    if (auto* picture = getElementChild<PictureElement>(&element, imageTypeName)) {
        picture->showContainerLevel(record);
    } else if (auto* container = getElementChild<YxContainer>(&element, containerTypeName)) {
        container->setHasAction(isAcknowledged(record["dataresult"]));
        container->setHasSchedule(isInDowntime(record["dataresult"]));
    }
}

/// An extended status has four levels like a service's, and takes those colours.
int colorKind(const Value& record)
{
    const Value objectType = record["objectType"];
    if (objectType.isNullish() || record["selectedExtendedStatus"].looselyEquals(1))
        return YxFlexLib::SERVICEGROUP;
    return objectType.toInt();
}

void showStatus(const DashboardTab& tab, DiagramObject& element, const Value& record, const QString& typeName)
{
    setStatusImage(element, record);

    // An element that asks for metrics only gets here when none came.
    const bool lacksValues = record["metric"].toBool();
    if (DiagramObject* legend = lacksValues ? boundLegend(tab, element, record) : nullptr)
        setStatusFilters(*legend, std::nullopt, colorKind(record), "YxLegend");
    setStatusFilters(element, lacksValues ? std::nullopt : statusOf(record[resultKey]), colorKind(record), typeName);
}

} // namespace

void applyStatusResult(DashboardTab& tab, const QString& dataobjectid, const Value& received)
{
    DiagramObject* element = tab.element(dataobjectid);
    if (!element)
        return;
    Value record = tab.records()[dataobjectid];
    if (!record.isMap()) {
        clearFilters(*element);
        return;
    }

    reportServerError(received);
    const QString typeName = record["value"].toString();
    // Shaping and what follows edit only the metrics and the rows, and the record is to keep them as they came. A
    // result without either, as a plain status is, stays as it came, and the record keeps it as it is.
    const bool hasValues = received.has("metrics") || received.has("data");
    Value result = hasValues ? received.deepCopy() : received;
    if (hasValues) {
        shapeResult(result, record);
        dropOversizedValues(result, typeName);
    }
    record.set(resultKey, hasValues && (result.has("metrics") || result.has("data")) ? result.deepCopy() : result);

    bool seriesChanged = false;
    if (record["properties"].isMap()) {
        if (DiagramObject* legend = boundLegend(tab, *element, record))
            legend->setFilters({});
        if (result["metrics"].isContainer())
            seriesChanged = rebuildSeriesRecords(record, result["metrics"], tab.baseProperties(), dataobjectid);
    }

    const std::optional<Value> values = widgetValues(*element, record, result);
    if (!values) {
        showStatus(tab, *element, record, typeName);
        return;
    }

    clearFilters(*element);
    if (auto* widget = getElementChild<components::UIComponent>(element, typeName)) {
        const bool isNewList = seriesChanged && record["metric"] == Value("all");
        getElementSpriteObject({tab, *element, *widget, record, *values, false, isNewList});
    }
}

} // namespace yorvex
