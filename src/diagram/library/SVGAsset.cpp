/*
 * Answers action queries for a drawn symbol by testing the style properties of the instance and of
 * the elements in its content, and copies the instance into an export document. An empty action id
 * matches nothing in these queries.
 */
#include "diagram/library/SVGAsset.h"

#include "diagram/DiagramError.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/layers/SVGExport.h"
#include "diagram/ui/Utils.h"
#include "diagram/view/DiagramObject.h"
#include "svg/SVGFactory.h"

namespace dravlo::diagram {

using svg::StyleProperty;

std::shared_ptr<svg::SVGElement> SVGAsset::createEmpty(DisplayObject* parent) const
{
    return runtime::make<SVGAsset>(parent);
}

bool SVGAsset::accepts(const svg::SVGElement& part, const QString& id)
{
    // The pointer is null when the style holds no accept value of this kind, and such a part then
    // accepts nothing.
    const auto* actions = part.getStyleProperty(StyleProperty::ActionAccept).as<svg::XSVGActionAccept>();
    return actions && !id.isEmpty() && actions->accept(id);
}

bool SVGAsset::hasActionTrigger(const QString& id) const
{
    const auto triggers = [&](const SVGElement& part) {
        return part.getStyleProperty(StyleProperty::ActionClick).toString() == id
               || part.getStyleProperty(StyleProperty::ActionDoubleclick).toString() == id;
    };
    // The empty id is ruled out first, since it would equal a click property whose text is empty.
    return !id.isEmpty() && (triggers(*this) || content().getElement(triggers));
}

bool SVGAsset::acceptAction(const QString& id) const
{
    return accepts(*this, id) || content().getElement([&](const SVGElement& part) { return accepts(part, id); });
}

std::vector<QRectF> SVGAsset::acceptActionBounds(const QString& id, const DisplayObject* target) const
{
    std::vector<QRectF> bounds;
    // The instance is tested apart from its parts, so its own bounds come first in the list.
    if (accepts(*this, id))
        bounds.push_back(getBounds(target));
    for (const SVGElement* part : getElements([&](const SVGElement& candidate) { return accepts(candidate, id); }))
        bounds.push_back(part->getBounds(target));
    return bounds;
}

void SVGAsset::appendToSVGDocument(svg::SVGSVGElement* document) const
{
    const auto* holder = dynamic_cast<DiagramObject*>(parent());
    if (!document || !holder || !holder->view())
        throw DiagramError(DiagramError::INTERNAL);

    const QPointF corner =
        holder->lane() ? Utils::convert(this, holder->lane(), QPointF()) : SVGExport::originOf(*this, *holder->view());
    const auto group = svg::SVGFactory::getInstance().createElement("g", document);
    // Only scale and place go into the group. With both scales 2 and the corner at (10, 5), the
    // point (3, 4) lands at (16, 13).
    group->setTransformlist(svg::SVGTransformList(QTransform(scaleX(), 0, 0, scaleY(), corner.x(), corner.y())));
    // The group stands in for the instance's own element, so it needs the style classes for class
    // selectors to go on matching.
    for (const QString& name : styleclasses())
        group->addStyleClass(name);
    for (const SVGElement* part : content().childElements())
        part->clone(group.get());
}

} // namespace dravlo::diagram
