#pragma once

#include "data/Value.h"

#include <QString>

class QWindow;

namespace runtime {
class DisplayObject;
}

namespace dravlo::diagram {
class DiagramSprite;
}

/// What the controls of a dashboard editor ask of the viewer. The viewer's own screen has no such controls.
namespace yorvex {

class DashboardTab;
class ViewerContext;

/// The layout code that stands for the editor's own arrangement in a grid, and for none of the graph layouts.
inline constexpr unsigned MATRIX_LAYOUT = 99;

/// Sets the "width" or the "height" of the drawing.
void handleDiagramResize(DashboardTab& tab, const QString& name, double value);
/// Scrolls the view back to its top left corner.
void handleDiagramPanelResize(DashboardTab& tab);
void handleCreateDashboard(DashboardTab& tab);
/// Lays the whole drawing out. A layout that fails is only traced.
void handleExportLayout(DashboardTab& tab, unsigned layoutCode);

/// Keeps a control of the dashboard's settings and the dashboard record in step: the record follows when the user has
/// `changed` the control, and otherwise the control follows. The controls are known by their names, the combo box
/// "timerSelectDefault" and the check box "useAutoScaleDefault".
void handleDashboardModify(DashboardTab& tab, runtime::DisplayObject& control, bool changed);
/// Gives the chart in `holder` a legend, or takes it away.
void toggleChartLegend(DashboardTab& tab, dravlo::diagram::DiagramSprite& holder, bool showLegend);
/// Moves the dashboard a small step for the arrow controls named "left" and "right".
void pan_clickHandler(DashboardTab& tab, const QString& controlName);

/// Asks for the editing screen. The viewer has none, so the host hears that the dashboard could not be opened.
void setCurrentView(ViewerContext& context);
/// Between the normal window and the full screen; a window in any other state is left alone.
void toggleFullScreen(QWindow& window);

/// What a form control holds: a text input's text, the "data" of a combo box's item, a slider's value; else null.
data::Value getInterfaceValue(const runtime::DisplayObject& control);

/// The choices of the editor's forms, in the viewer's language.
struct EditorChoices {
    EditorChoices();

    /// The roots of the navigation tree, each with "label", "id" and "children".
    data::Value dptree = data::Value::list();
    /// The kinds of monitored objects, each with "label" and "value".
    data::Value objectTypesArray = data::Value::list();
    QStringList ORIENTATION_TYPES;
    QStringList TREE_LINKS_TYPES;
    QStringList EDGE_DRAWING_TYPES;
    QStringList SUGIYAMA_LINKS_TYPES;
};

} // namespace yorvex
