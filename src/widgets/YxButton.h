#pragma once

#include "components/controls/Button.h"
#include "widgets/Widget.h"

namespace yorvex {

/// The flat skin of a YxButton: the whole box in one colour, without border or rounding.
struct SimpleSkin {
    static constexpr runtime::Rgb pressedColor = 0xDFDFDF;

    static void draw(components::Button& button, components::Button::State state, const QSizeF& size);
};

/// The button that a dashboard can hold, filled with its style "backgroundColor".
class YxButton final : public components::Button, public Widget {
public:
    QString className() const override { return QStringLiteral("YxButton"); }

protected:
    void init() override;
    void drawSkin(State state, double width, double height) override;
};

} // namespace yorvex
