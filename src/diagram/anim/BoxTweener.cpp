#include "diagram/anim/BoxTweener.h"

#include "diagram/view/DiagramObject.h"

namespace dravlo::diagram {

BoxTweener::BoxTweener(DiagramObject* target, const QRectF& newBox, TweenTiming timing, bool updateLinks)
    : Tweener(target, std::move(timing)), m_oldBox(target->innerbox()), m_newBox(newBox), m_updateLinks(updateLinks)
{
}

void BoxTweener::apply(DiagramObject& object, unsigned elapsed)
{
    const QPointF topLeft(ease(elapsed, m_oldBox.left(), m_newBox.left()),
                          ease(elapsed, m_oldBox.top(), m_newBox.top()));
    const QSizeF size(ease(elapsed, m_oldBox.width(), m_newBox.width()),
                      ease(elapsed, m_oldBox.height(), m_newBox.height()));
    object.setPlacement({topLeft, size}, m_updateLinks);
}

void BoxTweener::postProcessing()
{
    const auto object = target();
    if (!object)
        return;
    // Anchors scale by the change of size that they are told of, and they were told of none on the way.
    if (!m_updateLinks)
        object->setPlacement({m_newBox.topLeft(), m_oldBox.size()}, false);
    object->setPlacement(m_newBox, true);
}

} // namespace dravlo::diagram
