#pragma once

#include "diagram/ui/DiagramHitType.h"
#include "diagram/ui/IDiagramObjectUI.h"
#include "runtime/display/Sprite.h"

namespace dravlo::diagram {

class ActionsManagerEvent;
class DiagramView;

/// The base of the editing UIs. While activated it hands a press on one of its knobs to execute() and keeps that press
/// from the view's tools; it also hears when complex actions start and stop.
///
/// Its object owns it, and on every redraw calls clear() and then, while selected, fitToObject() and draw().
class DiagramObjectUI : public runtime::Sprite, public IDiagramObjectUI {
public:
    /// Throws INTERNAL for a null source.
    explicit DiagramObjectUI(DiagramObject* source);

    DiagramObject* source() const override;
    DiagramView* view() const;
    bool activated() const { return m_activated; }
    void activate(bool on) override;
    /// Deactivates the UI and takes it out of the tree.
    virtual void unlink();
    /// Whether a gesture is running that must not be interrupted.
    virtual bool locked() const { return false; }

    /// The box that the object's content takes inside the frame, in the coordinates of the UI's parent.
    virtual QRectF innerbox() const { return {}; }
    double innerleft() const { return innerbox().left(); }
    double innertop() const { return innerbox().top(); }
    double innerwidth() const { return innerbox().width(); }
    double innerheight() const { return innerbox().height(); }
    virtual double outerwidth() const { return 0; }
    virtual double outerheight() const { return 0; }

    void draw() override {}
    int hitTest(QPointF) override { return DiagramHitType::KNOB; }
    void update() override {}
    void fitToObject() override {}
    void clear() override { graphics().clear(); }
    void execute(int, runtime::MouseEvent* = nullptr) override {}
    void libraryStylesChanged(const SVGAssetLibraryEvent&) override {}
    void clearSelection() override {}

protected:
    virtual void actionRunningHandler(ActionsManagerEvent&) {}
    virtual void actionStoppedHandler(ActionsManagerEvent&) {}
    virtual void mouseDownHandler(runtime::MouseEvent& event);

private:
    runtime::Weak<DiagramObject> m_source;
    bool m_activated = false;
};

} // namespace dravlo::diagram
