#pragma once

#include "viewer/ViewerModule.h"

#include <QObject>
#include <QVariantMap>

namespace yorvex {

/// The state of what surrounds the dashboards: toolbar, shelf and pop-ups. The QML only shows it.
class ViewerChrome final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString dashboardname READ dashboardname NOTIFY changed)
    Q_PROPERTY(bool dashboardrefresh READ dashboardrefresh NOTIFY changed)
    Q_PROPERTY(bool shelfVisible READ shelfVisible NOTIFY changed)
    Q_PROPERTY(bool toggleOptionsBarIsOpen READ toggleOptionsBarIsOpen NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool showViewer READ showViewer NOTIFY changed)
    Q_PROPERTY(double scale READ scale NOTIFY changed)
    Q_PROPERTY(QVariantMap sizes READ sizeMap NOTIFY sizesChanged)

public:
    /// The title of the toolbar.
    const QString& dashboardname() const { return m_dashboardname; }
    void setDashboardname(const QString& name) { update(m_dashboardname, name); }

    /// Periodic refresh is on; the shelf button is disabled meanwhile.
    bool dashboardrefresh() const { return m_dashboardrefresh; }
    void setDashboardrefresh(bool on) { update(m_dashboardrefresh, on); }

    /// The shelf takes the place of the tabs, and the screen button that of the shelf button.
    bool shelfVisible() const { return m_shelfVisible; }
    void setShelfVisible(bool visible) { update(m_shelfVisible, visible); }

    bool toggleOptionsBarIsOpen() const { return m_toggleOptionsBarIsOpen; }
    /// Expands the toolbar for "open" and collapses it for "close".
    Q_INVOKABLE void toggleOptionsBar(const QString& action = {});

    /// The modal loading pop-up is up.
    bool loading() const { return m_loading; }
    void setLoading(bool loading) { update(m_loading, loading); }

    /// There is a tab to show.
    bool showViewer() const { return m_showViewer; }
    void setShowViewer(bool show) { update(m_showViewer, show); }

    /// The viewer's width in relation to the width that it was designed for.
    double scale() const { return m_scale; }
    void setWidth(double width);

    const ControlBarSizes& sizes() const { return m_sizes; }
    void setSizes(const ControlBarSizes& sizes);

    /// The text of the resource bundle under `key`.
    Q_INVOKABLE QString text(const QString& key) const;

Q_SIGNALS:
    void changed();
    void sizesChanged();

    /// Requests for the dialogs.
    void moreInfoRequested(const QString& text);
    void slideshowDialogRequested(int interval);

private:
    template <typename T>
    void update(T& field, const T& value)
    {
        if (std::exchange(field, value) != value)
            Q_EMIT changed();
    }

    QVariantMap sizeMap() const;

    QString m_dashboardname;
    ControlBarSizes m_sizes;
    double m_scale = 1;
    bool m_dashboardrefresh = false;
    bool m_shelfVisible = false;
    bool m_toggleOptionsBarIsOpen = true;
    bool m_loading = false;
    bool m_showViewer = false;
};

} // namespace yorvex
