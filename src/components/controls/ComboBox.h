#pragma once

#include "components/UIComponent.h"

namespace runtime {
class KeyboardEvent;
class MouseEvent;
class TextField;
} // namespace runtime

namespace components {

class DropDownList;
class Label;

/// Shows the chosen one of a list of items, and drops the list down on a tap. An item is a text, or a map that is
/// shown by its `labelField`. `Event::CHANGE` is dispatched only when the user has chosen another item.
///
/// Styles: the text styles, fillColors (the face takes the first), alternatingItemColors (the rows) and iconColor.
class ComboBox : public UIComponent {
public:
    /// The list shows this many rows at once.
    static constexpr int rowCount = 5;

    ~ComboBox() override;

    /// The list itself, shared.
    const data::Value& dataProvider() const { return m_items; }
    /// Selects the first item, if there is one.
    virtual void setDataProvider(const data::Value& items);
    void addItem(const data::Value& item);
    /// Shows changes that were made to the list or its items in place.
    void refreshItems();

    const QString& labelField() const { return m_labelField; }
    void setLabelField(const QString& field);
    QString itemToLabel(const data::Value& item) const;

    /// -1 for none, which any index outside the list gives.
    int selectedIndex() const { return m_selectedIndex; }
    virtual void setSelectedIndex(int index);
    /// Absent for none.
    data::Value selectedItem() const { return m_items[m_selectedIndex]; }
    /// Selects this very item, or nothing when it is not in the list.
    void setSelectedItem(const data::Value& item);

    /// Lets the user type, which narrows the list to the labels that contain the text in any letter case.
    bool autoCompleteEnabled() const { return m_input != nullptr; }
    void setAutoCompleteEnabled(bool enabled);

    /// The list lies on top of the outermost canvas around the combo box, or else of its stage.
    void open();
    void close();
    /// Null while closed.
    DropDownList* dropDown() const { return m_dropDown.get(); }

    void setEnabled(bool enabled) override;

protected:
    void init() override;
    void measure() override;
    void updateDisplayList(double width, double height) override;
    void removedFromStage() override;
    const PropertyTable& propertyTable() const override;

private:
    void onClick(runtime::MouseEvent& event);
    void onKeyDown(runtime::KeyboardEvent& event);
    void onTyping(runtime::Event& event);
    void chooseHighlighted();
    void fillDropDown();
    void placeDropDown();
    void showSelection();

    data::Value m_items = data::Value::list();
    QString m_labelField = "label";
    int m_selectedIndex = -1;

    std::shared_ptr<Label> m_label;
    std::shared_ptr<runtime::TextField> m_input;
    /// What the user has typed since the list was opened.
    std::optional<QString> m_typed;

    std::shared_ptr<DropDownList> m_dropDown;
    /// The index of the item in each row of the open list.
    std::vector<int> m_listedItems;
};

} // namespace components
