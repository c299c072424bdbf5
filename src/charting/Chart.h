#pragma once

#include "charting/model/LegendEntry.h"
#include "charting/scene/SceneNode.h"
#include "components/UIComponent.h"
#include "runtime/Timer.h"

#include <QMarginsF>

namespace runtime {
class MouseEvent;
}

namespace charting {

/// The text of a chart or legend, from its styles fontFamily, fontSize and color.
runtime::TextFormat chartTextFormat(const components::UIComponent& component);
/// The styles marginLeft, marginTop, marginRight and marginBottom.
QMarginsF marginsOf(const components::UIComponent& component);

/// What SerialChart and PieChart have in common: rows, a scene that is laid out once a frame at most, an overlay for
/// whatever follows the pointer, and what a Legend needs.
class Chart : public components::UIComponent {
public:
    /// Dispatched when legendEntries() may answer differently.
    static constexpr std::string_view LEGEND_CHANGED = "legendChanged";

    /// A list of maps, which is shared and not copied.
    const data::Value& dataProvider() const { return m_dataProvider; }
    /// Anything but a list gives an empty one.
    void setDataProvider(const data::Value& rows);
    /// Has the chart read its rows and settings again.
    virtual void invalidateData() { invalidateDisplayList(); }

    /// Whether numbers are shortened with SI prefixes.
    bool usePrefix() const { return m_usePrefix; }
    void setUsePrefix(bool usePrefix);

    /// `valueText` is the template of the entries' values; empty for none.
    virtual std::vector<LegendEntry> legendEntries(const QString& valueText) const = 0;
    virtual void setEntryHidden(int index, bool hidden) = 0;

    const Scene& scene() const { return m_sceneNode->scene(); }
    /// The cursor and the balloons.
    const Scene& overlay() const { return m_overlayNode->scene(); }

protected:
    void init() override;
    void measure() override;
    void updateDisplayList(double width, double height) final;
    const components::PropertyTable& propertyTable() const override;
    runtime::Bounds contentBounds() const override { return m_bounds; }

    virtual void layOut(Scene& scene) = 0;
    /// Adds what shows while the pointer is at pointerPosition().
    virtual void layOutOverlay(Scene& scene) = 0;
    virtual void onTap(QPointF position, runtime::MouseEvent& click) = 0;
    /// Called for every change of pointerPosition().
    virtual void pointerMoved() { updateOverlay(); }

    const QRectF& bounds() const { return m_bounds; }
    /// In the chart's coordinates. After a tap it stays for a few seconds, as a finger cannot hover.
    std::optional<QPointF> pointerPosition() const { return m_pointer; }
    void setPointerPosition(std::optional<QPointF> position);
    void updateOverlay();
    runtime::TextFormat balloonFormat() const;

private:
    void onMouseMove(runtime::MouseEvent& event);
    void onRollOut();
    void onClick(runtime::MouseEvent& event);

    data::Value m_dataProvider = data::Value::list();
    bool m_usePrefix = false;
    QRectF m_bounds;
    std::shared_ptr<SceneNode> m_sceneNode;
    std::shared_ptr<SceneNode> m_overlayNode;
    std::optional<QPointF> m_pointer;
    bool m_hovered = false;
    runtime::Timer m_linger;
};

} // namespace charting
