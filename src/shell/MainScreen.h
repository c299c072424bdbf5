#pragma once

#include "runtime/Timer.h"
#include "runtime/net/Request.h"
#include "shell/DashboardItem.h"
#include "shell/DashboardListCache.h"
#include "shell/SettingsContainer.h"

namespace yorvex {

class Viewer;

/// The dashboard list: it asks the server or the cache for the list, orders and filters the tiles, keeps the favourite
/// marks and hands a chosen dashboard to the viewer host. MainScreen.qml lays the tiles out in pages.
class MainScreen final : public QObject, private runtime::Trackable {
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY listChanged)
    Q_PROPERTY(QList<yorvex::DashboardItem*> items READ items NOTIFY listChanged)
    Q_PROPERTY(bool isFiltered READ isFiltered WRITE setFiltered NOTIFY listChanged)
    Q_PROPERTY(bool listed READ listed NOTIFY listChanged)
    Q_PROPERTY(yorvex::SettingsContainer* settingsPopUp READ settingsPopUp CONSTANT)

public:
    /// How long the first request waits for the keychain before it goes without the password.
    static constexpr double longestPasswordWait = 3000;

    MainScreen(MainSettings& settings, ActivityIndicator& activity, Viewer& viewer);

    /// On the screen's first showing: lists the stored server or the demonstration, or else asks for a server.
    void initialize();
    /// Asks the server for the list, and gives up any earlier request. When the session has changed to another server
    /// or user since the list on show came, that list goes at once, with the open dashboards of the old session, and
    /// the new one's cached list, if it has one, takes its place until the reply.
    Q_INVOKABLE void getDashboardsList();

    QString title() const { return m_title; }
    /// The tiles on show, in order. They live until the next listChanged() has been sent.
    QList<DashboardItem*> items() const { return m_filtered ? m_filteredCollection : m_collection; }
    bool isFiltered() const { return m_filtered; }
    /// Whether the tiles are what the server in force listed, now or before; not so while none of its lists has come.
    bool listed() const { return m_list.isContainer(); }
    void setFiltered(bool filtered);

    Q_INVOKABLE void openDashboard(yorvex::DashboardItem* item);
    /// The filtered list does not change under the user's finger: it follows when the filter is switched again.
    Q_INVOKABLE void setFavorite(yorvex::DashboardItem* item, bool favorite);

    SettingsContainer* settingsPopUp() { return &m_settingsPopUp; }

Q_SIGNALS:
    void listChanged();
    /// The list has been filled with at least one tile.
    void complete();

private:
    void startWithStoredServer(const SettingsRecord& record);
    /// Shows the spinner until the list has come or has failed, or the user has stopped waiting.
    void wait();
    void handleReply(const data::Value& reply, const dashboardListCache::Owner& owner);
    void showList(const data::Value& list, const dashboardListCache::Owner& owner);
    void rebuildFavorites();

    MainSettings& m_settings;
    ActivityIndicator& m_activity;
    Viewer& m_viewer;
    SettingsContainer m_settingsPopUp;

    data::Value m_list;
    dashboardListCache::Owner m_owner;
    QString m_title;
    QList<DashboardItem*> m_collection;
    QList<DashboardItem*> m_filteredCollection;
    bool m_filtered = false;

    runtime::Request m_request;
    runtime::Timer m_passwordWait;
};

} // namespace yorvex
