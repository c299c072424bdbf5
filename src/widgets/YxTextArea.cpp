/*
 * Shows text either wrapped beside a scroll bar or unwrapped and moved sideways by a timer.
 * `m_windowX` decides which: marqueeInit() fills it, endMarquee() empties it, and both ask for a
 * new layout when the mode changes. updateDisplayList() sets the field up for the mode, while the
 * ticks in between only shift it through placeMarquee(). Pointer events stop, restart and steer
 * the timer. Clicks on links are heard on the parent, so listenToHolder() has to run whenever the
 * parent or the edit mode changes.
 */
#include "widgets/YxTextArea.h"

#include "components/Container.h"
#include "components/PropertyTable.h"
#include "components/controls/Look.h"
#include "components/controls/ScrollBar.h"
#include "runtime/input/MouseEvent.h"
#include "runtime/text/TextField.h"
#include "widgets/WebLinks.h"

#include <algorithm>
#include <cmath>

namespace yorvex {

using components::bindProperty;
using runtime::MouseEvent;
using runtime::TextField;

namespace {

/// Within this distance of an edge, the pointer sends a marquee towards it.
constexpr double steeringZone = 30;
// Lets the link handler run ahead of the parent's click listeners of lower priority, which it can
// then keep from seeing the click.
constexpr int linkPriority = 10;
/// Steps that come more often than every other frame look no smoother and cost a frame each, so a faster marquee takes
/// several steps at once.
constexpr double shortestTick = 2 * runtime::Clock::framePeriod;
/// The timer never ticked faster than this, and a marquee was never faster than a step in this time.
constexpr double shortestDelay = 1;

} // namespace

void YxTextArea::init()
{
    static const data::Value defaults = data::Value::map({{"backgroundColor", components::look::paper},
                                                          {"borderStyle", "solid"},
                                                          {"borderColor", components::look::border}});
    setDefaultStyles(defaults);
    setMouseEnabled(false);
    // The children stay closed to the mouse for good, even when setEditMode() opens the widget
    // itself. The scroll bar therefore gets its gestures from the widget.
    setMouseChildren(false);

    m_background = addChild(runtime::make<runtime::Shape>());
    m_viewport = addChild(runtime::make<runtime::Shape>());
    m_field = m_viewport->addChild(runtime::make<TextField>());
    m_field->setWordWrap(true);
    // A field that changes its size by itself needs a new layout, since the scroll bar depends on
    // the text's height.
    m_field->addEventListener(runtime::Event::RESIZE, this, [this] { invalidateDisplayList(); });

    m_scrollBar = addChild(runtime::make<components::ScrollBar>(Qt::Vertical));
    m_scrollBar->followGestures(*this);
    m_scrollBar->addEventListener(runtime::Event::CHANGE, this, [this] {
        m_field->setScroll({0, m_scrollBar->scrollPosition()});
    });

    addEventListener(CREATION_COMPLETE, this, [this] {
        setSelectable(false);
        marqueeInit();
    });
    addEventListener(MouseEvent::ROLL_OVER, this, [this] { m_marqueeTimer.stop(); });
    addEventListener(MouseEvent::MOUSE_MOVE, this, &YxTextArea::steerMarquee);
    // steerMarquee() may have left another direction behind, so the configured one is restored
    // before the marquee goes on.
    addEventListener(MouseEvent::ROLL_OUT, this, [this] {
        m_currentDirection = m_marqueeDirection;
        runMarquee();
    });
}

// ---- Text ----

const QString& YxTextArea::htmlText() const
{
    return m_field->htmlText();
}

void YxTextArea::setHtmlText(const QString& html)
{
    m_field->setHtmlText(html);
    invalidateDisplayList();
}

const QString& YxTextArea::text() const
{
    return m_field->text();
}

void YxTextArea::setText(const QString& text)
{
    m_field->setText(text);
    invalidateDisplayList();
}

bool YxTextArea::editable() const
{
    return m_field->editable();
}

void YxTextArea::setEditable(bool editable)
{
    m_field->setEditable(editable);
}

bool YxTextArea::selectable() const
{
    return m_field->selectable();
}

void YxTextArea::setSelectable(bool selectable)
{
    m_field->setSelectable(selectable);
    // Drops any selection, so that none stays highlighted once the text can no longer be selected.
    m_field->setSelection(0, 0);
}

const components::PropertyTable& YxTextArea::propertyTable() const
{
    static const components::PropertyTable table(
        &UIComponent::propertyTable(),
        {
            bindProperty("macro", &YxTextArea::macro, &YxTextArea::setMacro),
            bindProperty("htmlText", &YxTextArea::htmlText, &YxTextArea::setHtmlText),
            bindProperty("text", &YxTextArea::text, &YxTextArea::setText),
            bindProperty("editable", &YxTextArea::editable, &YxTextArea::setEditable),
            bindProperty("selectable", &YxTextArea::selectable, &YxTextArea::setSelectable),
            bindProperty("marqueeSpeed", &YxTextArea::marqueeSpeed, &YxTextArea::setMarqueeSpeed),
            bindProperty("marqueeDirection", &YxTextArea::marqueeDirection, &YxTextArea::setMarqueeDirection),
        });
    return table;
}

// ---- Edit mode and links ----

void YxTextArea::setEditMode(bool editMode)
{
    Widget::setEditMode(editMode);
    setSelectable(!editMode);
    setMouseEnabled(!editMode);
    setCursor(editMode ? std::nullopt : std::optional(Qt::PointingHandCursor));
    if (editMode)
        endMarquee();
    else
        marqueeInit();
    // Has to follow Widget::setEditMode(), because it reads editMode() to decide whether to listen
    // at all.
    listenToHolder();
}

void YxTextArea::parentChanged()
{
    UIComponent::parentChanged();
    listenToHolder();
}

void YxTextArea::listenToHolder()
{
    // The old parent is released first; otherwise a moved widget would still answer its clicks,
    // and a repeated call could register twice.
    if (m_holder)
        m_holder->removeEventListeners(this);
    m_holder = editMode() ? nullptr : parent();
    if (m_holder)
        m_holder->addEventListener(MouseEvent::CLICK, this, &YxTextArea::openTextFieldURL, linkPriority);
}

void YxTextArea::openTextFieldURL(MouseEvent& event)
{
    // The parent reports clicks from its whole area, so those outside the visible text are left
    // alone. A marquee's field can reach beyond that box.
    if (editMode() || !textBox().contains(globalToLocal(event.stagePosition)))
        return;
    const QString link = m_field->linkAt(m_field->globalToLocal(event.stagePosition));
    // Without a link the click is not stopped, and the parent's other listeners still get it.
    if (link.isEmpty())
        return;
    event.stopImmediatePropagation();
    followLink(link, *this, event);
}

// ---- Marquee ----

void YxTextArea::setMarqueeSpeed(double delay)
{
    m_marqueeSpeed = delay;
    marqueeInit();
}

// Also drops a direction that the pointer has steered to. With any value but "left" and "right",
// the ticks leave the text where it is.
void YxTextArea::setMarqueeDirection(const QString& direction)
{
    m_marqueeDirection = direction;
    m_currentDirection = direction;
}

void YxTextArea::marqueeInit()
{
    // Written as a negation so that NaN ends the marquee too, as 0 and negative delays do.
    if (!(m_marqueeSpeed > 0)) {
        endMarquee();
        return;
    }
    // Only a marquee that starts from the normal layout begins at 0. The test asks whether there
    // is a position, so a running one that happens to stand at 0 counts as set.
    if (!m_windowX) {
        m_windowX = 0;
        invalidateDisplayList();
    }
    runMarquee();
}

void YxTextArea::endMarquee()
{
    m_marqueeTimer.stop();
    if (std::exchange(m_windowX, std::nullopt))
        invalidateDisplayList();
}

int YxTextArea::stepsPerTick() const
{
    // Rounds up, so that a tick never falls below shortestTick but for the tiny tolerance. If
    // shortestTick were 40, a delay of 15 would give 3 steps every 45 ms, and a delay of 50 one
    // step. The 1e-9 keeps a quotient that is whole but for a rounding error from gaining a step.
    return static_cast<int>(std::ceil(shortestTick / std::max(m_marqueeSpeed, shortestDelay) - 1e-9));
}

void YxTextArea::runMarquee()
{
    // Steps and interval grow together, so the average speed stays that of one step per delay.
    const double interval = std::max(m_marqueeSpeed, shortestDelay) * stepsPerTick();
    // Does nothing without a marquee, so the pointer handlers may call it in either mode. A timer
    // that already has the right interval is left alone, or a stream of mouse moves would keep
    // restarting it.
    if (m_windowX && (!m_marqueeTimer.running() || m_marqueeTimer.interval() != interval))
        m_marqueeTimer.start(interval, [this] { stepMarquee(stepsPerTick()); });
}

void YxTextArea::steerMarquee(MouseEvent& event)
{
    const double x = globalToLocal(event.stagePosition).x();
    // At a width of 200, the pointer steers left between 0 and 30 and right between 170 and 200;
    // elsewhere the marquee rests. Where the zones overlap in a narrow widget, left wins.
    if (x > 0 && x < steeringZone) {
        m_currentDirection = "left";
        runMarquee();
    } else if (x > width() - steeringZone && x < width()) {
        m_currentDirection = "right";
        runMarquee();
    } else {
        m_currentDirection = m_marqueeDirection;
        m_marqueeTimer.stop();
    }
}

void YxTextArea::stepMarquee(int steps)
{
    // Until the first reply there may be no text, and that should start in view when it comes. Out of sight the text
    // waits where it is, and off screen its timer rests too.
    if (m_screenWait.waitsFor(*this, [this] { runMarquee(); })) {
        // The callback given to waitsFor() starts the timer again through runMarquee().
        m_marqueeTimer.stop();
        return;
    }
    if (m_field->text().isEmpty() || !isShown())
        return;

    const double windowWidth = width() - styleNumber("borderThickness");
    const double textWidth = m_field->textWidth();
    // There is a position here because runMarquee() starts the timer only with one, and
    // endMarquee() stops the timer before it clears it.
    double& x = *m_windowX;
    for (int step = 0; step < steps; ++step) {
        // A growing x moves the text to the left. With a window of 100 and a text of 50, x runs
        // 48, 51 and then -97: the text has left on one side and comes back in from the other. To
        // the right it runs -99, -102 and then 47.
        if (m_currentDirection == "left")
            x = (x >= textWidth ? -windowWidth : x) + marqueeStep;
        else if (m_currentDirection == "right")
            x = (x <= -windowWidth ? textWidth : x) - marqueeStep;
    }
    placeMarquee();
}

void YxTextArea::placeMarquee()
{
    // In the normal layout the offset is 0 and the field sits at the corner of the text box.
    m_field->setPosition(textBox().topLeft() - QPointF(m_windowX.value_or(0), 0));
}

// ---- Layout ----

QRectF YxTextArea::textBox() const
{
    const QMarginsF padding(styleNumber("paddingLeft"), styleNumber("paddingTop"), styleNumber("paddingRight"),
                            styleNumber("paddingBottom"));
    const QRectF box = QRectF(QPointF(), size()).marginsRemoved(padding + components::frameThickness(*this));
    // Paddings larger than the widget would give a negative size: a width of 10 with 8 on either
    // side leaves -6, which becomes 0.
    return {box.topLeft(), box.size().expandedTo({0, 0})};
}

void YxTextArea::measure()
{
    constexpr QSizeF defaultSize(160, 44);
    setMeasuredSize(defaultSize.width(), defaultSize.height());
}

void YxTextArea::updateDisplayList(double /*width*/, double height)
{
    drawBackground();

    const QRectF box = textBox();
    m_viewport->setClipRect(box);
    // Format, wrapping and size must be set before the text height and the scroll range are read
    // below, as both depend on them.
    m_field->setFormat(textFormat());
    m_field->setWordWrap(!m_windowX);
    m_field->setAutoSize(m_windowX ? TextField::AutoSize::Left : TextField::AutoSize::None);
    m_field->setSize(box.size());
    placeMarquee();

    // A box that was drawn tightly around its text or picture lacks only their margins, and that is worth no bar.
    const bool overflows = !m_windowX && m_field->textHeight() > height + m_field->format().size / 2;
    // At a height of 100 and a font size of 12, a text 106 high gets no scroll range, while one of
    // 107 does. A marquee never gets one.
    m_scrollBar->fitTo(runtime::inflated(QRectF(QPointF(), size()), -components::frameThickness(*this)),
                       overflows ? m_field->maxScroll().y() : 0);
    m_field->setScroll({0, m_scrollBar->scrollPosition()});
}

void YxTextArea::drawBackground()
{
    // Drawing adds to what is there, so the previous frame has to go first.
    m_background->graphics().clear();
    components::drawFrame(*this, m_background->graphics());

    runtime::Filters shadow;
    if (styleFlag("dropShadowEnabled")) {
        const QString direction = styleText("shadowDirection");
        const double angle = direction == "left" ? 135 : direction == "right" ? 45 : 90;
        shadow.push_back(runtime::DropShadowFilter{.distance = styleNumber("shadowDistance", 2),
                                                   .angle = angle,
                                                   .color = styleColor("dropShadowColor"),
                                                   .alpha = 0.4});
    }
    // Set even when the list is empty, which removes the shadow after its style has been switched
    // off.
    m_background->setFilters(std::move(shadow));
}

} // namespace yorvex
