#pragma once

#include "data/Value.h"

#include <QString>

#include <memory>

namespace components {
class UIComponent;
}

namespace dravlo::diagram {
class DiagramObject;
}

namespace yorvex {

class DashboardTab;

/// New values on their way into a widget.
struct WidgetFeed {
    DashboardTab& tab;
    /// The symbol that holds the widget, or is about to.
    dravlo::diagram::DiagramObject& holder;
    components::UIComponent& widget;
    /// The widget's element record, shared.
    data::Value record;
    /// A metric record, a list of rows or of filter items, or absent; an empty list for a new widget.
    data::Value values;
    /// The widget has just been made, and no status has come for it yet.
    bool create = false;
    /// The reply that brought a list of values has other series than the one before it.
    bool seriesChanged = false;

    /// Whether the record asks for a history of rows.
    bool append() const { return record["dataupdate"] == data::Value("append"); }
};

/// A kind of widget that a dashboard can hold.
struct WidgetKind {
    /// As stored in a record's "value".
    QString typeName;
    /// As stored in a record's "oid".
    QString classPath;
    /// Makes a component that is also a Widget.
    std::shared_ptr<components::UIComponent> (*create)();
    /// Hands the values to the kind's value setter; null for a kind that takes none. The widget is of this kind.
    void (*feed)(WidgetFeed&) = nullptr;
};

/// The kind with this class path, or null. The table is closed: a dashboard can name no other class.
const WidgetKind* findWidgetKind(const QString& classPath);

/// Feeds a widget through the setter of its kind, then applies its stored properties again.
void getElementSpriteObject(WidgetFeed feed);

} // namespace yorvex
