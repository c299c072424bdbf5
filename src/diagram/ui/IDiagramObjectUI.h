#pragma once

#include <QPointF>

namespace runtime {
class MouseEvent;
}

namespace dravlo::diagram {

class DiagramObject;
class SVGAssetLibraryEvent;

/// What an object asks of the UI that shows it as selected and turns presses on knobs into gestures.
class IDiagramObjectUI {
public:
    virtual ~IDiagramObjectUI() = default;

    virtual void draw() = 0;
    /// A DiagramHitType code for a global point.
    virtual int hitTest(QPointF point) = 0;
    /// Catches up with a change of the object, such as a new link.
    virtual void update() = 0;
    /// Places and sizes the UI over its object.
    virtual void fitToObject() = 0;
    virtual void clear() = 0;
    /// Starts the gesture of the knob with that hit code.
    virtual void execute(int hit, runtime::MouseEvent* event = nullptr) = 0;
    virtual void libraryStylesChanged(const SVGAssetLibraryEvent& event) = 0;
    /// Switches input handling on or off.
    virtual void activate(bool on) = 0;
    virtual DiagramObject* source() const = 0;
    /// Forgets a selected knob.
    virtual void clearSelection() = 0;
};

} // namespace dravlo::diagram
