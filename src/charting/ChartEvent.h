#pragma once

#include "runtime/events/Event.h"

#include <QString>

namespace charting {

/// A tap on a part of a chart or legend.
class ChartEvent final : public runtime::Event {
public:
    static constexpr std::string_view GRAPH_ITEM_CLICK = "graphItemClick";         ///< With the graph's title.
    static constexpr std::string_view CATEGORY_LABEL_CLICK = "categoryLabelClick"; ///< With the label, unshortened.
    static constexpr std::string_view SLICE_CLICK = "sliceClick";                  ///< With the slice's title.
    static constexpr std::string_view LEGEND_LABEL_CLICK = "legendLabelClick";     ///< With the entry's title.

    ChartEvent(std::string_view type, QString text, runtime::Event& click)
        : Event(type), text(std::move(text)), click(click)
    {
    }

    QString text;
    /// The pointer's event, which goes on bubbling unless a listener stops it.
    runtime::Event& click;
};

} // namespace charting
