/*
 * Lays one picture over a transparent area and turns pointer events into three states, which show
 * renders as a filter and an offset on the picture alone. The button itself never moves or changes
 * size.
 */
#include "diagram/controls/CaptionButton.h"

#include "runtime/input/MouseEvent.h"

namespace dravlo::diagram {

using runtime::MouseEvent;

namespace {

constexpr runtime::GlowFilter glow{.color = 0xFF00FF, .alpha = 1, .blurX = 6, .blurY = 6, .strength = 1, .quality = 4};

} // namespace

// The picture must not be null. Its size is read through the member, because the parameter has
// been moved from by then; this relies on m_picture being declared before m_size.
CaptionButton::CaptionButton(std::shared_ptr<DisplayObject> picture)
    : m_picture(std::move(picture)), m_size(m_picture->width(), m_picture->height())
{
}

void CaptionButton::init()
{
    setMouseChildren(false);
    setCursor(Qt::PointingHandCursor);
    // An invisible fill over the whole size, so that gaps in the picture take the pointer too.
    graphics().beginFill(0, 0);
    graphics().drawRect({{}, m_size});
    graphics().endFill();
    addChild(m_picture);

    addEventListener(MouseEvent::ROLL_OVER, this, [this] { show(State::Over); });
    addEventListener(MouseEvent::ROLL_OUT, this, [this] { show(State::Up); });
    addEventListener(MouseEvent::MOUSE_DOWN, this, [this] { show(State::Down); });
    addEventListener(MouseEvent::MOUSE_UP, this, [this] { show(State::Over); });
}

void CaptionButton::show(State state)
{
    m_picture->setFilters(state == State::Up ? runtime::Filters() : runtime::Filters{glow});
    m_picture->setPosition(state == State::Down ? QPointF(1, 1) : QPointF());
}

} // namespace dravlo::diagram
