#pragma once

#include "components/controls/ComboBox.h"
#include "runtime/Timer.h"
#include "widgets/Widget.h"

namespace yorvex {

/// Narrows a dashboard to one host, service or metric. Its items are filter items ({label, value, ...}) after one
/// default entry that means "no filter", and its choice outlasts the new list that every status reply brings.
///
/// Its application hears of every `Event::CHANGE`: a choice of the user, or a filter that was pushed from elsewhere.
/// A new list is no change, or each reply would ask for another.
class YxComboBox final : public components::ComboBox, public Widget {
public:
    YxComboBox();

    QString className() const override { return "YxComboBox"; }

    /// Takes over a list of items and selects the previous choice in it by its label, adding it if it has gone.
    /// An item with a label and the value "" names the default entry.
    void setDataProvider(const data::Value& items) override;

    /// Selects the entry with the filter's label, which is added when there is none; an empty filter selects the
    /// default entry. Answers the selected index.
    int set_filter(const data::Value& filter);
    /// Selects `index` once more after a while, unless a choice is made or a list arrives first.
    void reselectLater(int index, double milliseconds);
    void setSelectedIndex(int index) override;

    /// Whether the last set_filter() selected an item by its label.
    bool hasFilter() const { return m_hasFilter; }
    void setHasFilter(bool hasFilter) { m_hasFilter = hasFilter; }

    /// The filter field that the combo box serves; empty while another one of the same field has taken over.
    const QString& parameterName() const { return m_parameterName; }
    void setParameterName(const QString& name) { m_parameterName = name; }

    /// The author's label for the default entry, from the next list on, and the label to fall back on.
    const QString& defaultText() const { return m_defaultText; }
    void setDefaultText(const QString& text);
    const QString& defaultTextBase() const { return m_defaultTextBase; }
    void setDefaultTextBase(const QString& text) { m_defaultTextBase = text; }

    /// Asks the viewer to label services without their host.
    bool useOnlyServiceDescriptionLabel() const { return m_useOnlyServiceDescriptionLabel; }
    void setUseOnlyServiceDescriptionLabel(bool use) { m_useOnlyServiceDescriptionLabel = use; }

    /// Stored records may carry it. A list is taken over whole either way.
    bool refresh() const { return m_refresh; }
    void setRefresh(bool refresh) { m_refresh = refresh; }

    void setEditMode(bool editMode) override;

    /// backgroundColor stands for the colours of face and rows, and color covers the arrow too.
    data::Value getStyle(const QString& name) const override;
    void setStyle(const QString& name, const data::Value& value) override;

protected:
    void init() override;
    const components::PropertyTable& propertyTable() const override;

private:
    data::Value withDefaultEntry(const data::Value& items) const;

    QString m_parameterName = "host_id";
    QString m_defaultText;
    QString m_defaultTextBase;
    bool m_hasFilter = false;
    bool m_useOnlyServiceDescriptionLabel = false;
    bool m_refresh = false;
    runtime::Timer m_reselection;
};

} // namespace yorvex
