#pragma once

#include "runtime/Timer.h"
#include "session/SecretStore.h"

#include <optional>

namespace yorvex {

/// How the user connects to their server.
struct SettingsRecord {
    /// A name or address, with ":" and a port if it needs one.
    QString server;
    QString username;
    QString password;
    bool useHttps = false;

    bool operator==(const SettingsRecord&) const = default;
};

/// The stored settings record. The password lives in a SecretStore and in memory, and the rest in the named store
/// "settings" of the Cache.
class MainSettings final : private runtime::Trackable {
public:
    /// How long a secret store may stay silent before the password counts as not stored.
    static constexpr double secretStoreTimeout = 10'000;

    /// `secrets` must outlive the settings.
    explicit MainSettings(SecretStore& secrets) : m_secrets(secrets) {}

    /// Never waits: the password is empty until fetchPassword() or setData() has supplied it.
    SettingsRecord data() const;

    /// `onPasswordNotKept` is called if there is a password and it will be gone when the program ends.
    void setData(const SettingsRecord& record, std::function<void()> onPasswordNotKept = {});

    /// Asks the secret store for the password, and calls `done` if and when it has answered.
    void fetchPassword(std::function<void()> done);

private:
    void storePassword(const SettingsRecord& record, std::function<void()> onNotKept);

    SecretStore& m_secrets;
    std::optional<QString> m_password;
    runtime::Timer m_writeTimeout;
    int m_writeCount = 0;
};

} // namespace yorvex
