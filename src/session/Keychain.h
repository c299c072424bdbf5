#pragma once

#include "session/SecretStore.h"

#include <QObject>

namespace yorvex {

/// The platform's keychain. Where there is none, reading finds nothing and writing fails: it never falls back on a
/// file.
class Keychain final : public SecretStore {
public:
    void read(std::function<void(const QString& secret)> done) override;
    void write(const QString& secret, std::function<void(bool stored)> done) override;

private:
    /// Ends the callbacks of jobs that outlive the keychain object.
    QObject m_context;
};

} // namespace yorvex
