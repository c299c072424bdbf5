#pragma once

#include "components/Box.h"

namespace components {

/// A row of buttons of which one is lit. It dispatches ITEM_CLICK after each tap on one of them.
class ToggleButtonBar final : public HBox {
public:
    static constexpr std::string_view ITEM_CLICK = "itemClick";

    explicit ToggleButtonBar(QStringList labels) : m_labels(std::move(labels)) {}

    int selectedIndex() const { return m_selectedIndex; }
    /// An index that names no button selects the first.
    void setSelectedIndex(int index);

protected:
    void init() override;

private:
    QStringList m_labels;
    int m_selectedIndex = 0;
};

} // namespace components
