#pragma once

#include <QUrl>

#include <functional>

namespace runtime {
class DisplayObject;
class Event;
} // namespace runtime

/// What may be done with the addresses that come from a server.
namespace yorvex {

/// Opens an http or https address in the user's browser. Anything else is refused, and the answer is false.
bool openInBrowser(const QString& address);

/// Puts something in the browser's place; an empty function brings the browser back.
void setBrowser(std::function<void(const QUrl&)> browser);

/// Follows a link that was tapped in the text of `widget`, which is a `Widget`: "event:" links go to its application,
/// and others to openInBrowser().
void followLink(const QString& link, runtime::DisplayObject& widget, runtime::Event& tap);

/// The server's address followed by `path`; empty when that would lead to another scheme, host or port.
QUrl serverResource(const QString& path);

} // namespace yorvex
