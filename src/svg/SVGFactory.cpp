/*
 * Keeps the tag table and the one factory that the process uses. The constructor fills the table
 * and registers the object, the destructor clears the registration, and getInstance() makes a
 * factory when none is registered.
 */
#include "svg/SVGFactory.h"

#include "svg/SVGDefsElement.h"
#include "svg/SVGGroupElement.h"
#include "svg/SVGSVGElement.h"
#include "svg/shape/SVGCircleElement.h"
#include "svg/shape/SVGEllipseElement.h"
#include "svg/shape/SVGImageElement.h"
#include "svg/shape/SVGLineElement.h"
#include "svg/shape/SVGPathElement.h"
#include "svg/shape/SVGPolygonElement.h"
#include "svg/shape/SVGRectElement.h"
#include "svg/text/SVGTextElement.h"
#include "svg/text/SVGTextSpanElement.h"

namespace dravlo::svg {
namespace {

SVGFactory* instance = nullptr;
SVGFactory::FactoryClass classToMake = [] { return std::make_unique<SVGFactory>(); };

} // namespace

SVGFactory::SVGFactory()
{
    // A constructor that throws here runs no destructor of this class, so the registered factory
    // stays registered.
    if (instance)
        throw SVGError(SVGError::FACTORYALREADYCREATED);
    addOrReplaceTag<SVGRectElement>("rect");
    addOrReplaceTag<SVGCircleElement>("circle");
    addOrReplaceTag<SVGEllipseElement>("ellipse");
    addOrReplaceTag<SVGLineElement>("line");
    addOrReplaceTag<SVGPolygonElement>("polygon");
    addOrReplaceTag<SVGPolylineElement>("polyline");
    addOrReplaceTag<SVGPathElement>("path");
    addOrReplaceTag<SVGSVGElement>("svg");
    addOrReplaceTag<SVGGroupElement>("g");
    addOrReplaceTag<SVGTextElement>("text");
    addOrReplaceTag<SVGTextSpanElement>("tspan");
    addOrReplaceTag<SVGImageElement>("image");
    addOrReplaceTag<SVGDefsElement>("defs");
    // Last, so that a failure while the table is filled leaves nothing registered.
    instance = this;
}

SVGFactory::~SVGFactory()
{
    instance = nullptr;
}

SVGFactory& SVGFactory::getInstance()
{
    static std::unique_ptr<SVGFactory> owned;
    // The constructor sets `instance`, also for a derived class. A factory that a caller made
    // directly is returned as it is and stays the caller's to destroy.
    if (!instance)
        owned = classToMake();
    return *instance;
}

SVGFactory::FactoryClass SVGFactory::factoryclass()
{
    return classToMake;
}

void SVGFactory::setFactoryclass(FactoryClass factoryClass)
{
    classToMake = factoryClass;
}

std::shared_ptr<SVGElement> SVGFactory::createElement(const QString& tag, runtime::DisplayObject* parent) const
{
    // An unknown tag gives a null function pointer. The lookup is case-sensitive, so "Rect" does
    // not find "rect".
    const ElementClass create = m_tags.value(tag);
    return create ? create(parent) : nullptr;
}

} // namespace dravlo::svg
