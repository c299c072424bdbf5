/*
 * Both setPicture() and a finished load pass through show(), which hands the picture to a child
 * node and requests a new measurement and layout. updateDisplayList() then scales and centres that
 * node.
 */
#include "components/controls/Image.h"

#include "runtime/net/PictureNode.h"

namespace components {

void Image::init()
{
    m_node = addChild(runtime::make<runtime::PictureNode>());
}

const runtime::Picture& Image::picture() const
{
    return m_node->picture();
}

void Image::setPicture(runtime::Picture picture)
{
    // Otherwise a late answer could replace the picture set here.
    m_request.cancel();
    show(std::move(picture));
}

void Image::load(const QString& address)
{
    m_request = runtime::loadPicture(address, [this](const runtime::Picture& picture) {
        // Shown before the event goes out, so listeners find the new picture in place. A failed
        // load passes a null picture.
        show(picture);
        dispatchEvent(runtime::Event(picture.isNull() ? LOAD_FAILED : runtime::Event::COMPLETE));
    });
}

void Image::show(runtime::Picture picture)
{
    m_node->setPicture(std::move(picture));
    invalidateSize();
    invalidateDisplayList();
}

void Image::setMaintainAspectRatio(bool maintain)
{
    m_maintainAspectRatio = maintain;
    invalidateDisplayList();
}

void Image::measure()
{
    setMeasuredSize(m_node->naturalSize().width(), m_node->naturalSize().height());
}

void Image::updateDisplayList(double width, double height)
{
    // Keeping proportions, a 200 by 100 picture in a 100 by 100 box becomes 100 by 50, placed at y
    // = 25.
    const QSizeF size = m_node->naturalSize().scaled(
        width, height, m_maintainAspectRatio ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
    m_node->setSize(size);
    m_node->setPosition({(width - size.width()) / 2, (height - size.height()) / 2});
}

} // namespace components
