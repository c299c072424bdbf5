#pragma once

#include "charting/scene/Scene.h"
#include "runtime/display/DisplayObject.h"

namespace charting {

/// Shows a Scene in the display tree.
class SceneNode final : public runtime::DisplayObject {
public:
    /// A node that is not solid lets the pointer through; a solid one takes it anywhere in its bounds.
    explicit SceneNode(bool solid = false) : m_solid(solid) {}

    const Scene& scene() const { return m_scene; }
    void setScene(Scene scene)
    {
        if (scene.marks().empty() && m_scene.marks().empty())
            return;
        m_scene = std::move(scene);
        m_bounds = m_scene.bounds();
        invalidateContent();
    }

protected:
    runtime::Bounds contentBounds() const override { return m_bounds; }
    void paintContent(QPainter& painter) const override { m_scene.paint(painter); }
    bool hitTestContent(QPointF) const override { return m_solid; }

private:
    Scene m_scene;
    runtime::Bounds m_bounds;
    bool m_solid;
};

} // namespace charting
