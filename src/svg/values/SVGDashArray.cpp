/*
 * Reads a comma-separated dash list into an even number of lengths and prints it back.
 */
#include "svg/values/SVGDashArray.h"

#include "data/Numbers.h"
#include "svg/SVGError.h"

#include <QStringList>

#include <cmath>

namespace dravlo::svg {

void SVGDashArray::parse(QStringView text)
{
    if (text == u"none")
        return;
    m_dashoffsets.clear();
    for (const QStringView piece : text.tokenize(u',')) {
        const double length = data::toNumber(piece);
        if (std::isnan(length))
            throw SVGError(SVGError::INVALID_STYLEPROPERTYVALUE);
        if (length != 0)
            m_dashoffsets.push_back(length);
    }
    // An odd list is repeated, so that dashes and gaps alternate: 5,3,2 becomes 5,3,2,5,3,2. The
    // copy is needed because a vector must not insert a range of its own.
    if (m_dashoffsets.size() % 2 != 0) {
        const std::vector once = m_dashoffsets;
        m_dashoffsets.insert(m_dashoffsets.end(), once.begin(), once.end());
    }
}

QString SVGDashArray::toString() const
{
    QStringList lengths;
    for (const double length : m_dashoffsets)
        lengths.append(data::toString(length));
    return lengths.isEmpty() ? "none" : lengths.join(u',');
}

} // namespace dravlo::svg
