#pragma once

#include "data/Xml.h"
#include "runtime/display/Sprite.h"
#include "svg/SVGError.h"
#include "svg/SVGViewContext.h"
#include "svg/style/SVGStyleProperties.h"
#include "svg/values/SVGTransformList.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace dravlo::svg {

class SVGContainerElement;
class SVGStyleSimpleSelector;
class SVGSVGElement;

/// Whether a matrix is put into an element's geometry for good, or by a resize that a later one undoes. Baking moves
/// the gradients that the document shares; resizing gives the element a placement of its own.
enum class Bake { No, Yes };

/// A node of an SVG document, and at the same time the node of the display tree that shows it.
///
/// An element is made with its parent, which it joins at once and from which it inherits styles for the rest of its
/// life: `runtime::make<SVGRectElement>(parent)`, or by tag through SVGFactory. It is filled by buildFromSVG() or by
/// its setters, and shows something once it has been drawn. Setters draw at once; reading and cloning do not.
class SVGElement : public runtime::Sprite {
public:
    explicit SVGElement(DisplayObject* parent = nullptr) : m_drawn(false), m_firstParent(parent) {}
    ~SVGElement() override;

    /// In lower case.
    virtual QStringView getTagName() const = 0;

    /// Null when the element has none. Inline, like styleclasses(): matching the style sheets reads both of each
    /// element and of each one above it.
    const QString& id() const { return m_names ? m_names->id : noNames().id; }
    void setId(const QString& id);

    // ---- Tree ----

    /// The outermost container, which holds the style sheets and gradients. Null for a leaf outside any container.
    SVGContainerElement* svgroot() const;
    void setSvgroot(SVGContainerElement* root);
    /// The nearest svg element around this one.
    SVGSVGElement* svgcontainer() const;
    void setSvgcontainer(SVGSVGElement* container);
    /// Takes the root of `parent`, and `container`, which is the svg container that `parent` gives its children.
    void placeUnder(const SVGElement& parent, SVGSVGElement* container);
    /// Null when the parent is no element.
    SVGElement* parentElement() const { return parent() ? m_parentElement : nullptr; }
    /// The `spriteid` of this element or of the nearest one above it; null if none has one.
    QString getParentSpriteID() const;

    /// The parent if it matches; with `anyDepth` the nearest ancestor that does.
    const SVGElement* getAscendant(const SVGStyleSimpleSelector& selector, bool anyDepth) const;
    /// The element just before this one, if it matches.
    const SVGElement* getPreviousSibling(const SVGStyleSimpleSelector& selector) const;

    // ---- Style ----

    const QStringList& styleclasses() const { return m_names ? m_names->styleclasses : noNames().styleclasses; }
    bool hasStyleClass(const QString& name) const { return styleclasses().contains(name); }
    void addStyleClass(const QString& name);
    void removeStyleClass(const QString& name);

    /// The properties that this kind of element accepts.
    virtual StylePropertySet stylepropertynames() const = 0;
    SVGStyleProperties& style() { return *m_style; }
    const SVGStyleProperties& style() const { return *m_style; }
    const SVGStyleValue& getStyleProperty(const QString& name) const { return m_style->getProperty(name); }
    const SVGStyleValue& getStyleProperty(StyleProperty property) const { return m_style->getProperty(property); }
    /// Throws INVALID_STYLEPROPERTYNAME or INVALID_STYLEPROPERTYVALUE.
    void setStyleProperty(const QString& name, const QString& text);

    // ---- Geometry ----

    /// Where the element is. Shapes and texts that have an x and a y of their own answer and set those.
    virtual double x() const { return DisplayObject::x(); }
    virtual double y() const { return DisplayObject::y(); }

    /// Null when the element has none.
    const SVGTransformList* transformlist() const { return m_transformlist.get(); }
    void setTransformlist(const std::optional<SVGTransformList>& list);
    /// Drops the transform lists of the element and of all beneath it.
    virtual void removeTransformList();
    /// The transform lists from this element up to and including its svg container, as one matrix.
    QTransform getCTM() const;

    /// Maps the geometry itself; a plain container hands the matrix to its children. Draws nothing.
    virtual void applyTransform(const QTransform& matrix, Bake bake = Bake::No) = 0;
    void deepTransform(const QTransform& matrix) { applyTransform(matrix, Bake::Yes); }
    /// Bakes getCTM() into the geometry. A basic shape may leave the tree and put a path in its place.
    virtual void simplify() = 0;
    /// Lays the element out for a new size of its svg container; see SVGSizer.
    virtual void sizing(double width, double height) = 0;
    /// Has later resizes start from the geometry as it is now. For after the geometry was edited.
    virtual void restartSizing() = 0;

    /// The drawing's box without strokes in the coordinates of `space`; for an svg element its viewport.
    virtual QRectF getRect(const DisplayObject* space) const;
    /// What the element adds to the content size of its svg container; none if it draws nothing.
    virtual runtime::Bounds computeBox(const DisplayObject* space) const = 0;

    // ---- Drawing ----

    /// Brings the drawing and the bounds of the element, and of all beneath it, up to date.
    virtual void draw();
    bool drawn() const { return m_drawn; }

    SVGViewContext& viewcontext() { return m_viewcontext; }
    const SVGViewContext& viewcontext() const { return m_viewcontext; }
    /// Turns the context taken from the parent into the one that the children take.
    virtual void updateViewContext();
    std::uint32_t getCurrentPixelFontSize() const;

    // ---- Reading, writing, copying ----

    /// Throws PARSING for a node of another tag, and whatever a value's parser throws.
    virtual void buildFromSVG(const data::XmlElement& xml);
    virtual data::XmlElement writeSVG() const;
    /// A copy of the element and of all beneath it, as the last child of `parent`. The caller draws it.
    std::shared_ptr<SVGElement> clone(DisplayObject* parent) const;

protected:
    void init() override;
    void parentChanged() override;

    /// Called when the element has joined its first parent, before its style table is made.
    virtual void joinedParent() {}
    /// An empty element of the same class, for clone(). Every class that is made supplies it.
    virtual std::shared_ptr<SVGElement> createEmpty(DisplayObject* parent) const = 0;
    /// Fills a new element from `source`, which is of the same class.
    virtual void copyFrom(const SVGElement& source);

    virtual void beforePaint();
    virtual void paint() {}
    virtual void afterPaint() { updateViewContext(); }

    bool checkTagName(const data::XmlElement& xml) const;
    /// Checks the tag and reads id, classes and style.
    void readCommonAttributes(const data::XmlElement& xml);
    void applyTransformList(const data::XmlElement& xml);

    /// A length in pixels, against this element's view context.
    double px(const SVGLength& length) const { return length.toPx(m_viewcontext); }
    /// Stores a length in pixels and draws.
    void setLength(SVGLength& length, double pixels);
    /// Maps the point (x, y), which is in pixels from then on.
    void mapPoint(const QTransform& matrix, SVGLength& x, SVGLength& y) const;

private:
    /// An element's id and classes, which the parts of a caption or of a symbol's instance mostly lack. Copies share
    /// them until one of them changes its own.
    struct Names {
        QString id;
        QStringList styleclasses;
    };

    static const Names& noNames()
    {
        static const Names none;
        return none;
    }

    void showTransformList();
    /// The element's own names, to change.
    Names& names();

    /// First, so that it takes what the node leaves unused.
    bool m_drawn : 1;
    std::shared_ptr<Names> m_names;
    std::shared_ptr<SVGStyleProperties> m_style;
    /// Shared between copies, so it is replaced and never changed.
    std::shared_ptr<const SVGTransformList> m_transformlist;
    SVGViewContext m_viewcontext;
    runtime::Weak<SVGContainerElement> m_svgroot;
    runtime::Weak<SVGSVGElement> m_svgcontainer;
    union {
        /// Only from the constructor to init(), before the element has any parent.
        DisplayObject* m_firstParent;
        /// The parent as an element, noted at each change of parent, and read only while there is one. A parent that
        /// ends leaves no parent behind, so this needs no watch of its own.
        SVGElement* m_parentElement;
    };
};

} // namespace dravlo::svg
