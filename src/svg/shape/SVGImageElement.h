#pragma once

#include "svg/SVGSVGElement.h"

namespace runtime {
class PictureNode;
}

namespace dravlo::svg {

/// The `image` element: an svg element filled by a raster picture from a URL. A small white square stands in while
/// the picture is on its way, and when it cannot be had. Without a size of its own the element takes the picture's.
/// The root container is told when the picture has arrived.
class SVGImageElement final : public SVGSVGElement {
public:
    using SVGSVGElement::SVGSVGElement;

    QStringView getTagName() const override { return u"image"; }

    const QString& url() const { return m_url; }
    /// Takes the old picture away and starts to load the new one.
    void setUrl(const QString& url);
    bool loading() const { return m_load != nullptr; }
    /// Null while there is no picture.
    runtime::PictureNode* image() const { return m_image.get(); }

    /// Stretches the picture to the size.
    void setSize(double width, double height) override;
    /// Throws PARSING without an `xlink:href`.
    void buildFromSVG(const data::XmlElement& xml) override;
    /// Throws INVALID_ATTRIBUTE_VALUE without a URL.
    data::XmlElement writeSVG() const override;

protected:
    std::shared_ptr<SVGElement> createEmpty(DisplayObject* parent) const override;
    void copyFrom(const SVGElement& source) override;
    void paint() override;

private:
    class Load;

    void await(std::shared_ptr<Load> load);
    void onLoadEnded();

    QString m_url;
    /// Shared with the copies made while it lasts.
    std::shared_ptr<Load> m_load;
    std::shared_ptr<runtime::PictureNode> m_image;
};

} // namespace dravlo::svg
