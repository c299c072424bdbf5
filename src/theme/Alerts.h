#pragma once

#include "runtime/Trackable.h"

#include <QObject>

#include <vector>

namespace yorvex {

/// The modal alerts of the process, which AlertLayer.qml shows above everything else, the newest first.
class Alerts final : public QObject, private runtime::Trackable {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)

public:
    /// The oldest alert gives way beyond this, so that a failing server cannot pile them up for weeks.
    static constexpr int mostAlerts = 20;

    static Alerts& instance();

    /// Does nothing while an identical alert is waiting. `closeAfterMs` of 0 leaves the closing to the user.
    void show(const QString& title, const QString& message = {}, int closeAfterMs = 0);
    /// Closes the alert on top.
    Q_INVOKABLE void dismiss();
    /// Closes the alerts with that title, whose cause has gone.
    void withdraw(const QString& title);
    void clear();

    int count() const { return static_cast<int>(m_alerts.size()); }
    /// Grows with every show(), so that a caller can tell whether anything has been reported since it last looked.
    int lastSerial() const { return m_lastSerial; }
    /// Of the alert on top; empty when there is none.
    QString title() const { return m_alerts.empty() ? QString() : m_alerts.back().title; }
    QString message() const { return m_alerts.empty() ? QString() : m_alerts.back().message; }

Q_SIGNALS:
    void changed();

private:
    struct Alert {
        QString title;
        QString message;
        int serial;
    };

    void close(int serial);

    std::vector<Alert> m_alerts;
    int m_lastSerial = 0;
};

} // namespace yorvex
