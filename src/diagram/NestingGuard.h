#pragma once

#include "diagram/DiagramError.h"

namespace dravlo::diagram {

/// Bounds how deep groups and layers may nest in a document. A reader that can meet its own kind among its children
/// holds one while it reads, so that no later walk over the drawing can exhaust the stack.
class NestingGuard final {
public:
    static constexpr int maximumDepth = 64;

    /// Throws INVALID_FILEFORMAT when `maximumDepth` guards are already held.
    NestingGuard()
    {
        if (s_depth >= maximumDepth)
            throw DiagramError(DiagramError::INVALID_FILEFORMAT);
        ++s_depth;
    }
    ~NestingGuard() { --s_depth; }

    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    static inline int s_depth = 0;
};

} // namespace dravlo::diagram
