#pragma once

#include "runtime/Trackable.h"
#include "session/MainSettings.h"

#include <QObject>

namespace yorvex {

class ActivityIndicator;

/// The form behind the settings pop-up. It saves the connection settings, puts them in force and switches
/// demonstration mode.
class SettingsContainer final : public QObject, private runtime::Trackable {
    Q_OBJECT
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
    Q_PROPERTY(QString server MEMBER server NOTIFY formChanged)
    Q_PROPERTY(QString username MEMBER username NOTIFY formChanged)
    Q_PROPERTY(QString password MEMBER password NOTIFY formChanged)
    Q_PROPERTY(bool secure READ secure NOTIFY formChanged)

public:
    SettingsContainer(MainSettings& settings, ActivityIndicator& activity);

    /// Copies a record into the session.
    static void apply(const SettingsRecord& record);

    bool isOpen() const { return m_open; }
    /// Fills the form from the stored record and shows it.
    Q_INVOKABLE void open();

    Q_INVOKABLE void ok();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void accessDemo();

    bool secure() const { return m_secure; }
    /// Saves the whole form at once, and leaves it open.
    Q_INVOKABLE void setSecure(bool secure);

    // As typed.
    QString server;
    QString username;
    QString password;

Q_SIGNALS:
    void isOpenChanged();
    void formChanged();
    /// The session now leads somewhere else, so the list is to be asked for again.
    void sessionChanged();

private:
    /// Alerts if the login cannot be sent.
    bool checkLogin();
    void saveAndApply();
    void setOpen(bool open);

    MainSettings& m_settings;
    ActivityIndicator& m_activity;
    bool m_secure = false;
    bool m_open = false;
    bool m_toldPasswordNotKept = false;
};

} // namespace yorvex
