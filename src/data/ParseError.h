#pragma once

#include <QString>

#include <stdexcept>

namespace data {

/// The deepest nesting that the readers accept. It keeps every recursive walk over what they return within the stack.
inline constexpr int maxNestingDepth = 256;

/// Thrown by the JSON, AMF3 and XML readers for input that is malformed, too deep or expands beyond reason.
class ParseError final : public std::runtime_error {
public:
    explicit ParseError(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace data
