#pragma once

#include "runtime/quick/StageItem.h"
#include "viewer/tabs/DashboardTab.h"

#include <QPointer>

namespace yorvex {

/// Shows one tab in the window, and tells the gestures that its widgets leave to it. During a pan or pinch it moves the
/// finished picture instead of painting a new one.
class TabItem : public runtime::StageItem {
    Q_OBJECT
    Q_PROPERTY(yorvex::DashboardTab* tab READ tab WRITE setTab NOTIFY tabChanged)

public:
    using StageItem::StageItem;

    DashboardTab* tab() const { return m_tab; }
    void setTab(DashboardTab* tab);

Q_SIGNALS:
    void tabChanged();

    void tapped();
    void doubleTapped();
    void panned(double offsetX, double offsetY);
    /// The wheel's wish to scale the dashboard by `factor` about `position`, which is to stay where it is.
    void wheelZoomed(double factor, QPointF position);
    /// -1 for a flick of a finger to the left, 1 for one to the right.
    void swiped(int offsetX);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Touch {
        QPointF position;
        double time;
    };

    void endPan(const Touch& press, QPointF release, bool byFinger);
    void endTap(QPointF position);

    QPointer<DashboardTab> m_tab;
    runtime::Trackable m_listenerOwner;

    /// A press that no widget has taken for itself.
    std::optional<Touch> m_press;
    /// Where the pan has got to.
    std::optional<QPointF> m_panPosition;
    std::optional<Touch> m_lastTap;
    /// The click of the last release reached the stage, and no widget has taken it.
    bool m_clickIsLeft = false;
};

} // namespace yorvex
