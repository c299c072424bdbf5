#pragma once

#include "components/UIComponent.h"
#include "runtime/Timer.h"
#include "runtime/display/Stage.h"
#include "widgets/Widget.h"

namespace components {
class ScrollBar;
}

namespace runtime {
class MouseEvent;
class TextField;
} // namespace runtime

namespace yorvex {

/// A block of marked-up text in a frame. It wraps and scrolls, or runs sideways as a marquee, which pauses under the
/// pointer and runs towards the edge that the pointer is near.
///
/// The viewer keeps the author's template in `macro` and writes the filled-in text to `htmlText`.
/// Styles: those of `drawFrame`, the text styles, paddings, dropShadowEnabled, shadowDirection and shadowDistance.
class YxTextArea final : public components::UIComponent, public Widget {
public:
    /// Pixels that a marquee moves at each step.
    static constexpr double marqueeStep = 3;

    QString className() const override { return "YxTextArea"; }

    const QString& macro() const { return m_macro; }
    void setMacro(const QString& macro) { m_macro = macro; }

    const QString& htmlText() const;
    void setHtmlText(const QString& html);
    /// Without markup.
    const QString& text() const;
    void setText(const QString& text);

    bool editable() const;
    void setEditable(bool editable);
    bool selectable() const;
    void setSelectable(bool selectable);

    /// Milliseconds between two steps; there is no marquee unless it is above 0.
    double marqueeSpeed() const { return m_marqueeSpeed; }
    void setMarqueeSpeed(double delay);
    /// "left" or "right".
    const QString& marqueeDirection() const { return m_marqueeDirection; }
    void setMarqueeDirection(const QString& direction);
    /// Starts or ends the marquee, as its speed says. One that is running keeps its place.
    void marqueeInit();

    void setEditMode(bool editMode) override;

    /// Follows the link under a click, if there is one, and then stops the click.
    void openTextFieldURL(runtime::MouseEvent& event);

    runtime::TextField& textField() const { return *m_field; }

protected:
    void init() override;
    void parentChanged() override;
    void measure() override;
    void updateDisplayList(double width, double height) override;
    const components::PropertyTable& propertyTable() const override;

private:
    QRectF textBox() const;
    void drawBackground();
    void listenToHolder();

    void endMarquee();
    void runMarquee();
    /// The steps of one tick of the timer, taken at once.
    int stepsPerTick() const;
    /// Takes that many steps and shows where they end.
    void stepMarquee(int steps);
    void steerMarquee(runtime::MouseEvent& event);
    void placeMarquee();

    QString m_macro;
    double m_marqueeSpeed = 0;
    QString m_marqueeDirection = "left";
    QString m_currentDirection = "left";
    /// Where the window through which a marquee is seen stands on its text; none in the normal layout.
    std::optional<double> m_windowX;
    runtime::Timer m_marqueeTimer;
    runtime::ScreenWait m_screenWait;

    std::shared_ptr<runtime::Shape> m_background;
    std::shared_ptr<runtime::Shape> m_viewport;
    std::shared_ptr<runtime::TextField> m_field;
    std::shared_ptr<components::ScrollBar> m_scrollBar;
    /// The symbol whose clicks are searched for links.
    runtime::Weak<runtime::DisplayObject> m_holder;
};

} // namespace yorvex
