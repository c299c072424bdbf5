#pragma once

#include "components/Canvas.h"

namespace dravlo::diagram {

/// A canvas that can be emptied. A subclass decides what counts as its content.
class DvlBaseCanvas : public components::Canvas {
public:
    virtual void removeAll() { removeAllContent(); }

    /// Also erases the canvas's own drawing.
    void clearAll()
    {
        removeAll();
        graphics().clear();
    }
};

} // namespace dravlo::diagram
