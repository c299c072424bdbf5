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

#include <array>

namespace yorvex {

using data::Value;
using dravlo::diagram::DiagramObject;

namespace {

const Value errorStatus = QStringLiteral("error");
const QString imageTypeName = QStringLiteral("Image");
const QString containerTypeName = QStringLiteral("YxContainer");
const QString resultKey = QStringLiteral("dataresult");

using namespace Qt::Literals::StringLiterals;

/// The members of a result that say what became of it, read in one pass.
class Outcome final {
public:
    explicit Outcome(const Value& result) : m_members(result.pick(keys)) {}
    const Value& error() const { return m_members[0]; }
    const Value& status() const { return m_members[1]; }
    const Value& message() const { return m_members[2]; }
    const Value& metrics() const { return m_members[3]; }
    const Value& rows() const { return m_members[4]; }

private:
    static constexpr std::array keys = {"error"_L1, "status"_L1, "msg"_L1, "metrics"_L1, "data"_L1};
    std::array<Value, keys.size()> m_members;
};

/// The members of a record that showing a status reads, read in one pass. Applying a result changes none of them.
class Showing final {
public:
    explicit Showing(const Value& record) : m_members(record.pick(keys)) {}
    const Value& typeName() const { return m_members[0]; }
    const Value& properties() const { return m_members[1]; }
    const Value& metric() const { return m_members[2]; }
    const Value& classPath() const { return m_members[3]; }
    const Value& objectType() const { return m_members[4]; }
    const Value& extendedStatus() const { return m_members[5]; }
    const Value& legendoid() const { return m_members[6]; }

private:
    static constexpr std::array keys = {"value"_L1,    "properties"_L1, "metric"_L1,
                                        "oid"_L1,      "objectType"_L1, "selectedExtendedStatus"_L1,
                                        "legendoid"_L1};
    std::array<Value, keys.size()> m_members;
};

void reportServerError(const Outcome& outcome)
{
    // Present with any value, null too.
    if (!outcome.error().isAbsent())
        Alerts::instance().show(myResources().getString("RequestError"), outcome.error().toString());
    else if (outcome.status() == errorStatus && !outcome.message().isAbsent())
        Alerts::instance().show(myResources().getString("RequestError"), outcome.message().toString());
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
std::optional<Value> widgetValues(const DiagramObject& element, const Value& record, const Showing& showing,
                                  const Value& result, const Value& metrics)
{
    if (!metrics.isEmpty()) {
        if (showing.metric() == Value("select"))
            return selectedMetric(result, record);
        if (showing.metric() == Value("all"))
            return metricRows(result, record, QTime::currentTime());
    }

    const QString classPath = showing.classPath().toString();
    if (classPath == "org.yorvex.YxComboBox"_L1) {
        const auto* combo = getElementChild<YxComboBox>(&element, "YxComboBox");
        return filterItems(result, combo && combo->useOnlyServiceDescriptionLabel());
    }
    // These two read the result from their record.
    if (classPath == "org.yorvex.YxCanvas"_L1 || classPath == "org.yorvex.YxTextArea"_L1)
        return Value();
    return std::nullopt;
}

/// The symbol that holds the legend of a chart.
DiagramObject* boundLegend(const DashboardTab& tab, const DiagramObject& element, const Showing& showing)
{
    if (!showing.legendoid() || !getElementChild(&element, "Chart"))
        return nullptr;
    return tab.element(showing.legendoid().toString());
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
int colorKind(const Showing& showing)
{
    if (showing.objectType().isNullish() || showing.extendedStatus().looselyEquals(1))
        return YxFlexLib::SERVICEGROUP;
    return showing.objectType().toInt();
}

void showStatus(const DashboardTab& tab, DiagramObject& element, const Value& record, const Showing& showing,
                const Value& shownResult, const QString& typeName)
{
    setStatusImage(element, record);

    // An element that asks for metrics only gets here when none came.
    const bool lacksValues = showing.metric().toBool();
    if (DiagramObject* legend = lacksValues ? boundLegend(tab, element, showing) : nullptr)
        setStatusFilters(*legend, std::nullopt, colorKind(showing), "YxLegend");
    setStatusFilters(element, lacksValues ? std::nullopt : statusOf(shownResult), colorKind(showing), typeName);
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

    const Outcome outcome(received);
    reportServerError(outcome);
    const Showing showing(record);
    const QString typeName = showing.typeName().toString();
    // Shaping and what follows edit only the metrics and the rows, and the record is to keep them as they came. A
    // result without either, as a plain status is, stays as it came, and the record keeps it as it is.
    const bool hasValues = !outcome.metrics().isAbsent() || !outcome.rows().isAbsent();
    Value result = hasValues ? received.deepCopy() : received;
    if (hasValues) {
        shapeResult(result, record);
        dropOversizedValues(result, typeName);
    }
    const Value metrics = hasValues ? result["metrics"] : outcome.metrics();
    const Value kept = hasValues && (result.has("metrics") || result.has("data")) ? result.deepCopy() : result;
    record.set(resultKey, kept);

    bool seriesChanged = false;
    if (showing.properties().isMap()) {
        if (DiagramObject* legend = boundLegend(tab, *element, showing))
            legend->setFilters({});
        if (metrics.isContainer())
            seriesChanged = rebuildSeriesRecords(record, metrics, tab.baseProperties(), dataobjectid);
    }

    const std::optional<Value> values = widgetValues(*element, record, showing, result, metrics);
    if (!values) {
        showStatus(tab, *element, record, showing, kept, typeName);
        return;
    }

    clearFilters(*element);
    if (auto* widget = getElementChild<components::UIComponent>(element, typeName)) {
        const bool isNewList = seriesChanged && showing.metric() == Value("all");
        getElementSpriteObject({tab, *element, *widget, record, *values, false, isNewList});
    }
}

} // namespace yorvex
