#pragma once

#include <QString>

#include <functional>

namespace yorvex {

/// Protected storage for one secret text. It may take any time to answer, or never do so.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    /// Answers with the empty text when there is no secret or no way to reach it.
    virtual void read(std::function<void(const QString& secret)> done) = 0;
    /// The empty text removes the secret.
    virtual void write(const QString& secret, std::function<void(bool stored)> done) = 0;
};

} // namespace yorvex
