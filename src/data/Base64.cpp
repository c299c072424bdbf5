#include "data/Base64.h"

namespace data {

QString toBase64(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

std::optional<QByteArray> fromBase64(const QString& base64)
{
    QByteArray symbols = base64.toLatin1();
    symbols.removeIf([](char symbol) { return symbol == ' ' || (symbol >= '\t' && symbol <= '\r'); });
    auto result = QByteArray::fromBase64Encoding(std::move(symbols), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return std::move(result.decoded);
}

QString textToBase64(const QString& text)
{
    return toBase64(text.toUtf8());
}

QString textFromBase64(const QString& base64)
{
    return QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1()));
}

} // namespace data
