/*
 * Shows a picture through one child node, which also holds the current picture. The node is made
 * in init(), so that must run before a picture is read or set. Each display list update stretches
 * the node to the element's size.
 */
#include "viewer/elements/PictureElement.h"

#include "runtime/net/PictureNode.h"
#include "viewer/loading/PictureSources.h"
#include "viewer/status/ResultShaping.h"

namespace yorvex {

void PictureElement::init()
{
    UIComponent::init();
    setName("image");
    m_node = addChild(runtime::make<runtime::PictureNode>());
}

const runtime::Picture& PictureElement::picture() const
{
    return m_node->picture();
}

void PictureElement::setPicture(const runtime::Picture& picture)
{
    // Equal cache keys mean the same image data, so the node is left undisturbed.
    if (picture.image.cacheKey() == m_node->picture().image.cacheKey())
        return;
    m_node->setPicture(picture);
    invalidateDisplayList();
}

void PictureElement::showContainerLevel(const data::Value& record)
{
    const QString name = record["oid"].toString();
    const data::Value result = record["dataresult"];
    if (!result || !name.startsWith("container", Qt::CaseInsensitive))
        return;

    // Acknowledged adds 1 and downtime adds 2, so an object in both states gets level 3.
    const int level = (isAcknowledged(result) ? 1 : 0) + (isInDowntime(result) ? 2 : 0);
    if (const runtime::Picture picture = containerPicture(name, level); !picture.isNull())
        setPicture(picture);
}

void PictureElement::updateDisplayList(double width, double height)
{
    m_node->setSize({width, height});
}

} // namespace yorvex
