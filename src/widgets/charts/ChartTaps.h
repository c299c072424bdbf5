#pragma once

#include "charting/ChartEvent.h"
#include "widgets/Widget.h"

namespace yorvex {

/// Has a chart or legend widget hand its ChartEvents of one type to its application.
template <class ChartWidget>
void forwardTaps(ChartWidget& widget, std::string_view type, WidgetClick::Kind kind)
{
    widget.addEventListener(type, &widget, [&widget, kind](charting::ChartEvent& event) {
        if (const auto application = widget.application())
            application->customClickEvent({kind, event.text, &event.click}, widget);
    });
}

} // namespace yorvex
