/*
 * Lets the elements of a dashboard filter each other through shared field names. A click in a
 * chart or legend becomes a map from field to value, which setFilterData hands to the combo boxes
 * of that field. getObjectToUI answers a choice in a combo box: the box takes over its field from
 * the others, a list for the chosen object is fetched where there is one, and the status is
 * refreshed. getFilterData gathers the current choices by field. An empty parameter name keeps a
 * box out of both setFilterData and getFilterData.
 */
#include "viewer/filters/DataFilters.h"

#include "charting/Chart.h"
#include "charting/Legend.h"
#include "data/Json.h"
#include "diagram/view/DiagramSprite.h"
#include "diagram/view/DiagramView.h"
#include "runtime/Cast.h"
#include "runtime/display/Stage.h"
#include "session/YxFlexLib.h"
#include "viewer/elements/ElementLookup.h"
#include "viewer/tabs/DashboardTab.h"
#include "widgets/YxComboBox.h"

namespace yorvex {

using data::Value;

namespace {

constexpr double reselectAfter = 2000;

/// Empty for an element that takes no part in filtering.
QString filterFieldOf(const Value& record)
{
    return record["properties"]["dataFilterField"].toString();
}

// A box without a field gets "host_id" as its parameter name, but filterFieldOf still gives an
// empty text for it, so it stays out of the filter maps.
QString parameterNameOf(const Value& record)
{
    return record["properties"]["dataFilterField"].valueOr("host_id").toString();
}

struct ListRequest {
    QString action;
    Value fields;
};

/// What the override needs to know about a chosen service or host.
std::optional<ListRequest> listRequestFor(const Value& item, const Value& record)
{
    const Value hostId = item["host_id"];
    if (!hostId)
        return std::nullopt;
    // Tested before the host cases, because a service item carries a host id as well. The service
    // is sent with its host in front: host 12 and service 7 give "12!7".
    if (item["service_id"]) {
        return ListRequest{"getservicemetrics",
                           Value::map({{"host_id", hostId},
                                       {"service_id", hostId.toString() + '!' + item["service_id"].toString()},
                                       {"objectType", YxFlexLib::SERVICE}})};
    }
    // In a host group's box the chosen host is asked for its metrics, with the query packed as
    // JSON text into one field; elsewhere a host is asked for its services.
    if (record["objectType"].looselyEquals(YxFlexLib::HOSTGROUP)) {
        const Value query = Value::map({{"selectedItens", Value::list({hostId})}, {"objectType", YxFlexLib::HOST}});
        return ListRequest{"getmetrics", Value::map({{"jsonData", data::toJson(query)}})};
    }
    return ListRequest{"getservices", Value::map({{"host_id", hostId}, {"objectType", YxFlexLib::HOST}})};
}

bool standForSameObject(const Value& item, const Value& other)
{
    // The host id alone would not do, since services of one host share it.
    return item["host_id"] == other["host_id"] && item["service_id"] == other["service_id"];
}

/// Gives the chosen item the value that custom handlers are passed.
void settleValue(Value item, const Value& record)
{
    // Values share their maps, so what is set on `item` here is seen by getFilterData, which reads
    // the item after this call.
    if (!item.isMap() || record["objectType"].looselyEquals(YxFlexLib::CUSTOMHANDLER))
        return;
    const QString valueField = record["properties"]["dataValueField"].toString();
    // If the value field is "name" and the item has the name "web", its value becomes "web". If
    // the field is "value" itself, or the item lacks it, the record's "selectedItem" is taken.
    item.set("value", valueField != "value" && item.has(valueField) ? item[valueField] : record["selectedItem"]);
}

} // namespace

// Goes through the records and looks up the widget in the symbol of each; a record without a combo
// box in its symbol is left out, so no `box` in the result is null. The pointers are borrowed from
// the display tree and are meant for use at once.
std::vector<DataFilters::FilterCombo> DataFilters::filterCombos() const
{
    std::vector<FilterCombo> combos;
    for (const auto& [dataobjectid, record] : m_tab.records().members()) {
        if (record["value"] != "YxComboBox" || !record["properties"].isMap())
            continue;
        if (auto* box = getElementChild<YxComboBox>(m_tab.element(dataobjectid), "YxComboBox"))
            combos.push_back({box, record});
    }
    return combos;
}

// The record belongs to the symbol that is the widget's direct parent. A null widget, or one with
// another kind of parent, gives an absent value.
Value DataFilters::recordOf(const runtime::DisplayObject* widget) const
{
    const auto* holder = widget ? runtime::fastCast<const dravlo::diagram::DiagramSprite>(widget->parent()) : nullptr;
    return holder ? m_tab.records()[holder->dataobjectid()] : Value();
}

void DataFilters::customClickEvent(const WidgetClick& click, runtime::DisplayObject& widget)
{
    if (click.event) {
        click.event->preventDefault();
        click.event->stopImmediatePropagation();
    }

    // A legend label filters by the field of the chart that the legend describes, a slice or a
    // non-empty category label by that of the clicked widget. Other clicks leave this null, which
    // ends in an empty field and no filtering.
    const runtime::DisplayObject* chart = nullptr;
    if (const auto* legend = dynamic_cast<const charting::Legend*>(&widget))
        chart = click.kind == WidgetClick::Kind::LegendLabel ? legend->dataProvider() : nullptr;
    else if (click.kind == WidgetClick::Kind::Slice
             || (click.kind == WidgetClick::Kind::CategoryLabel && !click.text.isEmpty()))
        chart = &widget;

    if (const QString field = filterFieldOf(recordOf(chart)); !field.isEmpty())
        setFilterData(Value::map({{field, Value::map({{"value", click.text}, {"label", click.text}})}}));
}

void DataFilters::setFilterData(const Value& filters)
{
    for (const auto& [box, record] : filterCombos()) {
        const QString field = filterFieldOf(record);
        if (!box || box->parameterName().isEmpty() || field.isEmpty())
            continue;
        if (filters.has(field))
            box->reselectLater(box->set_filter(filters[field]), reselectAfter);
        // Also reached by boxes whose field is not in `filters`: they keep their choice, but
        // announce a change if they have a filter.
        if (box->hasFilter())
            box->dispatchEvent(runtime::Event(runtime::Event::CHANGE));
    }
}

void DataFilters::getObjectToUI(YxComboBox& combo)
{
    if (combo.selectedIndex() < 0)
        return;
    const Value record = recordOf(&combo);
    // A combo box without a record keeps the parameter name it has, and only a record without
    // properties ends the handling here.
    if (record.isMap()) {
        if (!record["properties"].isMap())
            return;
        combo.setParameterName(parameterNameOf(record));
    }

    // Needs the parameter name set above, because the other boxes are compared with it.
    takeOverField(combo);
    m_tab.stage()->setFocus(&m_tab.view());
    fetchListAndRefresh(combo, record);
}

void DataFilters::takeOverField(YxComboBox& combo)
{
    for (const auto& [box, record] : filterCombos()) {
        // Restores the name that an earlier takeover may have emptied, so that the box can be
        // compared again. With two boxes on one field, a choice in the second puts the first back
        // to index 0 without name or filter; a later choice in the first does the reverse.
        box->setParameterName(parameterNameOf(record));
        if (box != &combo && box->parameterName() == combo.parameterName()) {
            box->setSelectedIndex(0);
            box->setParameterName({});
            box->setHasFilter(false);
        }
    }
}

void DataFilters::fetchListAndRefresh(YxComboBox& combo, const Value& record)
{
    std::optional<ListRequest> request = listRequestFor(combo.selectedItem(), record);
    if (!request) {
        // There is no reply to wait for, so the refresh comes at once; otherwise it follows the
        // reply.
        m_tab.forceUpdateElementStatus();
        return;
    }

    request->fields.set("filter_string", "");
    request->fields.set("formTo", YxFlexLib::CP);
    // The box is held weakly because it may be gone when the reply comes, while the tab is held by
    // reference and must still exist then.
    m_tab.request(request->action, request->fields,
                  [&tab = m_tab, box = runtime::Weak(&combo), asked = combo.selectedItem()](const Value& list) {
                      // The choice may have moved on meanwhile, and a status reply may have replaced the items.
                      for (Value item : box ? box->dataProvider().values() : std::vector<Value>()) {
                          // Each item for the same object gets the list. If none is left, the list
                          // is dropped and the refresh still follows.
                          if (standForSameObject(item, asked))
                              item.set("metrics", list);
                      }
                      tab.forceUpdateElementStatus();
                  });
}

Value DataFilters::getFilterData() const
{
    Value filters = Value::map();
    // With two boxes on one field, at index 0 and 3, the choice at 3 survives in either order: it
    // overwrites an empty text, while an empty text is filed only if the field has no entry yet.
    // Of two real choices the later one stays.
    for (const auto& [box, record] : filterCombos()) {
        const QString field = filterFieldOf(record);
        if (box->parameterName().isEmpty() || field.isEmpty())
            continue;
        const Value item = box->selectedItem();
        // Must come before the test for "value" below, since it may be what adds that member.
        settleValue(item, record);
        // An idle combo box must not undo the choice in another one of its field.
        if (box->selectedIndex() > 0 && (item.has("value") || item.has("host_id")))
            filters.set(field, item.deepCopy());
        else if (!filters.has(field))
            filters.set(field, "");
    }
    return filters;
}

} // namespace yorvex
