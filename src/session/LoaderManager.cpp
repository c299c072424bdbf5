/*
 * Loads pictures and modules, and keeps the bytes of opened modules for the whole process. Both
 * makeLoader() forms store their pending work in the same m_load, so a new one replaces the last,
 * whichever kind it was. The module form defers to openModule(), which checks the file's header
 * before handing it to Qt and remembers each URL that succeeded.
 */
#include "session/LoaderManager.h"

#include "runtime/Trace.h"
#include "session/YxFlexLib.h"

#include <QFile>
#include <QResource>
#include <QSet>

#include <deque>

namespace yorvex {

namespace {

/// Qt reads a bundle without knowing its length, so what it is given must at least begin like one and point into
/// itself.
bool looksLikeBundle(const QByteArray& bytes)
{
    // The last of the three offsets read below starts at byte 16 and takes four, so 20 bytes must
    // be there.
    constexpr qsizetype headerSize = 20;
    if (bytes.size() < headerSize || !bytes.startsWith("qres"))
        return false;
    const auto offsetAt = [&](qsizetype position) {
        const auto* at = reinterpret_cast<const uchar*>(bytes.constData()) + position;
        // Big-endian: the bytes 00 00 01 2C give 300, which is inside the file only if it has at
        // least 301 bytes.
        return (quint32(at[0]) << 24) | (quint32(at[1]) << 16) | (quint32(at[2]) << 8) | quint32(at[3]);
    };
    for (const qsizetype position : {8, 12, 16}) {
        if (offsetAt(position) >= quint32(bytes.size()))
            return false;
    }
    return true;
}

} // namespace

void LoaderManager::makeLoader(const QString& url, runtime::PictureCallback loaded)
{
    m_load = runtime::loadPicture(url, [loaded = std::move(loaded)](const runtime::Picture& picture) {
        if (!loaded)
            return;
        if (picture.isNull())
            YxFlexLib::handleError(picture.error);
        else
            loaded(picture);
    });
}

void LoaderManager::makeLoader(const QString& url, std::function<void()> loaded, std::function<void()> failed)
{
    m_load = runtime::answerLater([url, loaded = std::move(loaded), failed = std::move(failed)] {
        if (openModule(url)) {
            if (loaded)
                loaded();
            return;
        }
        YxFlexLib::handleError("The module " + url + " cannot be read");
        if (failed)
            failed();
    });
}

bool LoaderManager::openModule(const QString& url)
{
    // Qt reads a bundle in place, so its bytes stay for the life of the process.
    static QSet<QString> opened;
    static std::deque<QByteArray> bundles;
    // A failed URL is not remembered, so a later call tries the file again.
    if (opened.contains(url))
        return true;

    QFile file(url);
    if (!file.open(QIODevice::ReadOnly)) {
        runtime::trace("openModule", url + ": " + file.errorString());
        return false;
    }
    const QByteArray& bundle = bundles.emplace_back(file.readAll());
    if (!looksLikeBundle(bundle) || !QResource::registerResource(reinterpret_cast<const uchar*>(bundle.constData()))) {
        runtime::trace("openModule", url + ": not a resource bundle");
        // Qt has not taken the bundle, so its bytes, the last added, can go.
        bundles.pop_back();
        return false;
    }
    runtime::trace("openModule", url);
    opened.insert(url);
    return true;
}

} // namespace yorvex
