#pragma once

#include "runtime/net/Picture.h"

#include <functional>

namespace yorvex {

/// Runs one load at a time on behalf of the session: of a picture, or of a module. A module is a resource bundle
/// (".rcc") of QML and assets, whose files join the program's own resources once it is open; the viewer is one, which
/// the shell loads at start. Pictures are decoded as pictures, and nothing loaded here is run as native code.
class LoaderManager final {
public:
    /// The extension of a module's file.
    static inline const QString moduleExtension = QStringLiteral(".rcc");

    /// Gives up the load before it. A failure goes to YxFlexLib::handleError() and not to `loaded`.
    void makeLoader(const QString& url, runtime::PictureCallback loaded);
    /// Opens the module at `url`, a resource or file path, and calls `loaded` from the event loop once its files are
    /// at hand. Gives up the load before it. A failure goes to YxFlexLib::handleError() and then to `failed`.
    void makeLoader(const QString& url, std::function<void()> loaded, std::function<void()> failed = {});

    /// Opens a module at once, if it is not open yet. False when it cannot be read.
    static bool openModule(const QString& url);

private:
    runtime::Request m_load;
};

} // namespace yorvex
