#pragma once

#include "components/UIComponent.h"

namespace components {

class Label;

/// A push button with a label. Listen for `MouseEvent::CLICK`, which a disabled button swallows.
class Button : public UIComponent {
public:
    enum class State { Up, Over, Down, Disabled };

    const QString& label() const;
    void setLabel(const QString& label);

    State state() const;

protected:
    void init() override;
    void measure() override;
    void updateDisplayList(double width, double height) override;
    const PropertyTable& propertyTable() const override;

    /// Draws what lies beneath the label into the cleared graphics.
    virtual void drawSkin(State state, double width, double height);
    /// The room left and right of the label.
    virtual QMarginsF labelMargins() const { return {6, 0, 6, 0}; }

private:
    void setPointerState(bool over, bool down);

    std::shared_ptr<Label> m_label;
    bool m_over = false;
    bool m_down = false;
};

} // namespace components
