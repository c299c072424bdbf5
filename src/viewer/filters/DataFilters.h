#pragma once

#include "runtime/Trackable.h"
#include "widgets/Widget.h"

#include <vector>

namespace yorvex {

class DashboardTab;

/// The data filters of one dashboard. Each filter combo box serves the filter field that its element names as
/// "dataFilterField"; a choice in it, or a tap on a chart of the same field, narrows the elements that allow it.
///
/// This class keeps the combo boxes in step and fetches what a choice needs. The status requests then follow the filter
/// map of `getFilterData`.
class DataFilters final : public WidgetApplication {
public:
    explicit DataFilters(DashboardTab& tab) : m_tab(tab) {}

    /// A tap on a legend entry, a category label or a slice picks that name in the combo boxes of the chart's field.
    void customClickEvent(const WidgetClick& click, runtime::DisplayObject& widget) override;

    /// Makes `combo` the one active combo box of its field, fetches the chosen item's metrics or services, and
    /// refreshes the statuses.
    void getObjectToUI(YxComboBox& combo) override;

    /// Selects the items of a filter map in the active combo boxes, as if the user had.
    void setFilterData(const data::Value& filters);

    /// The filter map: for each field a copy of the chosen item, or "" for no choice.
    data::Value getFilterData() const;

private:
    struct FilterCombo {
        runtime::Weak<YxComboBox> box;
        data::Value record;
    };

    std::vector<FilterCombo> filterCombos() const;
    /// The record of the symbol that holds `widget`; absent when there is none.
    data::Value recordOf(const runtime::DisplayObject* widget) const;
    void takeOverField(YxComboBox& combo);
    void fetchListAndRefresh(YxComboBox& combo, const data::Value& record);

    DashboardTab& m_tab;
};

} // namespace yorvex
