#pragma once

#include "svg/SVGContainerElement.h"
#include "svg/SVGSizer.h"
#include "svg/SVGViewbox.h"
#include "svg/SVGViewport.h"

namespace dravlo::svg {

/// The `svg` element: the root of a document and the frame of every symbol instance.
///
/// It stands at its x and y, scales its viewBox to its viewport on each axis, and clips its content two pixels outside
/// the viewport (through `clipRect`, at every draw). setSize() does not stretch the picture: each part is laid out
/// anew by its locks. An element whose viewBox keeps its aspect ratio is the exception: its content is not laid out
/// but fitted anew, evenly, into the new viewport, so that a glyph keeps its shape and grows and shrinks with its
/// place.
class SVGSVGElement : public SVGContainerElement {
public:
    using SVGContainerElement::SVGContainerElement;

    QStringView getTagName() const override { return u"svg"; }

    /// These move the element and store the value as its attribute; they do not draw.
    void setX(double x) override;
    void setY(double y) override;
    /// Stores the display position as the x and y attributes.
    void updatePosition();

    /// The viewport's size in pixels.
    double width() const override { return m_viewport.width(); }
    double height() const override { return m_viewport.height(); }
    /// The size of what is shown.
    double originalwidth() const { return DisplayObject::width(); }
    double originalheight() const { return DisplayObject::height(); }

    /// Lays the content out for the new size and draws. An element that shows a shared drawing shows the drawing of
    /// the new size instead, while there is one.
    virtual void setSize(double width, double height);

    /// Becomes a copy of `drawing`'s root that shows its children in place of its own, and draws itself.
    void showDrawing(std::shared_ptr<const SVGSharedDrawing> drawing);

    SVGViewport& viewport() { return m_viewport; }
    const SVGViewport& viewport() const { return m_viewport; }
    SVGViewbox& viewbox() { return m_viewbox; }
    const SVGViewbox& viewbox() const { return m_viewbox; }
    const SVGSizer& sizer() const { return m_sizer; }
    /// Applies viewport and viewBox to position, scale and clip.
    void updateView();

    /// Bakes every transform beneath the element into geometry, drops the transform lists and draws.
    void optimize();

    /// With neither a viewport nor a viewBox, the element then takes the size of its content.
    void draw() override;
    void updateViewContext() override;
    QRectF getRect(const DisplayObject* space) const override;
    runtime::Bounds computeBox(const DisplayObject* space) const override;
    /// Moves and sizes the element's own rectangle; its content stays as it is.
    void applyTransform(const QTransform& matrix, Bake bake = Bake::No) override;
    void simplify() override;
    void sizing(double width, double height) override;
    void restartSizing() override;
    data::XmlElement writeSVG() const override;

protected:
    std::shared_ptr<SVGElement> createEmpty(DisplayObject* parent) const override;
    void copyFrame(const SVGElement& source) override;
    void beforePaint() override;
    void postBuildProcessing(const data::XmlElement& xml) override;
    SVGSVGElement* svgcontainerOfChildren() override { return this; }

    void initViewport(const data::XmlElement& xml);

private:
    /// Where the viewport lies in the parent. The display position differs from it by the viewBox's corner and, for
    /// a viewBox that keeps its aspect ratio, by its alignment.
    QRectF viewportRect() const;
    bool hasNoSize() const;
    /// Whether a resize fits the content into the viewport through the viewBox, instead of laying it out.
    bool fitsItsContent() const;
    void takeContentSize();
    /// Takes the size of another svg element, without laying anything out.
    void copySize(const SVGSVGElement& source);
    /// Changes viewport and viewBox together, so that the scale stays.
    void resizeView(double width, double height);
    void writeDocumentHead(data::XmlElement& xml) const;

    SVGLength m_x{SVGLength::TYPE_X};
    SVGLength m_y{SVGLength::TYPE_Y};
    SVGViewport m_viewport{viewcontext()};
    SVGViewbox m_viewbox;
    SVGSizer m_sizer;
};

} // namespace dravlo::svg
