#pragma once

#include <QString>

#include <functional>

namespace runtime {

/// Writes the diagnostic line "method -> detail" to the logging category "yorvex", which is off until
/// `setTraceEnabled` or QT_LOGGING_RULES="yorvex.debug=true" turns it on. Never hand it a password, token or key.
void trace(const QString& method, const QString& detail);
void setTraceEnabled(bool enabled);
/// Whether `trace` writes anything, so that a caller in a long loop need not build a line that no one reads.
bool traceEnabled();

/// Runs code that Qt's event loop called, so that no exception reaches the loop. A failure is reported under
/// `origin`, and the answer is false.
bool guarded(const char* origin, const std::function<void()>& work);

/// Replaces the warning that `guarded` writes for a failure; an empty function brings the warning back.
void setUncaughtErrorHandler(std::function<void(const QString& message)> handler);

} // namespace runtime
