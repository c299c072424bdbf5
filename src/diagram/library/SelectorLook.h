#pragma once

#include "runtime/Color.h"

#include <QString>

#include <optional>
#include <vector>

namespace runtime {
class Graphics;
}

namespace dravlo::diagram {

/// The line and fill that the symbol library's style sheets give a selector such as ".lanescope-link". Links, knobs and
/// rubber bands take their looks from here; the library reads each selector once, until a sheet changes.
///
/// Asking for a property that the sheets lack, or give a value of the wrong kind, throws INTERNAL.
class SelectorLook final {
public:
    /// Good until a style sheet changes, so use it and let go. Throws LIBRARY_NOTINSTANCIATED without a library.
    static const SelectorLook& of(const QString& selector);

    runtime::Rgb lineColor() const;
    double lineOpacity() const;
    double lineWidth() const;
    /// Empty for a solid line.
    const std::vector<double>& dashes() const { return m_dashes; }
    runtime::Rgb fillColor() const;
    double fillOpacity() const;

    /// Sets the line style and begins the fill, as for a knob.
    void beginShape(runtime::Graphics& graphics) const;

private:
    friend class SVGAssetLibrary;

    std::optional<runtime::Rgb> m_lineColor;
    std::optional<double> m_lineOpacity;
    std::optional<double> m_lineWidth;
    std::vector<double> m_dashes;
    std::optional<runtime::Rgb> m_fillColor;
    std::optional<double> m_fillOpacity;
};

} // namespace dravlo::diagram
