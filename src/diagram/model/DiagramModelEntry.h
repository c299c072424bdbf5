#pragma once

#include "data/Xml.h"
#include "diagram/model/IObjectProxy.h"

#include <functional>
#include <memory>

namespace dravlo::diagram {

class DiagramModel;
class DiagramView;
class ILinkProxy;
class ISpriteProxy;

/// Makes a proxy for the view it is to serve.
using ProxyClass = std::function<std::unique_ptr<IObjectProxy>(DiagramView*)>;

/// One line of the mappings document: a proxy class, and the one proxy of it that serves all the entry's elements.
class DiagramModelEntry {
public:
    /// Throws INVALID_MODELFILEFORMAT for a null element or an unknown proxy class.
    DiagramModelEntry(const DiagramModel& model, const data::XmlElement& xml);

    const ProxyClass& proxyclass() const { return m_proxyclass; }
    /// Made on first use; null for an entry without a class.
    IObjectProxy* proxy();
    /// The same proxy if it is one of links, or of sprites; else null.
    ILinkProxy* linkProxy();
    ISpriteProxy* spriteProxy();

private:
    const DiagramModel& m_model;
    ProxyClass m_proxyclass;
    std::unique_ptr<IObjectProxy> m_proxy;
    // Cast once when the proxy is made, as a link's proxy is asked for every link of a drawing that is read.
    ILinkProxy* m_linkProxy = nullptr;
    ISpriteProxy* m_spriteProxy = nullptr;
};

/// The entry of one link scope.
using DiagramLinkModelEntry = DiagramModelEntry;

/// The entry of one symbol, which may also give the size of its new sprites.
class DiagramSpriteModelEntry final : public DiagramModelEntry {
public:
    DiagramSpriteModelEntry(const DiagramModel& model, const data::XmlElement& xml);

    const QString& spriteid() const { return m_spriteid; }
    /// NaN when not given.
    double defaultwidth() const { return m_defaultwidth; }
    double defaultheight() const { return m_defaultheight; }

private:
    QString m_spriteid;
    double m_defaultwidth;
    double m_defaultheight;
};

} // namespace dravlo::diagram
