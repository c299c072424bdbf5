#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/net/Request.h"

namespace yorvex {

/// A node that shows an icon embedded in the program. It is empty until the icon has been decoded, which is after its
/// construction, and stays so if the icon is unreadable.
class SwfAsset final : public runtime::DisplayObject {
public:
    /// `asset` is a picture's path below ":/assets".
    explicit SwfAsset(const QString& asset);

private:
    runtime::Request m_load;
};

} // namespace yorvex
