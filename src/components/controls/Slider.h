#pragma once

#include "components/PointerDrag.h"
#include "components/UIComponent.h"
#include "components/effects/Tween.h"

namespace runtime {
class MouseEvent;
}

namespace components {

class Label;

/// A horizontal slider. The user drags its thumb, or taps the track to let the thumb slide there; `Event::CHANGE` is
/// dispatched when the thumb has come to rest on another value.
///
/// Styles: slideDuration (milliseconds, 300), showTrackHighlight (false), and for the value shown during a drag
/// dataTipPlacement ("top" or "right") and dataTipPrecision (decimals, 2).
class Slider final : public UIComponent {
public:
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    void setRange(double minimum, double maximum);

    /// Kept within the range; NaN is ignored. Dispatches nothing.
    double value() const { return m_value; }
    void setValue(double value);

    /// 0 for no ticks.
    double tickInterval() const { return m_tickInterval; }
    void setTickInterval(double interval);

    /// Texts spread evenly above the track, from one end to the other.
    QStringList labels() const;
    void setLabels(const QStringList& labels);

    void setSlideEasingFunction(EasingFunction easing) { m_slideEasing = std::move(easing); }

    /// The point on the track that stands for `value`.
    QPointF pointOf(double value) const;

protected:
    void init() override;
    void measure() override;
    void updateDisplayList(double width, double height) override;

private:
    double valueAt(QPointF stagePosition) const;
    void showValue(double value);
    void press(runtime::MouseEvent& event);
    void drawTrack();
    void placeLabels();
    void placeDataTip();

    double m_minimum = 0;
    double m_maximum = 10;
    double m_value = 0;
    double m_tickInterval = 0;
    std::vector<std::shared_ptr<Label>> m_labels;
    std::shared_ptr<Label> m_dataTip;
    EasingFunction m_slideEasing = easing::sineInOut;
    Tween m_slide;
    PointerDrag m_drag;
};

} // namespace components
