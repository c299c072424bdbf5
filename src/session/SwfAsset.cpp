/*
 * Starts loading an embedded picture on construction and adds it as a child node on success; a
 * failure is only traced.
 */
#include "session/SwfAsset.h"

#include "runtime/Trace.h"
#include "runtime/net/PictureNode.h"

namespace yorvex {

SwfAsset::SwfAsset(const QString& asset)
{
    m_load = runtime::loadPicture(":/assets/" + asset, [this](const runtime::Picture& picture) {
        if (picture.isNull())
            runtime::trace("SwfAsset", picture.error);
        else
            addChild(runtime::make<runtime::PictureNode>(picture));
    });
}

} // namespace yorvex
