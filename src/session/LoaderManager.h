#pragma once

#include "runtime/net/Picture.h"

namespace yorvex {

/// Runs one load at a time on behalf of the session. What it loads is decoded as a picture and never run as code.
class LoaderManager final {
public:
    /// Gives up the load before it. A failure goes to YxFlexLib::handleError() and not to `loaded`.
    void makeLoader(const QString& url, runtime::PictureCallback loaded);

private:
    runtime::Request m_load;
};

} // namespace yorvex
