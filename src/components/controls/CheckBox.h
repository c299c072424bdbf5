#pragma once

#include "components/controls/Button.h"

namespace components {

/// A box with a tick, and a label beside it. A click toggles it before any listener hears of the click.
class CheckBox final : public Button {
public:
    bool selected() const { return m_selected; }
    void setSelected(bool selected);

protected:
    void init() override;
    void drawSkin(State state, double width, double height) override;
    QMarginsF labelMargins() const override;

private:
    bool m_selected = false;
};

} // namespace components
