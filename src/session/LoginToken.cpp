/*
 * Joins name and password with a separator, encrypts the text with the configured alphabet and
 * key, and wraps it in Base64; reading runs the same steps backwards.
 */
#include "session/LoginToken.h"

#include "data/Base64.h"
#include "session/Configuration.h"
#include "session/SimpleCrypt.h"

namespace yorvex {

namespace {

const QString separator = QStringLiteral("||");

} // namespace

bool canBeEncrypted(const Login& login)
{
    return SimpleCrypt::canEncrypt(login.username + login.password);
}

QString makeLoginToken(const Login& login, const Configuration& configuration)
{
    if (login.username.isEmpty() || login.password.isEmpty())
        return {};
    const SimpleCrypt cipher(configuration.tokenAlphabet);
    const auto cipherText = cipher.encrypt(login.username + separator + login.password, configuration.tokenKey);
    return cipherText ? data::textToBase64(*cipherText) : QString();
}

std::optional<Login> readLoginToken(const QString& token, const Configuration& configuration)
{
    const SimpleCrypt cipher(configuration.tokenAlphabet);
    const std::optional<QString> text = cipher.decrypt(data::textFromBase64(token), configuration.tokenKey);
    // Text that decrypts but lacks the separator is no login either.
    if (!text || !text->contains(separator))
        return std::nullopt;
    // The split is at the first separator: "ann||x||y" gives the name "ann" and the password
    // "x||y".
    return Login{text->section(separator, 0, 0), text->section(separator, 1)};
}

} // namespace yorvex
