/*
 * Parses the bundled system document on the first call and returns that same object afterwards.
 */
#include "diagram/library/SVGSysLib.h"

#include "diagram/library/BundledDocument.h"

namespace dravlo::diagram {

const data::XmlElement& SVGSysLib::svg()
{
    static const data::XmlElement document = bundledDocument("system.svg");
    return document;
}

} // namespace dravlo::diagram
