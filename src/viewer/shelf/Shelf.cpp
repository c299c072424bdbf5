#include "viewer/shelf/Shelf.h"

#include "viewer/chrome/ViewerChrome.h"
#include "viewer/tabs/TabSnapshots.h"
#include "viewer/tabs/TabStack.h"

#include <QGuiApplication>

namespace yorvex {

Shelf::Shelf(TabStack& tabs, const ViewerChrome& chrome) : m_tabs(tabs), m_chrome(chrome)
{
    connect(&tabs, &TabStack::selected, this, &Shelf::seekCurrentTab);
    connect(&tabs, &TabStack::countChanged, this, [this] { genCoverFlowData(); });
}

void Shelf::genCoverFlowData(bool refocus)
{
    if (!m_chrome.shelfVisible() && m_items.isEmpty())
        return;

    m_items.clear();
    // The tile shows the drawing at its own size, whatever the tab's zoom: a thumbnail of the canvas as it lies on the
    // screen would be refused as too large once the user has zoomed in, and the tile would go blank.
    const QSizeF box = m_tabs.screenSize() / 2 * qGuiApp->devicePixelRatio();
    for (const auto& tab : m_tabs.all()) {
        if (m_chrome.shelfVisible() && tab->state() == DashboardTab::State::Shown)
            m_items << QVariantMap{{"name", tab->name()}, {"title", tab->title()}, {"bd", fittedSnapshot(*tab, box)}};
    }
    m_focusIndex = std::max(0, std::min<int>(m_focusIndex, m_items.size() - 1));
    if (refocus)
        seekCurrentTab();
    Q_EMIT itemsChanged();
    Q_EMIT focusIndexChanged();
}

void Shelf::setSeek(const QString& name)
{
    // A tab that is loading or has failed has no tile, so a tab's place says nothing about its tile's.
    for (int index = 0; index < m_items.size(); ++index) {
        if (m_items[index].toMap()["name"] == name && std::exchange(m_focusIndex, index) != index)
            Q_EMIT focusIndexChanged();
    }
}

void Shelf::seekCurrentTab()
{
    if (const DashboardTab* tab = m_tabs.current())
        setSeek(tab->name());
}

} // namespace yorvex
