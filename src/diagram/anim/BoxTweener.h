#pragma once

#include "diagram/anim/Tweener.h"

#include <QRectF>

namespace dravlo::diagram {

/// Moves and sizes a sprite, an annotation or a group from the box it has now to a new one.
class BoxTweener final : public Tweener {
public:
    /// With `updateLinks` whatever hangs on the object follows at every step, otherwise only at the end.
    BoxTweener(DiagramObject* target, const QRectF& newBox, TweenTiming timing = {}, bool updateLinks = false);

    double leftdelta() const { return m_newBox.left() - m_oldBox.left(); }
    double topdelta() const { return m_newBox.top() - m_oldBox.top(); }
    double rightdelta() const { return m_newBox.right() - m_oldBox.right(); }
    double bottomdelta() const { return m_newBox.bottom() - m_oldBox.bottom(); }

    void postProcessing() override;

private:
    void apply(DiagramObject& object, unsigned elapsed) override;

    QRectF m_oldBox;
    QRectF m_newBox;
    bool m_updateLinks;
};

} // namespace dravlo::diagram
