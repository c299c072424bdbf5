#pragma once

#include "svg/style/SVGStyleProperties.h"
#include "svg/style/SVGStyleSelector.h"

namespace dravlo::svg {

/// One rule of a style sheet: a selector and its declarations.
class SVGStyle final {
public:
    /// Reads "selector { declarations }"; false if the selector cannot be read or the block sets nothing.
    bool parse(QStringView text);
    QString toString() const;

    bool match(const SVGElement& element) const { return m_selector.match(element); }
    bool hasProperty(QStringView name) const { return m_declarations.hasProperty(name); }
    const SVGStyleValue& getProperty(StyleProperty property) const { return m_declarations.ownValue(property); }
    const SVGStyleSelector& selector() const { return m_selector; }
    const SVGStyleProperties& declarations() const { return m_declarations; }

private:
    SVGStyleSelector m_selector;
    SVGStyleProperties m_declarations;
};

} // namespace dravlo::svg
