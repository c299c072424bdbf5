#pragma once

#include "viewer/tabs/DashboardTab.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

namespace yorvex {

/// The open tabs in their order, and which of them is on show. To QML it is a list with the role "tab".
class TabStack final : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(yorvex::DashboardTab* current READ current NOTIFY currentChanged)
    Q_PROPERTY(QString effect READ effect NOTIFY effectChanged)
    Q_PROPERTY(QString slideDirection READ slideDirection NOTIFY effectChanged)

public:
    using Tabs = std::vector<std::shared_ptr<DashboardTab>>;

    static inline const QString slideEffect = QStringLiteral("Slide");

    explicit TabStack(ViewerContext& context) : m_context(context) {}

    int count() const { return static_cast<int>(m_tabs.size()); }
    /// A copy, so that tabs may come and go during a walk.
    Tabs all() const { return m_tabs; }
    /// Null only while there is no tab.
    DashboardTab* current() const { return m_current; }
    DashboardTab* findByName(const QString& name) const;
    /// The first tab that holds the dashboard with this uid.
    DashboardTab* findByUid(const QString& uid) const;

    /// Adds an empty tab at the end. The first one is current at once.
    DashboardTab& add();
    /// Destroys the tab. When it was on show, the one after it takes its place.
    void remove(DashboardTab& tab);
    void select(DashboardTab& tab);
    /// Goes round the tabs: to the next for "right", to the previous for "left", otherwise to the first.
    void swipeSlide(const QString& direction);
    /// Goes on to the next tab that shows a dashboard, passing over those that are loading or have failed.
    void rotate();

    /// The name of the transition between tabs; empty for none.
    const QString& effect() const { return m_effect; }
    void setEffect(const QString& effect);
    /// Where the tabs move to while they slide: "left" or "right".
    const QString& slideDirection() const { return m_slideDirection; }

    QSizeF screenSize() const { return m_screenSize; }
    void setScreenSize(QSizeF size);

    int rowCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();
    void currentChanged();
    /// A tab was selected, be it the current one again.
    void selected();
    void effectChanged();

private:
    int indexOf(const DashboardTab* tab) const;

    ViewerContext& m_context;
    Tabs m_tabs;
    DashboardTab* m_current = nullptr;
    QSizeF m_screenSize;
    QString m_effect = slideEffect;
    QString m_slideDirection = QStringLiteral("left");
};

} // namespace yorvex
