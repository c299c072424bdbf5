#pragma once

#include "runtime/display/Sprite.h"

namespace dravlo::diagram {

class DiagramObject;

/// The small button by which an editing UI offers to give its object a caption.
class AnnotateButton final : public runtime::Sprite {
public:
    static constexpr double size = 16;

    double width() const override { return size; }
    double height() const override { return size; }

    /// Whether the object has no caption, or one without text.
    static bool isWantedBy(const DiagramObject& object);
    /// What a click does: makes the caption, or selects the one there is and gives it a text that can be seen.
    static void annotate(DiagramObject& object);

private:
    void init() override;
    void draw(runtime::Rgb background, runtime::Rgb letter);
};

} // namespace dravlo::diagram
