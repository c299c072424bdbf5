#pragma once

#include <QString>

#include <stdexcept>

namespace data {

/// The deepest nesting that the readers accept. It keeps every recursive walk over what they return within the stack.
inline constexpr int maxNestingDepth = 256;

/// Thrown by the JSON, AMF3 and XML readers for input that is malformed, too deep or expands beyond reason.
class ParseError final : public std::runtime_error {
public:
    enum class Reason {
        Malformed,
        /// Sound as far as it was read, but beyond the readers' limits on depth, count, length or expansion.
        TooLarge,
    };

    explicit ParseError(const QString& message, Reason reason = Reason::Malformed)
        : std::runtime_error(message.toStdString()), m_reason(reason)
    {
    }

    QString message() const { return QString::fromUtf8(what()); }
    /// Whether the input was refused for its size rather than for its form.
    bool isTooLarge() const { return m_reason == Reason::TooLarge; }

private:
    Reason m_reason;
};

} // namespace data
