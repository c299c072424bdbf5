#pragma once

#include "components/PointerDrag.h"
#include "diagram/ui/DiagramObjectUI.h"
#include "diagram/ui/Utils.h"

namespace runtime {
class KeyboardEvent;
}

namespace dravlo::diagram {

class AnnotateButton;
class DiagramLink;

/// The editing UI of a link: a knob on every point. Middle points are dragged freely, an end slides over its own
/// object, Shift and a press on a segment insert a point, and Delete removes the selected one.
///
/// It lies above the drawing, in the link's coordinates, and changes the link's points in place without asking the
/// model or sending an event. Hit code 2i is the knob of point i, and 2i + 1 the segment that starts there.
class DiagramLinkUI : public DiagramObjectUI {
public:
    static constexpr double KNOBSIZE = 8;

    explicit DiagramLinkUI(DiagramLink* link);

    /// The style rules of the knobs of all links. An empty name is ignored.
    static const QString& styleselector();
    static void setStyleselector(const QString& selector);
    static const QString& selectedstyleselector();
    static void setSelectedstyleselector(const QString& selector);

    /// The point that Delete removes, or -1.
    int selectedPoint() const { return m_selected; }

    int hitTest(QPointF point) override;
    /// Does nothing while the view allows no dragging. Throws INTERNAL for a code that the link does not have.
    void execute(int hit, runtime::MouseEvent* event = nullptr) override;
    void draw() override;
    void clear() override;
    void clearSelection() override { m_selected = -1; }
    void fitToObject() override;
    void unlink() override;

protected:
    enum class End { Source, Target };
    /// One step of a drag, for a pointer position in the link's coordinates.
    using DragHandler = std::function<void(QPointF pointer)>;

    static constexpr double tolerance = KNOBSIZE / 2;

    void init() override;
    DiagramLink* link() const;
    Path& points() const;
    int pointCount() const { return static_cast<int>(points().size()); }

    virtual bool hitsSegment(int index, QPointF point) const;
    /// Answers what the drag that follows the press does; empty when none follows.
    virtual DragHandler beginGesture(int hit, QPointF pointer, bool shift);
    /// Whether Delete applies to the selected point, instead of going on to the view.
    virtual bool isRemovable(int index) const;
    virtual void removePoint(int index);

    void select(int index) { m_selected = index; }
    void toggleSelection(int index) { m_selected = m_selected == index ? -1 : index; }
    bool isOnObject(End end, QPointF point) const;
    /// Puts the end point, and its anchor, there.
    void moveEnd(End end, QPointF point);

private:
    void dragStep(const DragHandler& handler, QPointF stagePosition);
    void finishGesture();
    void keyUpHandler(runtime::KeyboardEvent& event);
    void showAnnotateButton();

    components::PointerDrag m_drag;
    std::shared_ptr<AnnotateButton> m_annotateButton;
    int m_selected = -1;
};

} // namespace dravlo::diagram
