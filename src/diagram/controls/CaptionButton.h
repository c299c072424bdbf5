#pragma once

#include "runtime/display/Sprite.h"

namespace dravlo::diagram {

/// A small button in the caption of a panel, lane or column. Its picture glows under the pointer, and sinks by a pixel
/// while it is pressed.
class CaptionButton final : public runtime::Sprite {
public:
    explicit CaptionButton(std::shared_ptr<DisplayObject> picture);

    /// The size of the picture, whatever its state.
    double width() const override { return m_size.width(); }
    double height() const override { return m_size.height(); }

private:
    enum class State { Up, Over, Down };

    void init() override;
    void show(State state);

    std::shared_ptr<DisplayObject> m_picture;
    QSizeF m_size;
};

} // namespace dravlo::diagram
