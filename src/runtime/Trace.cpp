/*
 * Sends debug lines and failure reports to one logging category. `guarded` turns an exception into
 * a report, which goes to the installed handler or, without one, becomes a warning.
 */
#include "runtime/Trace.h"

#include <QLoggingCategory>

#include <exception>

namespace runtime {
namespace {

QLoggingCategory& category()
{
    // The level lets warnings through by default while debug lines stay off.
    static QLoggingCategory instance("yorvex", QtInfoMsg);
    return instance;
}

std::function<void(const QString&)> uncaughtErrorHandler;

void reportUncaught(const char* origin, const char* what)
{
    const QString message = QString::fromUtf8(origin) + " -> failed: " + QString::fromUtf8(what);
    // This runs outside the try block of `guarded`, so a handler must not throw: its exception
    // would reach the event loop.
    if (uncaughtErrorHandler)
        uncaughtErrorHandler(message);
    else
        qCWarning(category()).noquote() << message;
}

} // namespace

void trace(const QString& method, const QString& detail)
{
    // The line is put together only when debug output is on, but the caller has built both strings
    // by then.
    qCDebug(category()).noquote() << method << "->" << detail;
}

void setTraceEnabled(bool enabled)
{
    category().setEnabled(QtDebugMsg, enabled);
}

bool traceEnabled()
{
    return category().isDebugEnabled();
}

bool guarded(const char* origin, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        reportUncaught(origin, error.what());
    } catch (...) {
        reportUncaught(origin, "unknown error");
    }
    return false;
}

void setUncaughtErrorHandler(std::function<void(const QString&)> handler)
{
    uncaughtErrorHandler = std::move(handler);
}

} // namespace runtime
