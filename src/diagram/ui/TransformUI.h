#pragma once

#include "components/PointerDrag.h"
#include "diagram/ui/DiagramObjectUI.h"

#include <map>
#include <utility>

namespace dravlo::svg {
class SVGElement;
class SVGPathElement;
} // namespace dravlo::svg

namespace dravlo::diagram {

class DiagramSprite;
class UIKnob;

/// Lets the user reshape a sprite's symbol: a knob on each command of the paths that accept "transform".
///
/// After a drag the symbol is shifted so that it starts at its corner again, the sprite moves the other way and takes
/// the new size, and what has changed goes into the sprite's ShapeModifications. The UI belongs to one instance of the
/// symbol; the sprite drops it with that.
class TransformUI final : public DiagramObjectUI {
public:
    static constexpr double KNOBSIZE = 8;

    explicit TransformUI(DiagramSprite* source);

    /// Shows or hides the knobs. A knob's drag puts the hiding off until its end.
    void activate(bool on) override;
    /// Whether a knob is being dragged.
    bool locked() const override { return m_dragged != nullptr; }

    void draw() override;
    /// The knobs take their own presses.
    int hitTest(QPointF) override { return DiagramHitType::NONE; }
    void fitToObject() override { draw(); }
    void clear() override { setVisible(false); }
    void libraryStylesChanged(const SVGAssetLibraryEvent&) override { draw(); }

private:
    DiagramSprite* sprite() const;
    void placeKnobs(svg::SVGPathElement& path, int pathIndex);
    UIKnob& knobAt(int pathIndex, int commandIndex);

    void startDrag(UIKnob& knob);
    void dragTo(QPointF stagePosition);
    void finishDrag();
    /// The box of what the symbol draws, clipped or not, in its own coordinates.
    QRectF symbolBounds() const;
    void rebase(svg::SVGPathElement& path);
    void shift(svg::SVGElement& part, QPointF offset);

    /// By the index of the path in the symbol and of the command in the path.
    std::map<std::pair<int, int>, std::shared_ptr<UIKnob>> m_knobs;
    components::PointerDrag m_drag;
    UIKnob* m_dragged = nullptr;
    QRectF m_boundsAtPress;
    bool m_wanted = false;
};

} // namespace dravlo::diagram
