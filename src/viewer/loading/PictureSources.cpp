/*
 * Turns a picture reference into a loaded picture, trying stored bytes first, then an http(s)
 * address, and last the application's own assets. Whatever is not a web address falls through to
 * bundledPicture(), which refuses paths with empty or ".." parts and keeps what it has decoded in
 * one cache for the whole process.
 */
#include "viewer/loading/PictureSources.h"

#include "runtime/Trace.h"
#include "session/ResourceBundle.h"
#include "session/YxFlexLib.h"
#include "theme/Alerts.h"
#include "viewer/ViewerContext.h"
#include "viewer/WebService.h"
#include "viewer/tabs/DashboardTab.h"

#include <QFile>
#include <QHash>
#include <QUrl>

namespace yorvex {

using runtime::Picture;

namespace {

bool isPlainName(const QString& name)
{
    return !name.isEmpty() && !name.contains("..") && !name.contains('/') && !name.contains('\\');
}

/// Each is decoded once, so that the symbols that show it can share their tinted bitmap too.
Picture bundledPicture(const QString& path)
{
    static QHash<QString, Picture> decoded;
    if (decoded.contains(path))
        return decoded[path];

    const QStringList names = path.split('/');
    QFile file(":/assets/viewer/" + path);
    // Every part between slashes must be a plain name, so "images//a.png" fails on its empty part
    // and "../a.png" on its dots. Neither this error nor that of a missing file is cached.
    if (!std::all_of(names.begin(), names.end(), isPlainName) || !file.open(QIODevice::ReadOnly))
        return {.error = "No such bundled picture"};
    return decoded[path] = runtime::decodePicture(file.readAll());
}

} // namespace

QString resourceAddress(const DashboardTab& tab, const data::Value& id)
{
    return YxFlexLib::getDefaultURI().uri + getResourceURL(tab.context().connector(), id.toString());
}

void loadDashboardPicture(DashboardTab& tab, const data::Value& content, const QString& address,
                          runtime::PictureCallback done)
{
    const QUrl url(address);
    // Empty bytes count as none, so the address is used instead.
    if (content.isBytes() && !content.toBytes().isEmpty())
        tab.keep(runtime::loadPictureBytes(content.toBytes(), std::move(done)));
    else if (url.scheme() == "http" || url.scheme() == "https")
        tab.loadPicture(url.toString(QUrl::FullyEncoded), std::move(done));
    else
        tab.delay(0, [address, done = std::move(done)] { done(bundledPicture(address)); });
}

Picture containerPicture(const QString& name, int level)
{
    // Checked before the path is put together, since a slash in the name would otherwise just add
    // another folder.
    if (!isPlainName(name))
        return {.error = "Not the name of a container"};
    return bundledPicture("images/containers/" + name.toLower() + '-' + QString::number(level) + ".png");
}

void reportPictureError(DashboardTab& tab, const Picture& picture)
{
    runtime::trace("loadPicture", "error: " + picture.error);
    tab.context().removeLoadingPopUp();
    Alerts::instance().show(myResources().getString("Alert"), myResources().getString("LoadImageError"));
}

} // namespace yorvex
