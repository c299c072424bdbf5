#pragma once

#include "data/Value.h"

#include <QString>

#include <memory>

namespace runtime {
class DisplayObject;
class Event;
} // namespace runtime

namespace yorvex {

class YxComboBox;

/// A tap inside a widget that the application may want to act on.
struct WidgetClick {
    enum class Kind { LegendLabel, CategoryLabel, Slice, GraphItem, Link };

    Kind kind = Kind::Link;
    /// The title of the legend entry or slice, the category label, or what follows "event:" in a link.
    QString text;
    /// The event behind the tap, if any, so that the application can stop it.
    runtime::Event* event = nullptr;
};

/// What widgets call back on the application that shows them.
class WidgetApplication {
public:
    virtual ~WidgetApplication() = default;

    /// `widget` is the legend, chart, pie, grid or text area that was tapped; an axis passes its chart.
    virtual void customClickEvent(const WidgetClick& click, runtime::DisplayObject& widget) = 0;
    /// The choice of a filter combo box has changed.
    virtual void getObjectToUI(YxComboBox& combo) = 0;
};

/// What every widget of a dashboard has besides being a component: it is the second base class of each of them.
///
///     class YxButton final : public components::UIComponent, public Widget { ... };
///
/// The viewer makes widgets from its widget table, hands them their stored properties by name and finds them again
/// inside their holder symbol by class name.
class Widget {
public:
    virtual ~Widget() = default;

    /// The name of the class without its package, as stored dashboards know it: "YxDataGrid".
    virtual QString className() const = 0;

    /// The element record, shared with the viewer. Widgets that keep nothing in it ignore it.
    virtual void setData(const data::Value& /*record*/) {}

    /// Widgets that react to taps are inert in edit mode. The viewer ends it when the dashboard is shown.
    bool editMode() const { return m_editMode; }
    virtual void setEditMode(bool editMode) { m_editMode = editMode; }

    /// Null for a widget that stands alone, or whose dashboard is gone.
    std::shared_ptr<WidgetApplication> application() const { return m_application.lock(); }
    void setApplication(std::weak_ptr<WidgetApplication> application) { m_application = std::move(application); }

private:
    std::weak_ptr<WidgetApplication> m_application;
    bool m_editMode = true;
};

} // namespace yorvex
