#pragma once

#include "viewer/tabs/Transition.h"

#include <QImage>
#include <QQuickItem>

namespace runtime {
class StageItem;
}
Q_MOC_INCLUDE("runtime/quick/StageItem.h")

namespace yorvex {

/// Plays a transition on the finished pictures of two tabs, so that neither is painted meanwhile.
class TransitionItem : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)

public:
    explicit TransitionItem(QQuickItem* parent = nullptr);

    /// Takes the two pictures. `direction` is "left" or "right". False when `effect` names no transition.
    Q_INVOKABLE bool prepare(runtime::StageItem* leaving, runtime::StageItem* entering, const QString& effect,
                             const QString& direction);
    /// Lets go of the pictures.
    Q_INVOKABLE void release();

    double progress() const { return m_progress; }
    void setProgress(double progress);

Q_SIGNALS:
    void progressChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    std::optional<Transition> m_transition;
    QImage m_leaving;
    QImage m_entering;
    bool m_hasNewPictures = false;
    int m_heading = -1;
    double m_progress = 0;
};

} // namespace yorvex
