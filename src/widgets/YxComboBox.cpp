/*
 * Keeps a combo box whose first entry stands for the default, and carries the user's choice over
 * when the list is replaced. New items pass through withDefaultEntry, then set_filter selects the
 * former choice, at once and again after a delay. Both the delayed restore and reselectLater run
 * on m_reselection, which setSelectedIndex stops, so a newer selection made through it wins over a
 * pending one. A change is reported to the application, if there is one.
 */
#include "widgets/YxComboBox.h"

#include "components/PropertyTable.h"
#include "components/controls/Look.h"
#include "session/ResourceBundle.h"
#include "session/YxFlexLib.h"

namespace yorvex {

using components::bindProperty;
using data::Value;

namespace {

// In milliseconds.
constexpr double restoreAgainAfter = 1000;

} // namespace

YxComboBox::YxComboBox() : m_defaultTextBase(" -- " + myResources().getString("Default") + " -- ") {}

void YxComboBox::init()
{
    ComboBox::init();
    setDefaultStyles(Value::map({{"backgroundAlpha", 1}, {"fillAlphas", Value::list({1, 1})}}));
    setStyle("backgroundColor", components::look::paper);
    // The edit flag is already true from the start, but only this call turns off the mouse and the
    // control to match it.
    setEditMode(true);
    addEventListener(runtime::Event::CHANGE, this, [this] {
        if (const auto listener = application())
            listener->getObjectToUI(*this);
    });
}

void YxComboBox::setDataProvider(const Value& items)
{
    // The default entry is told by its place: its label may be another in the new list.
    const bool hasChoice = selectedIndex() > 0 && selectedItem()["label"] != "";
    // A copy of its own, since the list that holds the item is about to be replaced. Index 0 is
    // the default entry and does not count as a choice.
    const Value choice = hasChoice ? selectedItem().deepCopy() : Value();

    ComboBox::setDataProvider(withDefaultEntry(items));
    set_filter(choice);
    // Must come after set_filter, whose call to setSelectedIndex would stop the timer.
    if (hasChoice)
        m_reselection.startOnce(restoreAgainAfter, [this, choice] { set_filter(choice); });
}

Value YxComboBox::withDefaultEntry(const Value& items) const
{
    // The first item with a label and an empty value is taken out of the list and lends its label
    // to the default entry. So "All" with value "" followed by "A" with value "1" gives the same
    // two entries, with "All" at index 0.
    std::optional<QString> givenLabel;
    Value list = Value::list();
    for (const Value& item : items.values()) {
        if (!givenLabel && item.has("label") && item["value"] == "") {
            givenLabel = item["label"].toString();
            continue;
        }
        // Copied, so that the added "value" does not show up in the caller's item.
        Value entry = item.shallowCopy();
        if (!givenLabel && entry.isMap() && !entry.has("value"))
            entry.set("value", "");
        list.append(entry);
    }
    // The label comes from the list, else from m_defaultText; if that turns out empty,
    // m_defaultTextBase is used.
    const QString label = givenLabel.value_or(m_defaultText);
    list.insert(0, Value::map({{"label", label.isEmpty() ? m_defaultTextBase : label}, {"value", ""}}));
    return list;
}

int YxComboBox::set_filter(const Value& filter)
{
    m_hasFilter = false;
    if (filter.isNullish() || (!filter.isMap() && filter.looselyEquals(""))) {
        setSelectedIndex(0);
    } else if (filter.has("label") && filter["label"] != "") {
        // Matched by label alone. A label that is not in the list is appended: with five entries,
        // 0 to 4, the new one gets index 5, which is the size before the addition.
        int index = YxFlexLib::getIndex(filter["label"], dataProvider(), "label");
        if (index < 0) {
            index = dataProvider().size();
            addItem(filter.deepCopy());
        }
        m_hasFilter = true;
        setSelectedIndex(index);
    } else {
        setSelectedItem(filter);
    }
    return selectedIndex();
}

void YxComboBox::reselectLater(int index, double milliseconds)
{
    m_reselection.startOnce(milliseconds, [this, index] { setSelectedIndex(index); });
}

void YxComboBox::setSelectedIndex(int index)
{
    // Calls off a pending reselection, which would otherwise overwrite this index later.
    m_reselection.stop();
    ComboBox::setSelectedIndex(index);
}

void YxComboBox::setDefaultText(const QString& text)
{
    m_defaultText = text;
    for (Value entry : dataProvider().values()) {
        if (entry.isMap() && !entry.has("value"))
            entry.set("label", text);
    }
    refreshItems();
}

void YxComboBox::setEditMode(bool editMode)
{
    Widget::setEditMode(editMode);
    setMouseEnabled(!editMode);
    setEnabled(!editMode);
}

Value YxComboBox::getStyle(const QString& name) const
{
    // The background colour is not stored under its own name; setStyle spreads it over two pairs,
    // and this reads it back from one of them.
    return name == "backgroundColor" ? ComboBox::getStyle("fillColors")[0] : ComboBox::getStyle(name);
}

void YxComboBox::setStyle(const QString& name, const Value& value)
{
    if (name == "backgroundColor") {
        for (const char* pair : {"alternatingItemColors", "fillColors"})
            ComboBox::setStyle(pair, Value::list({value, value}));
        return;
    }
    // The arrow icon follows the text colour; the style itself is then stored below as well.
    if (name == "color")
        ComboBox::setStyle("iconColor", value);
    ComboBox::setStyle(name, value);
}

const components::PropertyTable& YxComboBox::propertyTable() const
{
    static const components::PropertyTable table(
        &ComboBox::propertyTable(),
        {
            bindProperty("parameterName", &YxComboBox::parameterName, &YxComboBox::setParameterName),
            bindProperty("defaultText", &YxComboBox::defaultText, &YxComboBox::setDefaultText),
            bindProperty("defaultTextBase", &YxComboBox::defaultTextBase, &YxComboBox::setDefaultTextBase),
            bindProperty("useOnlyServiceDescriptionLabel", &YxComboBox::useOnlyServiceDescriptionLabel,
                         &YxComboBox::setUseOnlyServiceDescriptionLabel),
            bindProperty("refresh", &YxComboBox::refresh, &YxComboBox::setRefresh),
        });
    return table;
}

} // namespace yorvex
