#pragma once

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Layer.h"

namespace runtime {

/// What few nodes have, kept apart so that the others stay small.
struct DisplayObject::Effects {
    Filters filters;
    ColorTransform colorTransform;
    bool cacheAsBitmap = false;
    Bounds clipRect;
    std::shared_ptr<DisplayObject> mask;
    /// The node that this one is the mask of.
    DisplayObject* masked = nullptr;
    std::shared_ptr<const Layer> layer;
    /// The fingerprint of the layer's filters, once asked for.
    mutable std::optional<std::size_t> layerFiltersPrint;
};

/// What few nodes have besides effects.
struct DisplayObject::Rare {
    QString name;
    /// A sprite's.
    QString toolTip;
    /// Set once a setter of scale or rotation has been called, and dropped by `setMatrix`.
    std::optional<Placement> placement;
    /// Where children have been removed since the last frame, in the node's coordinates.
    QRectF vacated;
    /// The children whose pixels, or some of their descendants', are stale, for a node that lists them; each once.
    std::vector<DisplayObject*> staleChildren;
};

} // namespace runtime
