#pragma once

#include "data/Xml.h"

namespace dravlo::diagram {

/// What the diagram draws on its own, whatever the application's symbols are: the two caption symbols, and the style
/// rules of links, knobs and drop feedback.
struct SVGSysLib final {
    /// The system library's document, parsed once.
    static const data::XmlElement& svg();
};

} // namespace dravlo::diagram
