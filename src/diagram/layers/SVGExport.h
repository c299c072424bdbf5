#pragma once

#include "diagram/ui/Utils.h"
#include "runtime/Color.h"

namespace dravlo::svg {
class SVGSVGElement;
}

namespace dravlo::diagram {

class DiagramView;

/// The few shapes with which lanes, columns and captions draw themselves into an SVG export.
namespace SVGExport {

/// Where the node's origin lies in the whole drawing, whatever the view's zoom and scroll position.
QPointF originOf(const runtime::DisplayObject& node, const DiagramView& view);

/// A nested `svg` element, which clips what is put into it.
svg::SVGSVGElement* appendArea(svg::SVGSVGElement& parent, const QRectF& box);
void appendBar(svg::SVGSVGElement& parent, const QRectF& box, runtime::Rgb fill, runtime::Rgb stroke,
               double strokeWidth);
/// A thin line through the points, which are relative to `origin`.
void appendLine(svg::SVGSVGElement& parent, QPointF origin, const Path& points, runtime::Rgb color, bool dashed);
/// An upright text reads from bottom to top.
void appendText(svg::SVGSVGElement& parent, QPointF position, const QString& text, const runtime::TextFormat& format,
                bool upright = false);

} // namespace SVGExport

} // namespace dravlo::diagram
