#pragma once

namespace dravlo::svg {
class SVGSVGElement;
}

namespace dravlo::diagram {

/// A part of a drawing that can add itself to an SVG export.
class ISVGExportable {
public:
    virtual ~ISVGExportable() = default;

    /// Appends the SVG elements that draw this part at its place in the drawing.
    virtual void appendToSVGDocument(svg::SVGSVGElement* root) = 0;
};

} // namespace dravlo::diagram
