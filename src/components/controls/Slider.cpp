/*
 * Maps a range of numbers onto a horizontal track and changes the value by a drag, an eased slide
 * or a call from code. All of these go through showValue, which clamps the value and asks for a
 * repaint; updateDisplayList then places the thumb, ticks, labels and data tip anew. valueAt
 * reverses pointOf along x. CHANGE comes only from the callback that ends a drag or a slide, not
 * from each step on the way.
 */
#include "components/controls/Slider.h"

#include "components/controls/Label.h"
#include "components/controls/Look.h"
#include "runtime/input/MouseEvent.h"

#include <cmath>

namespace components {

using runtime::MouseEvent;

namespace {

constexpr double thumbRadius = 7;
constexpr double trackThickness = 4;
constexpr double tickLength = 3;
constexpr double labelHeight = 16;
constexpr double maxTicks = 100;

} // namespace

void Slider::init()
{
    m_dataTip = addChild(runtime::make<Label>());
    addEventListener(MouseEvent::MOUSE_DOWN, this, &Slider::press);
}

void Slider::setRange(double minimum, double maximum)
{
    m_minimum = minimum;
    // A maximum below the minimum collapses the range to the minimum.
    m_maximum = std::max(minimum, maximum);
    setValue(m_value);
}

void Slider::setValue(double value)
{
    // A slide still running would overwrite the new value at its next update.
    m_slide.stop();
    showValue(value);
}

void Slider::showValue(double value)
{
    // Without this test NaN would come out of the clamping as the minimum.
    if (!std::isnan(value))
        m_value = std::max(m_minimum, std::min(value, m_maximum));
    invalidateDisplayList();
}

void Slider::setTickInterval(double interval)
{
    m_tickInterval = interval;
    invalidateDisplayList();
}

QStringList Slider::labels() const
{
    QStringList texts;
    for (const auto& label : m_labels)
        texts.append(label->text());
    return texts;
}

void Slider::setLabels(const QStringList& labels)
{
    for (const auto& label : std::exchange(m_labels, {}))
        label->removeFromParent();
    for (const QString& text : labels)
        m_labels.push_back(addChild(runtime::make<Label>(text)));
    invalidateSize();
    invalidateDisplayList();
}

QPointF Slider::pointOf(double value) const
{
    // An empty range puts each value at the left end instead of dividing by zero.
    const double share = m_maximum > m_minimum ? (value - m_minimum) / (m_maximum - m_minimum) : 0;
    // The centre of the thumb keeps one radius from either end: at width 160, value 5 of 0 to 10
    // lies at 7 + 0.5 * 146 = 80.
    return {thumbRadius + share * (width() - 2 * thumbRadius), height() - look::controlHeight / 2};
}

double Slider::valueAt(QPointF stagePosition) const
{
    const double share = (globalToLocal(stagePosition).x() - thumbRadius) / (width() - 2 * thumbRadius);
    return m_minimum + std::clamp(share, 0.0, 1.0) * (m_maximum - m_minimum);
}

void Slider::press(MouseEvent& event)
{
    if (!enabled())
        return;
    event.preventDefault();
    m_slide.end();

    // The starting value is captured after the earlier slide was ended, so that this press is
    // compared with its own beginning. The repaint is needed even if the value is the same, to
    // hide the data tip after a drag.
    const auto rest = [this, before = m_value] {
        invalidateDisplayList();
        if (m_value != before)
            dispatchEvent(runtime::Event(runtime::Event::CHANGE));
    };
    // Only the distance along x counts: up to 7 pixels from the centre takes the thumb, anything
    // further starts a slide.
    if (std::abs(globalToLocal(event.stagePosition).x() - pointOf(m_value).x()) <= thumbRadius) {
        m_drag.start(
            *this, [this](QPointF position) { showValue(valueAt(position)); }, [rest](QPointF) { rest(); });
        // The value has not changed yet, but the data tip has to appear.
        invalidateDisplayList();
        return;
    }
    m_slide.play({.from = m_value,
                  .to = valueAt(event.stagePosition),
                  .duration = styleNumber("slideDuration", 300),
                  .onUpdate = [this](double value) { showValue(value); },
                  .onEnd = rest,
                  .easing = m_slideEasing});
}

void Slider::measure()
{
    constexpr double defaultWidth = 160;
    setMeasuredSize(defaultWidth, look::controlHeight + (m_labels.empty() ? 0 : labelHeight));
}

void Slider::updateDisplayList(double width, double height)
{
    graphics().clear();
    graphics().beginFill(0, 0);
    graphics().drawRect(0, height - look::controlHeight, width, look::controlHeight);
    graphics().endFill();
    drawTrack();

    const QPointF thumb = pointOf(m_value);
    graphics().lineStyle(1.5, enabled() ? look::accent : look::border);
    graphics().beginFill(look::paper);
    // The line of 1.5 is centred on a radius of 6, so it reaches 6.75 and stays within the thumb's
    // radius.
    graphics().drawCircle(thumb.x(), thumb.y(), thumbRadius - 1);
    graphics().endFill();

    placeLabels();
    placeDataTip();
}

void Slider::drawTrack()
{
    const auto stroke = [this](QPointF from, QPointF to, double thickness, runtime::Rgb color) {
        graphics().lineStyle(thickness, color);
        graphics().moveTo(from);
        graphics().lineTo(to);
    };
    stroke(pointOf(m_minimum), pointOf(m_maximum), trackThickness, look::border);
    if (styleFlag("showTrackHighlight"))
        stroke(pointOf(m_minimum), pointOf(m_value), trackThickness, look::accent);

    const double ticks = (m_maximum - m_minimum) / m_tickInterval;
    // An interval of 0 gives infinity or NaN, and a negative one a negative count; all of them
    // fail this test, as do more than 100 steps.
    if (!(ticks >= 1 && ticks <= maxTicks))
        return;
    // A quotient can fall just short of a whole number, as 0.3 / 0.1 does of 3; the slack keeps
    // the last tick.
    constexpr double roundingSlack = 1e-9;
    for (int tick = 0; tick <= ticks + roundingSlack; ++tick) {
        const QPointF foot = pointOf(m_minimum + tick * m_tickInterval) - QPointF(0, thumbRadius);
        stroke(foot, foot - QPointF(0, tickLength), 1, look::border);
    }
}

void Slider::placeLabels()
{
    for (std::size_t index = 0; index < m_labels.size(); ++index) {
        Label& label = *m_labels[index];
        // Three labels get the shares 0, 0.5 and 1, which puts the first flush left and the last
        // flush right. A single label stays at the left.
        const double share = m_labels.size() > 1 ? double(index) / double(m_labels.size() - 1) : 0;
        label.move(share * (width() - label.width()), height() - look::controlHeight - label.height());
    }
}

void Slider::placeDataTip()
{
    // Shown during a drag only, not while the thumb slides by itself.
    m_dataTip->setVisible(m_drag.active());
    if (!m_drag.active())
        return;
    m_dataTip->setText(data::toFixed(m_value, std::clamp(data::toInt32(styleNumber("dataTipPrecision", 2)), 0, 20)));
    // The size is read next, so the new text must be laid out now.
    m_dataTip->validateNow();

    const QSizeF size = m_dataTip->size();
    const QPointF offset = styleText("dataTipPlacement") == "right"
                               ? QPointF(thumbRadius + 2, -size.height() / 2)
                               : QPointF(-size.width() / 2, -thumbRadius - 2 - size.height());
    m_dataTip->setPosition(pointOf(m_value) + offset);
    look::drawPlate(graphics(), {m_dataTip->position(), size}, look::paper);
}

} // namespace components
