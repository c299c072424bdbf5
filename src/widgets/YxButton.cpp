/*
 * Fills the button's box with one flat colour, which depends on whether it is pressed.
 */
#include "widgets/YxButton.h"

namespace yorvex {

using components::Button;

void SimpleSkin::draw(Button& button, Button::State state, const QSizeF& size)
{
    runtime::Graphics& graphics = button.graphics();
    graphics.beginFill(state == Button::State::Down ? pressedColor : button.styleColor("backgroundColor", 0xFFFFFF));
    graphics.drawRect({{0, 0}, size});
    graphics.endFill();
}

void YxButton::init()
{
    Button::init();
    // With its children out of play, a tap on the label has the button itself as its target.
    setMouseChildren(false);
    setCursor(Qt::PointingHandCursor);
}

void YxButton::drawSkin(State state, double width, double height)
{
    SimpleSkin::draw(*this, state, {width, height});
}

} // namespace yorvex
