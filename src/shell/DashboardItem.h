#pragma once

#include "data/Value.h"

#include <QObject>

namespace yorvex {

/// What one tile of the list shows: a view of a record of the dashboard list.
class DashboardItem final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString duid READ duid CONSTANT)
    Q_PROPERTY(bool favorite READ favorite NOTIFY favoriteChanged)

public:
    DashboardItem(data::Value record, QObject* parent);

    QString label() const { return m_record["name"].toString(); }
    QString description() const { return m_record["description"].toString(); }
    QString last_revision() const { return m_record["last_revision"].toString(); }
    QString duid() const { return m_record["uid"].toString(); }
    QString username() const { return m_record["username"].toString(); }
    QString allmayview() const { return m_record["allmayview"].toString(); }

    bool favorite() const { return m_favorite; }
    void setFavorite(bool favorite);

    /// The bytes of the thumbnail's file; empty when the record holds something else. Only tiles on screen ask.
    QByteArray thumbnailBytes() const;

Q_SIGNALS:
    void favoriteChanged();

private:
    data::Value m_record;
    bool m_favorite;
};

} // namespace yorvex
