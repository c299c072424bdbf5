#pragma once

#include "diagram/ui/Utils.h"
#include "runtime/display/DisplayObject.h"

namespace runtime {
class MouseEvent;
}

namespace dravlo::diagram {

class DiagramObject;
class DiagramView;

/// The rubber band of a link being drawn: a line from the source's outline through the bends fixed so far to an arrow
/// at the pointer. Every press on the view fixes a bend. It lies in the view's UI layer and serves one drawing.
class DrawLinkUI : public runtime::Shape {
public:
    /// Throws INTERNAL without a view.
    explicit DrawLinkUI(DiagramView* view);

    /// Starts at the press, and keeps that from further listeners. Needs a parent and a source.
    void run(runtime::MouseEvent& event, DiagramObject* source);
    /// Ends the band. Given the press that ended it, the last point is made to lie on what was pressed.
    void stop(const runtime::MouseEvent* event = nullptr);
    void clear() { graphics().clear(); }

    /// From inside the source through the bends, in the coordinates of the UI layer.
    const Path& points() const { return m_points; }
    QPointF curpoint() const { return m_current; }

protected:
    /// Where the band ends while the pointer is at `pointer`.
    virtual QPointF follow(QPointF pointer, QPointF /*lastFixed*/) { return pointer; }
    virtual void bendFixed() {}

private:
    void mouseMoveHandler(const runtime::MouseEvent& event);
    void mouseDownHandler(const runtime::MouseEvent& event);
    void record(QPointF point);
    void draw();

    runtime::Weak<DiagramView> m_view;
    runtime::Weak<DiagramObject> m_source;
    Path m_points;
    QPointF m_current;
    bool m_running = false;
};

/// The band of an orthogonal link. Its first segment follows the axis on which the pointer has come farther, and each
/// bend turns it by a right angle.
class DrawOrthogonalLinkUI final : public DrawLinkUI {
public:
    using DrawLinkUI::DrawLinkUI;

private:
    QPointF follow(QPointF pointer, QPointF lastFixed) override;
    void bendFixed() override;

    bool m_firstSegment = true;
    bool m_horizontal = true;
};

} // namespace dravlo::diagram
