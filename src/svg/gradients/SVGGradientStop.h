#pragma once

#include "data/Xml.h"
#include "svg/values/SVGColor.h"

namespace dravlo::svg {

/// One colour of a gradient.
class SVGGradientStop final {
public:
    /// Attributes win over the `style`. Throws INVALID_STYLEPROPERTYVALUE for a bad colour.
    void buildFromSVG(const data::XmlElement& xml);
    data::XmlElement writeSVG() const;

    /// From 0 to 1.
    double offset() const { return m_offset; }
    double alpha() const { return m_alpha; }
    const SVGColor& color() const { return m_color; }

private:
    void set(QStringView name, QStringView text);

    double m_offset = 0;
    double m_alpha = 1;
    SVGColor m_color;
};

} // namespace dravlo::svg
