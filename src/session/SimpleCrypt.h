#pragma once

#include <QString>

#include <optional>

namespace yorvex {

/// The cipher of the login token, as the server expects it. Anyone who has the key can reverse it, so it hides a
/// password from a casual look and no more: only SSL protects a login.
///
/// A cipher text is a header that holds a random pad, the SHA-256 digest of the plain text, and the plain text added
/// to the pad. Numbers are written as two symbols of the alphabet.
class SimpleCrypt final {
public:
    static constexpr int alphabetSize = 66;
    /// Code units from here up may have no pair of symbols once a pad symbol is added.
    static constexpr char16_t firstUnusableCodeUnit = 4230;

    /// `alphabet` must be valid.
    explicit SimpleCrypt(QString alphabet) : m_alphabet(std::move(alphabet)) {}

    /// Whether the text holds each letter, each digit and each of "-._~" exactly once, and nothing else.
    static bool isValidAlphabet(const QString& alphabet);
    static bool canEncrypt(const QString& text);

    /// Nothing for a text that cannot be encrypted.
    std::optional<QString> encrypt(const QString& text, const QString& key) const;
    /// Nothing when the key is wrong or the cipher text is damaged.
    std::optional<QString> decrypt(const QString& cipherText, const QString& key) const;

private:
    static QString computeHash(const QString& text);
    QString add(const QString& text, const QString& pad) const;
    QString subtract(const QString& pairs, const QString& pad) const;

    QString m_alphabet;
};

} // namespace yorvex
