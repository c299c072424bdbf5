#pragma once

#include "runtime/Cast.h"
#include "svg/SVGElement.h"

#include <functional>
#include <memory>
#include <vector>

namespace dravlo::svg {

class SVGGradient;
class SVGGradientRegistry;
class SVGSharedDrawing;
class SVGStylesheet;

using SVGStylesheetList = std::vector<std::shared_ptr<SVGStylesheet>>;

/// An element that holds other elements: it reads, draws, transforms, copies and searches them.
///
/// The outermost container of a tree is its root, and holds the style sheets and gradients that all elements of the
/// tree use. A copy shares the very same list and registry with its source.
///
/// A container may show a shared drawing in place of children of its own, as the instances of a symbol do. It then
/// paints, measures and hits like the children would, and takes a copy of them for itself as soon as anything asks
/// for them by their elements, draws it anew or changes it.
class SVGContainerElement : public SVGElement {
public:
    using Filter = std::function<bool(const SVGElement&)>;

    /// A document that nests containers deeper than this is refused with PARSING.
    static constexpr int maxDepth = 256;
    /// A shared drawing whose sides, in the container's units, are no longer than this is painted through a bitmap
    /// that equal containers share.
    static constexpr double largestStampedSide = 256;

    using SVGElement::SVGElement;
    ~SVGContainerElement() override;

    StylePropertySet stylepropertynames() const override { return StylePropertySet::all(); }

    // ---- Shared content ----

    /// Shows the children of `drawing`'s root in place of the container's own, which it must not have.
    void shareContent(std::shared_ptr<const SVGSharedDrawing> drawing);
    /// Null when the container shows children of its own.
    const std::shared_ptr<const SVGSharedDrawing>& sharedContent() const { return m_shared; }
    /// Whose children the container shows: the shared drawing's root, or itself. For questions that change nothing.
    const SVGContainerElement& content() const;

    // ---- Queries: depth first in document order, never answering the container itself ----

    /// The children that are elements. A container that shows a shared drawing takes a copy of it first.
    std::vector<SVGElement*> childElements() const;
    /// Without a filter, every element matches.
    SVGElement* getElement(const Filter& filter = {}) const;
    std::vector<SVGElement*> getElements(const Filter& filter = {}) const;
    SVGElement* getElementById(const QString& id) const;
    SVGElement* getElementByShapeId(const QString& shapeId) const;

    template <class T>
    T* getElementByClass() const
    {
        return static_cast<T*>(getElement(isA<T>));
    }
    template <class T>
    std::vector<T*> getElementsByClass() const
    {
        std::vector<T*> found;
        for (SVGElement* element : getElements(isA<T>))
            found.push_back(static_cast<T*>(element));
        return found;
    }

    // ---- Style sheets; a later one wins ----

    /// Null until a sheet is added.
    const std::shared_ptr<SVGStylesheetList>& stylesheets() const { return m_stylesheets; }
    void setStylesheets(std::shared_ptr<SVGStylesheetList> list) { m_stylesheets = std::move(list); }
    /// Inserts before `index`; one outside the list appends.
    void addStylesheet(std::shared_ptr<SVGStylesheet> sheet, int index = -1);
    /// Moves the rules of all sheets into the first, and drops the others.
    void mergeStyleSheets();

    const SVGStyleValue& getElementProperty(const SVGElement& element, StyleProperty property) const;
    /// The value in the rule with exactly the selector given, such as ".lanescope-link".
    const SVGStyleValue& getSelectorProperty(const QString& selector, const QString& name) const;
    /// Appends the declarations of every rule that matches the element, strongest first.
    void collectMatchingRules(const SVGElement& element, std::vector<const SVGStyleProperties*>& rules) const;

    // ---- Gradients ----

    /// Null until a gradient is added.
    const std::shared_ptr<SVGGradientRegistry>& gradients() const { return m_gradients; }
    void setGradients(std::shared_ptr<SVGGradientRegistry> registry) { m_gradients = std::move(registry); }
    /// Replaces a gradient of the same id; one without an id is ignored.
    void addGradient(std::shared_ptr<SVGGradient> gradient);
    /// By "id" or "#id". Marks the gradient as used.
    SVGGradient* getGradient(const QString& reference) const;
    void removeUnusedGradients();

    // ---- Drawing and geometry ----

    void draw() override;
    /// When set, the next draw() makes one more pass.
    bool needsredraw() const { return m_needsredraw; }
    void setNeedsredraw(bool needed) { m_needsredraw = needed; }

    runtime::Bounds computeBox(const DisplayObject* space) const override;
    void applyTransform(const QTransform& matrix, Bake bake = Bake::No) override;
    void simplify() override;
    void removeTransformList() override;
    void sizing(double width, double height) override;
    void restartSizing() override;

    void buildFromSVG(const data::XmlElement& xml) override;
    data::XmlElement writeSVG() const override;

    /// Called on the root when the picture of an image element has arrived.
    virtual void imageLoadedHandler(SVGElement& /*element*/) {}

protected:
    void joinedParent() override;
    void childAdded(DisplayObject& child) override;
    void copyFrom(const SVGElement& source) override;
    /// Copies what `source` holds besides its children.
    virtual void copyFrame(const SVGElement& source);
    /// Draws the container itself, not its children. For one that shows a shared drawing, which is drawn already.
    void drawFrame() { SVGElement::draw(); }

    runtime::Bounds contentBounds() const override;
    runtime::Bounds contentRect() const override;
    void paintContent(QPainter& painter) const override;
    /// Only a shared drawing is painted as content; without one the content is the box of what the container lays out.
    bool paintsContent() const override { return m_shared != nullptr; }
    bool hitTestContent(QPointF point) const override;
    std::size_t contentFingerprint() const override;

    /// Reads what a container reads after its children.
    virtual void postBuildProcessing(const data::XmlElement& xml) { applyTransformList(xml); }
    /// The svg container of this container's children.
    virtual SVGSVGElement* svgcontainerOfChildren() { return svgcontainer(); }
    void resolveGradientReferences();

private:
    template <class T>
    static bool isA(const SVGElement& element)
    {
        return runtime::fastCast<const T>(&element) != nullptr;
    }

    /// Puts a copy of the shared drawing's children in their place.
    void ownContent();
    /// Calls `visit` for each child that is an element, as childElements() lists them, without making the list.
    /// Children added meanwhile are visited too. A `visit` that returns a Boolean stops the walk with true.
    template <class Visit>
    void forEachChildElement(Visit&& visit) const;
    int depth() const;
    void readChild(const data::XmlNode& node);
    void readStylesheet(const data::XmlElement& xml);

    std::shared_ptr<SVGStylesheetList> m_stylesheets;
    std::shared_ptr<SVGGradientRegistry> m_gradients;
    std::shared_ptr<const SVGSharedDrawing> m_shared;
    bool m_needsredraw = false;
};

} // namespace dravlo::svg
