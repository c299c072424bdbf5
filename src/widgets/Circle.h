#pragma once

#include "components/UIComponent.h"

namespace yorvex {

/// A filled circle with a border, centred on the component's origin. Each setter redraws it at once.
class Circle final : public components::UIComponent {
public:
    double radius() const { return m_radius; }
    void setRadius(double radius) { change(m_radius, radius); }
    double borderWeight() const { return m_borderWeight; }
    void setBorderWeight(double weight) { change(m_borderWeight, weight); }
    runtime::Rgb borderColor() const { return m_borderColor; }
    void setBorderColor(runtime::Rgb color) { change(m_borderColor, color); }
    runtime::Rgb color() const { return m_color; }
    void setColor(runtime::Rgb color) { change(m_color, color); }
    /// Kept for stored records; it is not drawn.
    runtime::Rgb color2() const { return m_color2; }
    void setColor2(runtime::Rgb color) { change(m_color2, color); }

    void update();

protected:
    void init() override { update(); }

private:
    template <class T>
    void change(T& member, T value)
    {
        member = value;
        update();
    }

    double m_radius = 5;
    double m_borderWeight = 1;
    runtime::Rgb m_borderColor = 0;
    runtime::Rgb m_color = 0;
    runtime::Rgb m_color2 = 0;
};

} // namespace yorvex
