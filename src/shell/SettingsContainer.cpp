/*
 * Carries the connection settings between the stored record, the form's fields and the session's
 * static variables. open() fills the fields from the store; ok() and setSecure() check the login
 * and then pass the whole form to the store and the session through saveAndApply(), which ends
 * with sessionChanged(). cancel() only hides the form, and the next open() overwrites what was
 * typed.
 */
#include "shell/SettingsContainer.h"

#include "session/LoginToken.h"
#include "session/YxFlexLib.h"
#include "shell/ActivityIndicator.h"
#include "theme/Alerts.h"

namespace yorvex {

SettingsContainer::SettingsContainer(MainSettings& settings, ActivityIndicator& activity)
    : m_settings(settings), m_activity(activity)
{
}

void SettingsContainer::apply(const SettingsRecord& record)
{
    YxFlexLib::defaultHostServiceProvider = record.server;
    YxFlexLib::username = record.username;
    YxFlexLib::password = record.password;
    YxFlexLib::useHttps = record.useHttps;
}

void SettingsContainer::open()
{
    const SettingsRecord record = m_settings.data();
    server = record.server;
    username = record.username;
    password = record.password;
    m_secure = record.useHttps;
    Q_EMIT formChanged();
    setOpen(true);
}

void SettingsContainer::ok()
{
    if (!checkLogin())
        return;
    // Demonstration mode ends only once the login has passed, so a refused one leaves mode and
    // form as they were.
    YxFlexLib::demo = false;
    setOpen(false);
    saveAndApply();
}

void SettingsContainer::cancel()
{
    setOpen(false);
}

void SettingsContainer::accessDemo()
{
    YxFlexLib::demo = true;
    setOpen(false);
    Q_EMIT sessionChanged();
}

void SettingsContainer::setSecure(bool secure)
{
    if (secure != m_secure && checkLogin()) {
        m_secure = secure;
        saveAndApply();
    }
    // Sent after a refusal too, so that a bound switch reads the unchanged m_secure again.
    Q_EMIT formChanged();
}

bool SettingsContainer::checkLogin()
{
    if (canBeEncrypted({username, password}))
        return true;
    m_activity.alertMsg(unusableLoginTitle, unusableLoginMessage);
    return false;
}

void SettingsContainer::saveAndApply()
{
    const SettingsRecord record{server, username, password, m_secure};
    // A notice and no failure: the list goes on loading behind it.
    // Once a run: the device will not have gained a keychain by the next save.
    m_settings.setData(record, [this, alive = lifetime()] {
        // expired() comes first: once the form is gone, its flag must not be touched.
        if (alive.expired() || std::exchange(m_toldPasswordNotKept, true))
            return;
        Alerts::instance().show("Password not saved", "This device has no keychain to protect it, so the password is "
                                                      "kept only until the application ends.");
    });
    apply(record);
    Q_EMIT sessionChanged();
}

void SettingsContainer::setOpen(bool open)
{
    if (std::exchange(m_open, open) != open)
        Q_EMIT isOpenChanged();
}

} // namespace yorvex
