#pragma once

#include <QImage>
#include <QString>

#include <vector>

/// Pictures of whole dashboards, however their tabs are zoomed, and whether or not they are on show.
namespace yorvex {

class DashboardTab;
class TabStack;

/// The dashboard at `scale` pixels to a unit of its drawing.
QImage scaledSnapshot(const DashboardTab& tab, double scale);
/// The dashboard as large as fits into `box`, in its own proportions.
QImage fittedSnapshot(const DashboardTab& tab, QSizeF box);

struct TabSnapshot {
    QImage image;
    /// The uid of the dashboard in the picture.
    QString uid;
};

/// A picture `width` pixels wide for each tab that holds a dashboard.
std::vector<TabSnapshot> exportAllImage(const TabStack& tabs, int width = 300);

} // namespace yorvex
