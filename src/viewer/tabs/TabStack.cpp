/*
 * Keeps the open tabs in order, tracks the current one and offers them to QML as a flat list
 * model. Adding and removing wrap the change in the model's begin and end calls, and a change of
 * the current tab is announced by currentChanged before selected. Swiping and rotating set the
 * slide direction first and then go through select().
 */
#include "viewer/tabs/TabStack.h"

#include <QQmlEngine>

#include <algorithm>

namespace yorvex {

namespace {

constexpr int tabRole = Qt::UserRole;

template <typename Predicate>
DashboardTab* findTab(const TabStack::Tabs& tabs, Predicate matches)
{
    const auto found = std::find_if(tabs.begin(), tabs.end(), [&](const auto& tab) { return matches(*tab); });
    return found == tabs.end() ? nullptr : found->get();
}

} // namespace

DashboardTab* TabStack::findByName(const QString& name) const
{
    return findTab(m_tabs, [&](const DashboardTab& tab) { return tab.name() == name; });
}

DashboardTab* TabStack::findByUid(const QString& uid) const
{
    return findTab(m_tabs, [&](const DashboardTab& tab) {
        const auto ownUid = tab.dashboarddata()["uid"];
        return !ownUid.isNullish() && ownUid.toString() == uid;
    });
}

DashboardTab& TabStack::add()
{
    const auto tab = std::make_shared<DashboardTab>(m_context);
    // The tab has no QObject parent, so without this the QML engine could take ownership and
    // delete what the shared pointer holds.
    QQmlEngine::setObjectOwnership(tab.get(), QQmlEngine::CppOwnership);
    tab->setScreenSize(m_screenSize);

    beginInsertRows({}, count(), count());
    m_tabs.push_back(tab);
    endInsertRows();
    Q_EMIT countChanged();

    if (!m_current)
        select(*tab);
    return *tab;
}

void TabStack::remove(DashboardTab& tab)
{
    const int row = indexOf(&tab);
    // Keeps the tab alive to the end of this method, since m_current may point to it while the
    // signals below are handled.
    const std::shared_ptr<DashboardTab> leaving = m_tabs[row];
    leaving->close();

    beginRemoveRows({}, row, row);
    m_tabs.erase(m_tabs.begin() + row);
    endRemoveRows();
    Q_EMIT countChanged();

    if (m_current != &tab)
        return;
    // After the erase, row is the index of the tab that followed. Removing row 2 of three gives 2
    // % 2 = 0, so the last tab is succeeded by the first.
    m_current = m_tabs.empty() ? nullptr : m_tabs[row % count()].get();
    Q_EMIT currentChanged();
    Q_EMIT selected();
}

void TabStack::select(DashboardTab& tab)
{
    if (std::exchange(m_current, &tab) != &tab)
        Q_EMIT currentChanged();
    Q_EMIT selected();
}

void TabStack::swipeSlide(const QString& direction)
{
    if (m_tabs.empty())
        return;

    int next = 0;
    if (direction == "right" || direction == "left") {
        const bool forward = direction == "right";
        // Adding count() keeps the sum from going negative: left from 0 among three tabs is (0 + 3
        // - 1) % 3 = 2.
        next = (indexOf(m_current) + count() + (forward ? 1 : -1)) % count();
        m_slideDirection = forward ? "left" : "right";
        Q_EMIT effectChanged();
    }
    select(*m_tabs[next]);
}

void TabStack::rotate()
{
    const int start = indexOf(m_current);
    // The current tab is tried last: from index 1 of three the order is 2, 0, 1. If it is the sole
    // one shown, it is selected again, which still emits selected(); if none is shown, nothing
    // happens.
    for (int step = 1; step <= count(); ++step) {
        DashboardTab& next = *m_tabs[(start + step) % count()];
        if (next.state() != DashboardTab::State::Shown)
            continue;
        if (&next != m_current) {
            m_slideDirection = "left";
            Q_EMIT effectChanged();
        }
        select(next);
        return;
    }
}

void TabStack::setEffect(const QString& effect)
{
    if (std::exchange(m_effect, effect) != effect)
        Q_EMIT effectChanged();
}

void TabStack::setScreenSize(QSizeF size)
{
    m_screenSize = size;
    for (const auto& tab : m_tabs)
        tab->setScreenSize(size);
}

int TabStack::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant TabStack::data(const QModelIndex& index, int role) const
{
    if (role != tabRole || index.row() < 0 || index.row() >= count())
        return {};
    return QVariant::fromValue(m_tabs[index.row()].get());
}

QHash<int, QByteArray> TabStack::roleNames() const
{
    return {{tabRole, "tab"}};
}

int TabStack::indexOf(const DashboardTab* tab) const
{
    const auto found = std::find_if(m_tabs.begin(), m_tabs.end(), [&](const auto& own) { return own.get() == tab; });
    // Gives count() for a tab that is not in the list, so callers that index with the result must
    // pass one that is.
    return static_cast<int>(found - m_tabs.begin());
}

} // namespace yorvex
