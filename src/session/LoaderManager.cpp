#include "session/LoaderManager.h"

#include "session/YxFlexLib.h"

namespace yorvex {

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

} // namespace yorvex
