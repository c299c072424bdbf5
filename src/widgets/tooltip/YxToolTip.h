#pragma once

#include "components/UIComponent.h"
#include "runtime/Timer.h"

namespace runtime {
class MouseEvent;
}

namespace yorvex {

class YxToolTipRenderer;

/// What a YxToolTip tells its owner. It bubbles.
class YxToolTipEvent final : public runtime::Event {
public:
    /// The pointer has entered a watched component. A listener may still replace the tooltip's record.
    static constexpr std::string_view TOOLTIP_SHOW = "tooltip_show";
    /// The link button was tapped.
    static constexpr std::string_view BUTTON_CLICK = "button_click";

    YxToolTipEvent(std::string_view type, data::Value data, runtime::DisplayObject* component)
        : Event(type, true), data(std::move(data)), component(component)
    {
    }

    data::Value data;
    /// The watched component that the pointer entered.
    runtime::Weak<runtime::DisplayObject> component;
};

/// A rich tooltip: when the pointer rests on a watched component, a menu opens beside it, on top of that component's
/// stage. It shows a record of "label" and "body" (both markup), and a button when it has "link" and "linklabel".
///
/// The tooltip itself draws nothing and need not be in a tree. Its size, scale and style name are those of its menu.
class YxToolTip final : public components::UIComponent {
public:
    static constexpr int showDelay = 300;

    /// The menu stays within the size of `reference`, or else of the stage.
    explicit YxToolTip(runtime::DisplayObject* reference = nullptr) : m_reference(reference) {}
    ~YxToolTip() override;

    /// Components watched before stay watched.
    void addToolTip(runtime::DisplayObject& component);
    /// Stops watching the component that was added last.
    void removeToolTip();

    /// Without one, the "data" of the component is shown.
    const data::Value& tooltipdata() const { return m_tooltipdata; }
    void setTooltipdata(const data::Value& record) { m_tooltipdata = record; }

    /// Null while none is open.
    YxToolTipRenderer* menu() const { return m_menu.get(); }

private:
    void handleOver(runtime::MouseEvent& event);
    void handleMove(runtime::MouseEvent& event);
    void handleOut(runtime::MouseEvent& event);
    void openMenu();
    void placeMenu(QSizeF bounds);
    void hideMenu();

    runtime::Weak<runtime::DisplayObject> m_reference;
    runtime::Weak<runtime::DisplayObject> m_lastAdded;
    runtime::Weak<runtime::DisplayObject> m_entered;
    data::Value m_tooltipdata;
    data::Value m_shownRecord;
    QPointF m_pointer;
    std::shared_ptr<YxToolTipRenderer> m_menu;
    runtime::Timer m_delay;
};

} // namespace yorvex
