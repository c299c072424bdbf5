#pragma once

#include "diagram/ui/DiagramLinkUI.h"

namespace dravlo::diagram {

/// The editing UI of an orthogonal link. Its gestures keep the segments horizontal and vertical in turn: a knob takes
/// its neighbours along, a segment moves sideways, and points come and go in pairs.
class DiagramLinkOrthogonalUI final : public DiagramLinkUI {
public:
    using DiagramLinkUI::DiagramLinkUI;

private:
    /// The three points nearest to one end, from the end inwards. What is done at the source is done alike at the
    /// target.
    struct EndPoints {
        QPointF& end;
        QPointF& bend;
        QPointF& inner;
        /// The axis of the segment from `end` to `bend`.
        bool horizontal;
    };

    bool hitsSegment(int index, QPointF point) const override;
    DragHandler beginGesture(int hit, QPointF pointer, bool shift) override;
    bool isRemovable(int index) const override;
    void removePoint(int index) override;

    EndPoints pointsAt(End end) const;
    /// For a stored link of two points, which may even run askew.
    void addCorner();
    DragHandler knobDrag(int index);
    DragHandler segmentDrag(int index);
    void insertKnobs(int index, QPointF pointer);

    void dragEnd(End end, QPointF pointer);
    /// As dragEnd(), for an end segment of that axis.
    void dragEnd(End end, QPointF pointer, bool horizontal);
    /// Moves the end segment sideways, as far as the end stays on its object.
    void dragEndSegment(End end, QPointF pointer);
    void dragEndSegment(End end, QPointF pointer, bool horizontal);
    void dragBend(End end, QPointF pointer);
    void dragMiddleKnob(int index, QPointF pointer);
    void dragMiddleSegment(int index, QPointF pointer);
};

} // namespace dravlo::diagram
