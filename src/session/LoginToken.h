#pragma once

#include <QString>

#include <optional>

namespace yorvex {

struct Configuration;

struct Login {
    QString username;
    QString password;

    bool operator==(const Login&) const = default;
};

/// The alert for a login that canBeEncrypted() refuses.
inline const QString unusableLoginTitle = QStringLiteral("Unsupported characters");
inline const QString unusableLoginMessage =
    QStringLiteral("The user name or the password contains a character that cannot be sent to the server.");

bool canBeEncrypted(const Login& login);

/// The credential that goes with every service request, different each time. Empty unless the login has both a user
/// name and a password, and can be encrypted.
QString makeLoginToken(const Login& login, const Configuration& configuration);

/// What a server does with a token. Nothing for one that is damaged or made with another key or alphabet.
std::optional<Login> readLoginToken(const QString& token, const Configuration& configuration);

} // namespace yorvex
