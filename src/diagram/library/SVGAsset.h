#pragma once

#include "svg/SVGSVGElement.h"

namespace dravlo::diagram {

/// One drawn instance of a library symbol. Beyond being an `svg` element, it tells from the symbol's styles which
/// actions it starts and which it accepts.
class SVGAsset final : public svg::SVGSVGElement {
public:
    using SVGSVGElement::SVGSVGElement;

    /// Whether one part of a symbol accepts that action, by its own style or an inherited one.
    static bool accepts(const svg::SVGElement& part, const QString& id);

    /// Whether a click or a double click on the instance, or on any part of it, starts that action.
    bool hasActionTrigger(const QString& id) const;
    /// Whether the instance, or any part of it, accepts that action.
    bool acceptAction(const QString& id) const;
    /// The bounds of every such part in the coordinates of `target`, in document order. Parts inherit what they accept.
    std::vector<QRectF> acceptActionBounds(const QString& id, const runtime::DisplayObject* target) const;

    /// Adds a copy to an export, at the instance's place in its lane or, without one, in the whole drawing. Throws
    /// INTERNAL unless a diagram object holds the instance.
    void appendToSVGDocument(svg::SVGSVGElement* document) const;

private:
    std::shared_ptr<SVGElement> createEmpty(DisplayObject* parent) const override;
};

} // namespace dravlo::diagram
