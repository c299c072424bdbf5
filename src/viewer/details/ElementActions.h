#pragma once

#include "runtime/Timer.h"

#include <QObject>

namespace runtime {
class MouseEvent;
}

namespace dravlo::diagram {
class DiagramObject;
}

namespace yorvex {

class DashboardTab;
class YxToolTipEvent;

/// What taps on the elements of a dashboard lead to: the server's pages about their objects, details and tooltips.
/// In the simple view, which is the one that both programs start in, elements do not react at all.
class ElementActions final : public QObject, private runtime::Trackable {
    Q_OBJECT

public:
    /// How long a click waits to see whether it becomes a double click.
    static constexpr int clickDelay = 300;

    /// The navigation views have it on. It counts for the dashboards that are loaded from now on.
    void setNavigation(bool on) { m_navigation = on; }

    /// Takes the tab's widgets out of edit mode and, with navigation, wires its elements.
    void createAllNodeEvents(DashboardTab& tab);
    /// Unwires the elements, and takes their status looks away.
    void removeAllNodeEvents(DashboardTab& tab);

    /// Forgets a click that is still waiting.
    void handleElementClick() { m_clickInterval.stop(); }
    /// Shows the element's details in the information dialog.
    void createMoreInfo(const DashboardTab& tab, const QString& dataobjectid);

    /// Listeners for a YxToolTip that watches elements of the tab: for "tooltip_show" and for "button_click".
    static void handleTooTipData(const DashboardTab& tab, YxToolTipEvent& event);
    static void handleTooTipClick(YxToolTipEvent& event);

Q_SIGNALS:
    /// A single click on an element that has a list of statuses, for a host that can show web pages.
    void createTooltipIframe(const QString& dataobjectid);
    /// A double click on an element that stands for a service catalogue, for a host that can get its data.
    void createDashboardLinkage(const QString& dataobjectid);
    void moreInfoRequested(const QString& text);

private:
    void wire(DashboardTab& tab, dravlo::diagram::DiagramObject& element);
    void handleElementDoubleClick(const DashboardTab& tab, const QString& dataobjectid, runtime::MouseEvent& event);
    void createTooltipHelper(const DashboardTab& tab, const QString& dataobjectid);

    runtime::Timer m_clickInterval;
    bool m_navigation = false;
};

} // namespace yorvex
