#pragma once

#include "runtime/Timer.h"

#include <QString>

#include <vector>

namespace runtime {
class MouseEvent;
class Sprite;
} // namespace runtime

namespace dravlo::diagram {

class DiagramSprite;

/// Connects the pointer over one sprite to the view's actions: the parts of the symbol whose styles name an action
/// start it on a press or a double click, and in the manual link mode the whole symbol starts a link. Where the view
/// asks for it, it also shows the sprite's editing UI while the pointer rests there.
///
/// A sprite makes its triggers when the pointer first comes by, so the others listen to nothing more.
class SpriteTriggers final : public runtime::Trackable {
public:
    /// How long the editing UI stays after the pointer has left, in milliseconds: time enough to reach its link bar.
    static constexpr double hideDelay = 800;

    explicit SpriteTriggers(DiagramSprite& sprite);

    /// Listens to the parts that start an action in the view's present link mode.
    void arm();
    void disarm();
    /// The pointer has come onto the sprite; its parts hear of that next.
    void spriteEntered();

private:
    void listenTo(runtime::Sprite& part, const QString& action, bool onDoubleClick);
    void spriteLeft();
    void showUI();
    void hideUI();

    DiagramSprite& m_sprite;
    std::vector<runtime::Weak<runtime::Sprite>> m_parts;
    /// The link mode that the parts were chosen for.
    std::optional<unsigned> m_armedMode;
    runtime::Timer m_hideTimer;
};

} // namespace dravlo::diagram
