#pragma once

#include <QObject>
#include <QVariantList>

namespace yorvex {

class TabStack;
class ViewerChrome;

/// The overview of the open dashboards: a tile for each tab that holds one. Snapshots are costly, so there are tiles
/// only while the shelf shows.
class Shelf final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)
    Q_PROPERTY(int focusIndex READ focusIndex NOTIFY focusIndexChanged)

public:
    Shelf(TabStack& tabs, const ViewerChrome& chrome);

    /// In the order of the tabs. Each is a map of the tab's "name", its dashboard's "title" and its snapshot "bd".
    const QVariantList& items() const { return m_items; }
    /// The tile in front.
    int focusIndex() const { return m_focusIndex; }

    /// Makes the tiles anew. With `refocus` that of the current tab comes to the front.
    void genCoverFlowData(bool refocus = true);
    /// Brings the tile of the tab of that name to the front, if it has one.
    void setSeek(const QString& name);

Q_SIGNALS:
    void itemsChanged();
    void focusIndexChanged();

private:
    void seekCurrentTab();

    TabStack& m_tabs;
    const ViewerChrome& m_chrome;
    QVariantList m_items;
    int m_focusIndex = 0;
};

} // namespace yorvex
