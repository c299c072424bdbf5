/*
 * Implements the element that holds others: most operations walk the children through
 * forEachChildElement(), which first replaces a shared drawing by copies of its elements.
 * Questions about bounds, painting and hits go straight to the shared drawing, so that it can stay
 * shared. Reading a document builds the children first, then resolves gradients at the root, then
 * runs the post-build step. Style sheets and gradients are held by shared pointers, so a change to
 * a list is seen by every copy that holds the same one.
 */
#include "svg/SVGContainerElement.h"

#include "runtime/Cast.h"
#include "svg/SVGFactory.h"
#include "svg/SVGSVGElement.h"
#include "svg/SVGSharedDrawing.h"
#include "svg/gradients/SVGGradientRegistry.h"
#include "svg/style/SVGStylesheet.h"
#include "svg/text/SVGTextSpanElement.h"

#include <type_traits>
#include <utility>

namespace dravlo::svg {

void SVGContainerElement::joinedParent()
{
    // A container that joins a parent without getting a root from it becomes the root of its own
    // tree.
    if (!svgroot())
        setSvgroot(this);
}

void SVGContainerElement::childAdded(DisplayObject& child)
{
    // Children that are no elements stay in the display list but get no place in the element tree.
    if (auto* element = runtime::fastCast<SVGElement>(&child))
        element->placeUnder(*this, svgcontainerOfChildren());
}

SVGContainerElement::~SVGContainerElement() = default;

void SVGContainerElement::shareContent(std::shared_ptr<const SVGSharedDrawing> drawing)
{
    // Equal containers of a symbol's size then also share the drawing's pixels at the scale they are shown at. A
    // larger drawing is most often the frame of a widget, shown once: its bitmap would hold megabytes, and stamping
    // it under every frame of the picture or film that it holds costs more than its few shapes.
    const runtime::Bounds box = drawing ? drawing->bounds(true) : std::nullopt;
    // With the limit at 256, a box of 200 by 256 is stamped and one of 200 by 257 is not. Without
    // a drawing or a box the cache is turned off.
    setCacheAsBitmap(box && std::max(box->width(), box->height()) <= largestStampedSide);
    m_shared = std::move(drawing);
    invalidateContent();
}

const SVGContainerElement& SVGContainerElement::content() const
{
    return m_shared ? m_shared->root() : *this;
}

// Needs a shared drawing to be set. The copies are not drawn here: draw() and
// forEachChildElement() do that afterwards.
void SVGContainerElement::ownContent()
{
    // m_shared is emptied before the cloning, so that anything that looks at this container
    // meanwhile sees its own children. The local pointer keeps the drawing alive until they are
    // copied.
    const auto drawing = std::exchange(m_shared, {});
    for (const SVGElement* child : drawing->root().childElements())
        child->clone(this);
    setCacheAsBitmap(false);
    invalidateContent();
}

runtime::Bounds SVGContainerElement::contentBounds() const
{
    return m_shared ? m_shared->bounds(true) : SVGElement::contentBounds();
}

runtime::Bounds SVGContainerElement::contentRect() const
{
    return m_shared ? m_shared->bounds(false) : SVGElement::contentRect();
}

void SVGContainerElement::paintContent(QPainter& painter) const
{
    if (m_shared)
        m_shared->paint(painter);
}

bool SVGContainerElement::hitTestContent(QPointF point) const
{
    return m_shared ? m_shared->hitTest(point) : SVGElement::hitTestContent(point);
}

std::size_t SVGContainerElement::contentFingerprint() const
{
    // Containers that show the same drawing get the same value from its serial, without a look at
    // the elements.
    return m_shared ? m_shared->serial() : SVGElement::contentFingerprint();
}

template <class Visit>
void SVGContainerElement::forEachChildElement(Visit&& visit) const
{
    if (m_shared) {
        // Whoever asks for the elements may change them, and must change this container's alone.
        auto& self = const_cast<SVGContainerElement&>(*this);
        self.ownContent();
        // draw() walks the children through this same method, but m_shared is null by now, so the
        // nested walk goes directly to the copies and does not come back here.
        self.draw();
    }
    // By index, because a child's draw may add a sibling, which would move the list.
    for (std::size_t index = 0; index < children().size(); ++index) {
        auto* element = runtime::fastCast<SVGElement>(children()[index].get());
        if (!element)
            continue;
        // The type of the visitor's result picks the form of the walk at compile time, so a
        // visitor that returns nothing needs no dummy result.
        if constexpr (std::is_same_v<std::invoke_result_t<Visit, SVGElement*>, bool>) {
            if (visit(element))
                return;
        } else {
            visit(element);
        }
    }
}

std::vector<SVGElement*> SVGContainerElement::childElements() const
{
    std::vector<SVGElement*> elements;
    forEachChildElement([&](SVGElement* element) { elements.push_back(element); });
    return elements;
}

SVGElement* SVGContainerElement::getElement(const Filter& filter) const
{
    SVGElement* found = nullptr;
    forEachChildElement([&](SVGElement* child) {
        if (!filter || filter(*child))
            found = child;
        else if (const auto* container =
                     child->numChildren() > 0 ? runtime::fastCast<const SVGContainerElement>(child) : nullptr)
            found = container->getElement(filter);
        // Ends the walk at the first match. A child is tested before its descendants, so an outer
        // element wins over one inside it.
        return found != nullptr;
    });
    return found;
}

std::vector<SVGElement*> SVGContainerElement::getElements(const Filter& filter) const
{
    std::vector<SVGElement*> found;
    std::vector<SVGElement*> pending;
    const auto visitChildrenNext = [&](const SVGContainerElement& container) {
        const std::vector<SVGElement*> elements = container.childElements();
        // Added in reverse, because the list is used as a stack from its back. With children A and
        // B, where A holds C, it holds B, A; A is taken and C pushed, which gives the order A, C,
        // B.
        pending.insert(pending.end(), elements.rbegin(), elements.rend());
    };
    visitChildrenNext(*this);
    while (!pending.empty()) {
        SVGElement* element = pending.back();
        pending.pop_back();
        if (!filter || filter(*element))
            found.push_back(element);
        // Done for a matching element as well, so matches inside a match are found too.
        if (const auto* container = runtime::fastCast<const SVGContainerElement>(element))
            visitChildrenNext(*container);
    }
    return found;
}

SVGElement* SVGContainerElement::getElementById(const QString& id) const
{
    // An empty id finds nothing, rather than the first element whose own id is empty.
    return id.isEmpty() ? nullptr : getElement([&](const SVGElement& element) { return element.id() == id; });
}

SVGElement* SVGContainerElement::getElementByShapeId(const QString& shapeId) const
{
    if (shapeId.isEmpty())
        return nullptr;
    return getElement([&](const SVGElement& element) {
        return element.getStyleProperty(StyleProperty::ShapeId).toString() == shapeId;
    });
}

void SVGContainerElement::addStylesheet(std::shared_ptr<SVGStylesheet> sheet, int index)
{
    if (!sheet)
        return;
    if (!m_stylesheets)
        m_stylesheets = std::make_shared<SVGStylesheetList>();
    // In a list of two, index 1 inserts between them, while -1, 2 and 5 all append. The signed
    // size keeps the comparison with a negative index correct.
    const bool inside = index >= 0 && index < std::ssize(*m_stylesheets);
    m_stylesheets->insert(inside ? m_stylesheets->begin() + index : m_stylesheets->end(), std::move(sheet));
}

void SVGContainerElement::mergeStyleSheets()
{
    if (!m_stylesheets || m_stylesheets->empty())
        return;
    // Merged in list order, from the second sheet on. The first sheet and the list are changed in
    // place, so copies that share them see the merged result.
    for (auto sheet = m_stylesheets->begin() + 1; sheet != m_stylesheets->end(); ++sheet)
        m_stylesheets->front()->merge(**sheet);
    m_stylesheets->resize(1);
}

const SVGStyleValue& SVGContainerElement::getElementProperty(const SVGElement& element, StyleProperty property) const
{
    if (!m_stylesheets)
        return SVGStyleValue::none();
    // Walks from the last sheet to the first and stops at the first value found, which makes a
    // later sheet win.
    for (auto sheet = m_stylesheets->rbegin(); sheet != m_stylesheets->rend(); ++sheet) {
        if (const SVGStyleValue& value = (*sheet)->getElementProperty(element, property))
            return value;
    }
    return SVGStyleValue::none();
}

const SVGStyleValue& SVGContainerElement::getSelectorProperty(const QString& selector, const QString& name) const
{
    const auto property = SVGStylePropertyDefinition::find(name);
    SVGStyleSelector wanted;
    // A property name that is unknown or a selector that does not parse gives the same answer as a
    // rule that does not exist.
    if (!m_stylesheets || !property || !wanted.parse(selector))
        return SVGStyleValue::none();
    for (auto sheet = m_stylesheets->rbegin(); sheet != m_stylesheets->rend(); ++sheet) {
        if (const SVGStyleValue& value = (*sheet)->getSelectorProperty(wanted, *property))
            return value;
    }
    return SVGStyleValue::none();
}

void SVGContainerElement::collectMatchingRules(const SVGElement& element,
                                               std::vector<const SVGStyleProperties*>& rules) const
{
    if (!m_stylesheets)
        return;
    // Both loops run backwards: if the first sheet has rules a and b, the second has c, and all
    // match, the order is c, b, a. The pointers lead into the sheets, so they must not be used
    // after the rules change.
    for (auto sheet = m_stylesheets->rbegin(); sheet != m_stylesheets->rend(); ++sheet) {
        for (auto rule = (*sheet)->rules().rbegin(); rule != (*sheet)->rules().rend(); ++rule) {
            if (rule->match(element))
                rules.push_back(&rule->declarations());
        }
    }
}

void SVGContainerElement::addGradient(std::shared_ptr<SVGGradient> gradient)
{
    if (!gradient || gradient->id().isEmpty())
        return;
    if (!m_gradients)
        m_gradients = std::make_shared<SVGGradientRegistry>();
    m_gradients->add(std::move(gradient));
}

SVGGradient* SVGContainerElement::getGradient(const QString& reference) const
{
    return m_gradients ? m_gradients->use(reference).get() : nullptr;
}

void SVGContainerElement::removeUnusedGradients()
{
    // Use is marked by getGradient(), so elements must have looked up their gradients before this
    // runs, or those they need are dropped too.
    if (m_gradients)
        m_gradients->removeUnused();
}

void SVGContainerElement::resolveGradientReferences()
{
    if (!m_gradients)
        return;
    for (const auto& gradient : m_gradients->all())
        gradient->resolveReferences(*m_gradients);
}

void SVGContainerElement::draw()
{
    // A new draw may follow a change of the container's own style, which its children inherit.
    if (m_shared)
        ownContent();
    const SVGStyleProperties::MatchScope matchOnce;
    do {
        SVGElement::draw();
        forEachChildElement([](SVGElement* child) { child->draw(); });
    } while (std::exchange(m_needsredraw, false));
}

runtime::Bounds SVGContainerElement::computeBox(const DisplayObject* space) const
{
    // Answered from the drawing's own box, mapped into the wanted space; a walk over the children
    // would make this container copy them just to be measured.
    if (m_shared) {
        const auto& box = m_shared->contentBox();
        return box ? runtime::Bounds(matrixTo(space).mapRect(*box)) : std::nullopt;
    }
    runtime::Bounds box;
    forEachChildElement([&](const SVGElement* child) { runtime::unite(box, child->computeBox(space)); });
    return box;
}

void SVGContainerElement::applyTransform(const QTransform& matrix, Bake bake)
{
    // The matrix goes to the children alone. If the drawing was shared, the walk has replaced it
    // by copies first, so other containers that show it do not move.
    forEachChildElement([&](SVGElement* child) { child->applyTransform(matrix, bake); });
}

void SVGContainerElement::simplify()
{
    forEachChildElement([](SVGElement* child) { child->simplify(); });
}

void SVGContainerElement::removeTransformList()
{
    SVGElement::removeTransformList();
    forEachChildElement([](SVGElement* child) { child->removeTransformList(); });
}

void SVGContainerElement::sizing(double width, double height)
{
    const SVGStyleProperties::MatchScope matchOnce;
    forEachChildElement([&](SVGElement* child) { child->sizing(width, height); });
}

void SVGContainerElement::restartSizing()
{
    forEachChildElement([](SVGElement* child) { child->restartSizing(); });
}

int SVGContainerElement::depth() const
{
    // Counts the container itself, so one without a parent element has depth 1.
    int levels = 0;
    for (const SVGElement* element = this; element; element = element->parentElement())
        ++levels;
    return levels;
}

void SVGContainerElement::buildFromSVG(const data::XmlElement& xml)
{
    constexpr std::size_t mostElements = 100'000;
    // Depth 256 is still read and 257 is refused, which bounds the recursion through readChild().
    // Elements are counted only at the root, whose descendants include all others; counting at
    // each level would go over the same nodes again.
    if (depth() > maxDepth || (svgroot() == this && xml.descendants().size() > mostElements))
        throw SVGError(SVGError::PARSING);
    readCommonAttributes(xml);
    for (const data::XmlNode& node : xml.nodes())
        readChild(node);
    // Waits until the whole tree is read, because a gradient may refer to one that stands later in
    // the document.
    if (svgroot() == this)
        resolveGradientReferences();
    postBuildProcessing(xml);
}

void SVGContainerElement::readChild(const data::XmlNode& node)
{
    const SVGFactory& factory = SVGFactory::getInstance();
    if (!node.isElement()) {
        // Text between elements becomes a tspan of its own, in its place among the siblings.
        if (const auto span = factory.createElement<SVGTextSpanElement>("tspan", this))
            span->buildFromText(node.text);
        return;
    }
    // Lower case and without a prefix, so "linearGradient" is looked up as "lineargradient". A tag
    // for which the factory makes nothing is skipped with all that it holds.
    const QString tag = node.element.localName().toLower();
    if (tag == u"style")
        readStylesheet(node.element);
    else if (const auto child = factory.createElement(tag, this))
        child->buildFromSVG(node.element);
}

void SVGContainerElement::readStylesheet(const data::XmlElement& xml)
{
    const QString text = xml.text();
    // A missing type counts as CSS; another type or a blank text is passed over.
    if (xml.findAttribute("type").value_or("text/css") != u"text/css" || text.trimmed().isEmpty())
        return;
    // The sheet goes to the root, so it applies to the whole tree wherever it stood. Appending in
    // reading order lets later sheets win.
    if (auto sheet = std::make_shared<SVGStylesheet>(); sheet->parse(text))
        svgroot()->addStylesheet(std::move(sheet));
}

data::XmlElement SVGContainerElement::writeSVG() const
{
    data::XmlElement xml = SVGElement::writeSVG();
    // Goes through content(), so writing a container with a shared drawing reads the drawing's
    // root and leaves the container sharing.
    for (const SVGElement* child : content().childElements())
        xml.appendChild(child->writeSVG());
    return xml;
}

void SVGContainerElement::copyFrom(const SVGElement& source)
{
    copyFrame(source);
    // The source must be a container, as the cast is unchecked. The copy gets clones of the
    // drawing's children, not the shared drawing itself.
    const SVGContainerElement& from = static_cast<const SVGContainerElement&>(source).content();
    // content() goes one level deep, so this holds only when the drawing's root shows a shared
    // drawing in its turn. childElements() then resolves that one.
    if (from.m_shared) {
        for (const SVGElement* child : from.childElements())
            child->clone(this);
        return;
    }
    // Only the children there now, without a list of them, and by index, because a copy that joins the source moves
    // its children. A container copied into itself has this copy among them, which is no part of what is copied:
    // copying it would copy it again without end.
    const std::size_t count = from.children().size();
    for (std::size_t index = 0; index < count && index < from.children().size(); ++index) {
        const auto* child = runtime::fastCast<const SVGElement>(from.children()[index].get());
        if (child && child != this)
            child->clone(this);
    }
}

void SVGContainerElement::copyFrame(const SVGElement& source)
{
    SVGElement::copyFrom(source);
    const auto& container = static_cast<const SVGContainerElement&>(source);
    // Copies the pointers, not the lists: a sheet added to either container later appears in both.
    // If the source has no list yet, each makes its own on first use.
    m_stylesheets = container.m_stylesheets;
    m_gradients = container.m_gradients;
}

} // namespace dravlo::svg
