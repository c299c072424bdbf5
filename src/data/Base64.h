#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace data {

/// Standard Base64 on one line, with padding.
QString toBase64(const QByteArray& bytes);

/// Decodes standard Base64. White space and missing padding are tolerated; any other foreign character gives nothing.
std::optional<QByteArray> fromBase64(const QString& base64);

/// The Base64 of a text's UTF-8.
QString textToBase64(const QString& text);

/// The text whose UTF-8 is encoded in `base64`. Characters outside the alphabet are skipped.
QString textFromBase64(const QString& base64);

} // namespace data
