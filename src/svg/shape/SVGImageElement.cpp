/*
 * Loads a picture from a URL and shows it as a child node, with a drawn square until then. An
 * element holds either a running load or a picture node, or neither after a failure. When the load
 * ends, onLoadEnded swaps the one for the other, settles the size and tells the root.
 */
#include "svg/shape/SVGImageElement.h"

#include "runtime/net/Picture.h"
#include "runtime/net/PictureNode.h"
#include "svg/SVGNamespaces.h"
#include "svg/SVGUtils.h"

#include <utility>

namespace dravlo::svg {
namespace {

constexpr double placeholderSize = 16;
constexpr runtime::Rgb placeholderColor = 0xFFFFFF;

} // namespace

/// Sends COMPLETE when it has ended, with or without a picture.
class SVGImageElement::Load final : public runtime::EventDispatcher {
public:
    explicit Load(const QString& url)
        : m_request(runtime::loadPicture(url, [this](const runtime::Picture& picture) { end(picture); }))
    {
    }

    const runtime::Picture& picture() const { return m_picture; }

private:
    void end(const runtime::Picture& picture)
    {
        // A listener may let go of the last reference to this load during the dispatch.
        const auto self = pin();
        m_picture = picture;
        dispatchEvent(runtime::Event(runtime::Event::COMPLETE));
    }

    // Declared before the request, so it exists before the request starts and outlives it.
    runtime::Picture m_picture;
    runtime::Request m_request;
};

std::shared_ptr<SVGElement> SVGImageElement::createEmpty(DisplayObject* parent) const
{
    return runtime::make<SVGImageElement>(parent);
}

void SVGImageElement::copyFrom(const SVGElement& source)
{
    SVGSVGElement::copyFrom(source);
    const auto& original = static_cast<const SVGImageElement&>(source);
    m_url = original.m_url;
    // A copy made during loading joins the same load with a listener of its own; a later one gets
    // its own node for the same picture.
    if (original.m_load) {
        await(original.m_load);
    } else if (original.m_image) {
        m_image = addChild(runtime::make<runtime::PictureNode>(original.m_image->picture()));
        m_image->setSize(original.m_image->size());
    }
}

void SVGImageElement::setUrl(const QString& url)
{
    m_url = url;
    // m_image is cleared first, so that nothing called during the removal finds the old node.
    if (m_image)
        std::exchange(m_image, nullptr)->removeFromParent();
    await(std::make_shared<Load>(url));
}

void SVGImageElement::await(std::shared_ptr<Load> load)
{
    // Without this, the end of the earlier load would still reach this element. Copies that share
    // that load keep their listeners.
    if (m_load)
        m_load->removeEventListeners(this);
    m_load = std::move(load);
    m_load->addEventListener(runtime::Event::COMPLETE, this, &SVGImageElement::onLoadEnded);
}

void SVGImageElement::onLoadEnded()
{
    // The picture is copied out, as the load may be destroyed once this statement ends.
    const runtime::Picture picture = std::exchange(m_load, nullptr)->picture();
    if (picture.isNull())
        return;
    const auto self = pin();
    m_image = addChild(runtime::make<runtime::PictureNode>(picture));
    // Comes after m_image is set, because setSize stretches only a node that exists. An unsized
    // element with a 200 by 100 picture becomes 200 by 100.
    if (width() == 0 && height() == 0)
        setSize(picture.image.width(), picture.image.height());
    else
        setSize(width(), height());
    if (SVGContainerElement* root = svgroot())
        root->imageLoadedHandler(*this);
}

void SVGImageElement::setSize(double width, double height)
{
    SVGSVGElement::setSize(width, height);
    if (m_image)
        m_image->setSize({width, height});
}

void SVGImageElement::paint()
{
    graphics().clear();
    if (m_image)
        return;
    graphics().beginFill(placeholderColor);
    graphics().drawRect(0, 0, placeholderSize, placeholderSize);
    graphics().endFill();
}

void SVGImageElement::buildFromSVG(const data::XmlElement& xml)
{
    // Checked before anything is read into the element, so a missing URL leaves it as it was.
    const QString url = SVGUtils::decodeUri(xml.attribute(XLINK, "href"));
    if (url.isEmpty())
        throw SVGError(SVGError::PARSING);
    SVGSVGElement::buildFromSVG(xml);
    // Comes last, so that the element's own size is known when the load ends.
    setUrl(url);
}

data::XmlElement SVGImageElement::writeSVG() const
{
    if (m_url.isEmpty())
        throw SVGError(SVGError::INVALID_ATTRIBUTE_VALUE);
    data::XmlElement xml = SVGSVGElement::writeSVG();
    xml.setAttribute(XLINK, "href", SVGUtils::encodeUri(m_url));
    // Matches setSize, which stretches width and height independently.
    xml.setAttribute("preserveAspectRatio", "none");
    return xml;
}

} // namespace dravlo::svg
