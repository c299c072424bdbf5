#pragma once

#include "charting/model/SerialData.h"
#include "charting/scene/SceneNode.h"
#include "components/PointerDrag.h"
#include "runtime/display/Sprite.h"

namespace runtime {
class MouseEvent;
}

namespace charting {

/// The strip under a serial chart that previews one graph over all rows and marks the shown ones. Its grips change
/// that range and its middle moves it; the chart hears of it when the pointer is released.
class ChartScrollbar final : public runtime::Sprite {
public:
    static constexpr double HEIGHT = 24;

    explicit ChartScrollbar(std::function<void(RowRange)> onChosen) : m_onChosen(std::move(onChosen)) {}

    /// `values` has one for each row.
    void show(const QRectF& track, const std::vector<double>& values, RowRange shown);

protected:
    void init() override;

private:
    enum class Part { FirstGrip, LastGrip, Thumb };

    double xOf(int row) const;
    int rowAt(double x) const;
    void tracePreview(const std::vector<double>& values);
    void redraw();
    void onMouseDown(runtime::MouseEvent& event);
    void dragTo(Part part, RowRange before, int rowsMoved);

    std::function<void(RowRange)> m_onChosen;
    std::shared_ptr<SceneNode> m_node;
    QRectF m_track;
    int m_rowCount = 0;
    RowRange m_range;
    QPolygonF m_preview;
    components::PointerDrag m_drag;
};

} // namespace charting
