/*
 * Encrypts text by adding each UTF-16 code unit to a random pad and writing each sum as two
 * alphabet symbols. The pad travels in front, itself added to the hash of the key, and a digest of
 * the text lies between. Decryption recovers the pad first, since the text cannot be read without
 * it, and then checks the digest.
 */
#include "session/SimpleCrypt.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <algorithm>

namespace yorvex {

namespace {

constexpr int padLength = SimpleCrypt::alphabetSize;
constexpr int headerLength = 2 * padLength;
constexpr int digestLength = 64;

} // namespace

bool SimpleCrypt::isValidAlphabet(const QString& alphabet)
{
    QString sorted = alphabet;
    std::sort(sorted.begin(), sorted.end());
    return sorted == u"-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz~";
}

bool SimpleCrypt::canEncrypt(const QString& text)
{
    // The largest pad symbol is "~", 126, so 4229 gives at most 4355 = 65 * 66 + 65, the last pair
    // there is.
    return std::all_of(text.begin(), text.end(), [](QChar unit) { return unit.unicode() < firstUnusableCodeUnit; });
}

std::optional<QString> SimpleCrypt::encrypt(const QString& text, const QString& key) const
{
    if (!canEncrypt(text))
        return std::nullopt;
    QString pad;
    for (int index = 0; index < padLength; ++index)
        pad += m_alphabet[QRandomGenerator::system()->bounded(alphabetSize)];
    return add(pad, computeHash(key)) + computeHash(text) + add(text, pad);
}

std::optional<QString> SimpleCrypt::decrypt(const QString& cipherText, const QString& key) const
{
    // An empty text gives exactly 132 + 64 = 196 symbols.
    if (cipherText.size() < headerLength + digestLength || cipherText.size() % 2 != 0)
        return std::nullopt;
    const QString pad = subtract(cipherText.left(headerLength), computeHash(key));
    QString text = subtract(cipherText.mid(headerLength + digestLength), pad);
    // A wrong key or a foreign symbol raises no error in subtract(); it shows only here.
    if (computeHash(text) != cipherText.mid(headerLength, digestLength))
        return std::nullopt;
    return text;
}

QString SimpleCrypt::computeHash(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString SimpleCrypt::add(const QString& text, const QString& pad) const
{
    QString pairs;
    for (qsizetype index = 0; index < text.size(); ++index) {
        // The pad repeats when the text is longer. "A" and "b" give 65 + 98 = 163 = 2 * 66 + 31.
        const int sum = text[index].unicode() + pad[index % pad.size()].unicode();
        pairs.append(m_alphabet[sum / alphabetSize]).append(m_alphabet[sum % alphabetSize]);
    }
    return pairs;
}

QString SimpleCrypt::subtract(const QString& pairs, const QString& pad) const
{
    QString text;
    for (qsizetype index = 0; index < pairs.size() / 2; ++index) {
        const qsizetype sum =
            m_alphabet.indexOf(pairs[2 * index]) * alphabetSize + m_alphabet.indexOf(pairs[2 * index + 1]);
        text += QChar(static_cast<char16_t>(sum - pad[index % pad.size()].unicode()));
    }
    return text;
}

} // namespace yorvex
