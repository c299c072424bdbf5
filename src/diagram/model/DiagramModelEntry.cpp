/*
 * Resolves an entry's proxy class when the entry is built but makes the proxy itself on first
 * demand, caching its link and sprite casts so that the typed accessors need only trigger `proxy`
 * and return a pointer.
 */
#include "diagram/model/DiagramModelEntry.h"

#include "data/Numbers.h"
#include "diagram/Attributes.h"
#include "diagram/DiagramError.h"
#include "diagram/model/DiagramModel.h"
#include "diagram/model/ILinkProxy.h"
#include "diagram/model/ISpriteProxy.h"

namespace dravlo::diagram {

DiagramModelEntry::DiagramModelEntry(const DiagramModel& model, const data::XmlElement& xml)
    : m_model(model), m_proxyclass(DiagramModel::getProxyClass(xml.attribute("proxyclass")))
{
    if (!xml)
        throw DiagramError(DiagramError::INVALID_MODELFILEFORMAT);
}

IObjectProxy* DiagramModelEntry::proxy()
{
    // The view is read from the model now, not in the constructor, so `setView` must come before
    // the first request for a proxy. An empty `m_proxyclass` skips the block and all three
    // pointers stay null.
    if (!m_proxy && m_proxyclass) {
        m_proxy = m_proxyclass(m_model.view());
        m_linkProxy = dynamic_cast<ILinkProxy*>(m_proxy.get());
        m_spriteProxy = dynamic_cast<ISpriteProxy*>(m_proxy.get());
    }
    return m_proxy.get();
}

ILinkProxy* DiagramModelEntry::linkProxy()
{
    proxy();
    return m_linkProxy;
}

ISpriteProxy* DiagramModelEntry::spriteProxy()
{
    proxy();
    return m_spriteProxy;
}

DiagramSpriteModelEntry::DiagramSpriteModelEntry(const DiagramModel& model, const data::XmlElement& xml)
    : DiagramModelEntry(model, xml), m_spriteid(xml.attribute("id")),
      m_defaultwidth(attributes::number(xml, "width", data::notANumber)),
      m_defaultheight(attributes::number(xml, "height", data::notANumber))
{
}

} // namespace dravlo::diagram
