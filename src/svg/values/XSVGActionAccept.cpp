/*
 * Rejects an empty text, then appends its names to one list, without checking for those already
 * held.
 */
#include "svg/values/XSVGActionAccept.h"

#include "svg/SVGError.h"
#include "svg/SVGUtils.h"

namespace dravlo::svg {

void XSVGActionAccept::parse(QStringView text)
{
    if (text.isEmpty())
        throw SVGError(SVGError::INVALID_STYLEPROPERTYVALUE);
    m_actions += SVGUtils::words(text);
}

} // namespace dravlo::svg
