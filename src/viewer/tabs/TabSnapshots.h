#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace yorvex {

class TabStack;

struct TabSnapshot {
    QImage image;
    /// The uid of the dashboard in the picture.
    QString uid;
};

/// A picture of the whole dashboard, `width` pixels wide, for each tab that holds one, on show or not.
std::vector<TabSnapshot> exportAllImage(const TabStack& tabs, int width = 300);

} // namespace yorvex
