#pragma once

#include "components/Canvas.h"
#include "widgets/Widget.h"

namespace components {
class Label;
}

namespace yorvex {

class Circle;

/// A round symbol with a caption, and badges in its lower corners for a scheduled downtime and an acknowledged problem.
/// It is grey by default, since the viewer tints the whole holder symbol with the status colour.
class YxContainer final : public components::Canvas, public Widget {
public:
    QString className() const override { return "YxContainer"; }

    const QString& text() const { return m_text; }
    void setText(const QString& text) { change(m_text, text); }
    /// The caption while `text` is empty.
    const QString& defaultText() const { return m_defaultText; }
    void setDefaultText(const QString& text) { change(m_defaultText, text); }

    runtime::Rgb color() const { return m_color; }
    void setColor(runtime::Rgb color) { change(m_color, color); }
    runtime::Rgb color2() const { return m_color2; }
    void setColor2(runtime::Rgb color) { change(m_color2, color); }
    runtime::Rgb borderColor() const { return m_borderColor; }
    void setBorderColor(runtime::Rgb color) { change(m_borderColor, color); }
    /// At a width of 120; it grows with the widget.
    double borderWeight() const { return m_borderWeight; }
    void setBorderWeight(double weight) { change(m_borderWeight, weight); }
    /// Kept for stored records; the circle's radius follows the widget's size.
    double radius() const { return m_radius; }
    void setRadius(double radius) { m_radius = radius; }

    bool hasSchedule() const { return m_scheduledButton->visible(); }
    void setHasSchedule(bool hasSchedule) { m_scheduledButton->setVisible(hasSchedule); }
    bool hasAction() const { return m_actionButton->visible(); }
    void setHasAction(bool hasAction) { m_actionButton->setVisible(hasAction); }

    Circle& container() const { return *m_circle; }
    components::Label& containerLabel() const { return *m_label; }

protected:
    void init() override;
    void measure() override;
    void updateDisplayList(double width, double height) override;
    const components::PropertyTable& propertyTable() const override;

private:
    /// The grey that a status tint turns into the status colour itself.
    static constexpr runtime::Rgb statusGrey = 0x6C6C6C;

    template <class T>
    void change(T& member, const T& value)
    {
        if (std::exchange(member, value) != value)
            invalidateDisplayList();
    }

    QString m_text;
    QString m_defaultText;
    runtime::Rgb m_color = statusGrey;
    runtime::Rgb m_color2 = statusGrey;
    runtime::Rgb m_borderColor = 0x585858;
    double m_borderWeight = 3;
    double m_radius = 60;

    std::shared_ptr<Circle> m_circle;
    std::shared_ptr<components::Label> m_label;
    std::shared_ptr<runtime::Sprite> m_scheduledButton;
    std::shared_ptr<runtime::Sprite> m_actionButton;
};

} // namespace yorvex
