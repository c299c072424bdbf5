#include "session/MainSettings.h"

#include "data/Json.h"
#include "session/Cache.h"
#include "session/ServerEntry.h"

namespace yorvex {

using data::Value;

namespace {

const QString storeName = QStringLiteral("settings");

/// The secret names its account, so that one left behind by a failed write is never sent to another server.
QString secretOf(const SettingsRecord& record)
{
    if (record.password.isEmpty())
        return {};
    return data::toJson(Value::list({record.server, record.username, record.password}));
}

std::optional<QString> passwordIn(const QString& secret, const SettingsRecord& record)
{
    const Value parts = data::tryParseJson(secret.toUtf8()).value_or(Value());
    if (parts[0] != Value(record.server) || parts[1] != Value(record.username))
        return std::nullopt;
    return parts[2].toString();
}

} // namespace

SettingsRecord MainSettings::data() const
{
    const Value stored = Cache::load(storeName);
    // Records of the older form hold the password themselves.
    return {stored["server"].toString(), stored["username"].toString(),
            m_password.value_or(stored["password"].toString()), stored["useHttps"].toBool()};
}

void MainSettings::setData(const SettingsRecord& record, std::function<void()> onPasswordNotKept)
{
    m_password = record.password;
    // A scheme typed in front of the server sets the switch; one that cannot be read stays, for the user to mend.
    const ServerEntry server = ServerEntry::read(record.server);
    Cache::save(Value::map({{"server", server.error.isEmpty() ? server.host : record.server},
                            {"username", record.username},
                            {"useHttps", server.useHttps.value_or(record.useHttps)}}),
                storeName);
    storePassword(record, std::move(onPasswordNotKept));
}

void MainSettings::fetchPassword(std::function<void()> done)
{
    m_secrets.read([this, alive = lifetime(), done = std::move(done)](const QString& secret) {
        if (alive.expired())
            return;
        if (!m_password)
            m_password = passwordIn(secret, data());
        done();
    });
}

void MainSettings::storePassword(const SettingsRecord& record, std::function<void()> onNotKept)
{
    m_writeTimeout.stop();
    if (onNotKept && !record.password.isEmpty())
        m_writeTimeout.startOnce(secretStoreTimeout, onNotKept);

    auto onWritten = [this, alive = lifetime(), write = ++m_writeCount, onNotKept = std::move(onNotKept)](bool stored) {
        if (alive.expired() || write != m_writeCount || !m_writeTimeout.running())
            return;
        m_writeTimeout.stop();
        if (!stored)
            onNotKept();
    };
    m_secrets.write(secretOf(record), std::move(onWritten));
}

} // namespace yorvex
