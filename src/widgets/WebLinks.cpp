/*
 * Screens addresses before they are used: links go to the browser or to the widget's application,
 * and server paths are joined to the default URI and checked.
 */
#include "widgets/WebLinks.h"

#include "runtime/Trace.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/net/Http.h"
#include "session/YxFlexLib.h"
#include "widgets/Widget.h"

#include <QDesktopServices>

namespace yorvex {

namespace {

std::function<void(const QUrl&)>& substituteBrowser()
{
    static std::function<void(const QUrl&)> browser;
    return browser;
}

} // namespace

bool openInBrowser(const QString& address)
{
    const QUrl url(address.trimmed());
    if (!runtime::isWebAddress(url)) {
        runtime::trace("openInBrowser", "refused a link that is not on the web");
        return false;
    }
    // Only the desktop can report a failure; a substitute counts as success.
    if (!substituteBrowser())
        return QDesktopServices::openUrl(url);
    substituteBrowser()(url);
    return true;
}

void setBrowser(std::function<void(const QUrl&)> browser)
{
    substituteBrowser() = std::move(browser);
}

void followLink(const QString& link, runtime::DisplayObject& widget, runtime::Event& tap)
{
    static const QString eventScheme = "event:";
    // The cast to a reference throws if the widget is no Widget. Without a living application the
    // event link is dropped.
    if (!link.startsWith(eventScheme))
        openInBrowser(link);
    else if (const auto application = dynamic_cast<Widget&>(widget).application())
        application->customClickEvent({WidgetClick::Kind::Link, link.mid(eventScheme.size()), &tap}, widget);
}

QUrl serverResource(const QString& path)
{
    const QString uri = YxFlexLib::getDefaultURI().uri;
    const QUrl server(uri);
    // The path is joined as plain text, so it can alter the authority: after a URI ending in port
    // 80, the path "80/x" would give port 8080. Hence the comparison is made on the parsed result.
    const QUrl resource(uri + path);
    const bool sameOrigin = resource.scheme() == server.scheme() && resource.authority() == server.authority();
    return runtime::isWebAddress(resource) && sameOrigin ? resource : QUrl();
}

} // namespace yorvex
