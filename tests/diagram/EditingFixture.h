#pragma once

#include "DiagramFixture.h"

#include "diagram/actions/ActionsManager.h"
#include "diagram/actions/ActionsManagerEvent.h"
#include "diagram/layers/DiagramLayer.h"
#include "diagram/library/SVGAssetLibrary.h"

namespace dravlo::diagram {

/// An editable view at the zoom that the test is given. Its points are in the drawing's units, whatever that zoom.
class EditingFixture : public DiagramFixture, public testing::WithParamInterface<double> {
protected:
    EditingFixture()
    {
        makeEditable();
        view->setChildrenScaleX(GetParam());
        view->setChildrenScaleY(GetParam());
        settle();
    }

    QPointF onStage(QPointF point) const { return view->uilayer()->localToGlobal(point); }
    DiagramSprite* place(const QString& name, QPointF topLeft, const QString& symbol = "box")
    {
        return addSprite(name, onStage(topLeft), symbol);
    }
    void hover(QPointF point) { stage->pointer().move(onStage(point)); }
    void tap(QPointF point, Qt::KeyboardModifiers modifiers = {})
    {
        settle();
        click(onStage(point), modifiers);
        settle();
    }
    void pull(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {})
    {
        settle();
        drag(onStage(from), onStage(to), modifiers);
        settle();
    }

    /// Matches a link whose points, in its layer, are these.
    static testing::Matcher<const DiagramLink*> runsThrough(const Path& points)
    {
        std::vector<testing::Matcher<QPointF>> each;
        for (const QPointF point : points)
            each.push_back(support::IsNear(point));
        return testing::Property(&DiagramLink::getLinkPathInParentCoordinates, testing::ElementsAreArray(each));
    }

    /// Notes "running", "completed" and "aborted" in `events`.
    void recordActions()
    {
        record({ActionsManagerEvent::ACTION_RUNNING});
        view->addEventListener(ActionsManagerEvent::ACTION_STOPPED, stage.get(), [this](ActionsManagerEvent& event) {
            events << (event.success ? "completed" : "aborted");
        });
    }
    /// Whether no action runs, and none has left anything in the UI layer.
    bool isIdle() const { return !view->actionsmanager()->activeaction() && view->uilayer()->numChildren() == 0; }
    void keepPicture(const QString& name)
    {
        settle();
        support::keepPicture(picture(), name + '-' + QString::number(GetParam()));
    }
};

inline auto zooms()
{
    return testing::Values(1.0, 0.5, 2.0);
}

} // namespace dravlo::diagram
