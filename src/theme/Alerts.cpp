/*
 * Keeps the waiting alerts in one vector, oldest first, so that the back is the one on top. Each
 * alert carries its own serial, by which both a dismissal and a timer close it.
 */
#include "theme/Alerts.h"

#include "runtime/Clock.h"
#include "runtime/Trace.h"

#include <algorithm>

namespace yorvex {

namespace {

/// Texts may come from a server, and laying out a huge one would freeze the window.
constexpr qsizetype longestText = 2000;

} // namespace

Alerts& Alerts::instance()
{
    static Alerts alerts;
    return alerts;
}

void Alerts::show(const QString& title, const QString& message, int closeAfterMs)
{
    // The serial is taken before the duplicate check, so lastSerial() grows even when the alert is
    // then dropped.
    const Alert alert{title.left(longestText), message.trimmed().left(longestText), ++m_lastSerial};
    const auto isIdentical = [&](const Alert& other) {
        return other.title == alert.title && other.message == alert.message;
    };
    if (std::any_of(m_alerts.begin(), m_alerts.end(), isIdentical))
        return;

    if (count() == mostAlerts)
        m_alerts.erase(m_alerts.begin());
    m_alerts.push_back(alert);
    // Captures the serial, not a position: once the alert has been dismissed, close() finds
    // nothing, and a later one with the same title stays.
    if (closeAfterMs > 0)
        runtime::delay(this, closeAfterMs, [this, serial = alert.serial] { close(serial); });
    Q_EMIT changed();
}

void Alerts::dismiss()
{
    runtime::trace("alertMsg", "OK");
    if (!m_alerts.empty())
        close(m_alerts.back().serial);
}

void Alerts::withdraw(const QString& title)
{
    if (std::erase_if(m_alerts, [&](const Alert& alert) { return alert.title == title; }) > 0)
        Q_EMIT changed();
}

void Alerts::clear()
{
    m_alerts.clear();
    Q_EMIT changed();
}

void Alerts::close(int serial)
{
    if (std::erase_if(m_alerts, [serial](const Alert& alert) { return alert.serial == serial; }) > 0)
        Q_EMIT changed();
}

} // namespace yorvex
