/*
 * Passes events and questions about diagram elements on to the proxies that a mappings document
 * names. The constructor reads the document into entries, one for each sprite id and one for each
 * of the other tags. entryOf() picks an element's entry from its type, and proxyOf() and
 * spriteProxyOf() take the proxy from that entry. Without a proxy, notifications are dropped and
 * questions of permission are answered with yes. Proxy classes are registered by name for the
 * whole process, not for one model.
 */
#include "diagram/model/DiagramModel.h"

#include "diagram/Attributes.h"
#include "diagram/DiagramError.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/layers/DiagramPanel.h"
#include "diagram/model/ILinkProxy.h"
#include "diagram/model/ISpriteProxy.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramSprite.h"
#include "runtime/Cast.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace dravlo::diagram {

namespace {

QHash<QString, ProxyClass>& proxyClasses()
{
    // Made on the first call, so that classes can be registered even while other static objects
    // are still being set up.
    static QHash<QString, ProxyClass> classes;
    return classes;
}

} // namespace

DiagramModel::DiagramModel(const data::XmlElement& mappings)
{
    static const QStringList singleTags{"lanelink", "panellink", "viewlink", "panel", "lane"};

    if (attributes::tagOf(mappings) != "mappings")
        throw DiagramError(DiagramError::INVALID_MODELFILEFORMAT);

    for (const auto& child : mappings.children()) {
        const QString tag = attributes::tagOf(child);
        const QString id = child.attribute("id");
        // A sprite without an id falls through to the other branch and is refused there, as
        // "sprite" is not among the single tags. That branch also refuses unknown tags and the
        // second appearance of a single tag, such as two "lane" elements.
        if (tag == "sprite" && !id.isEmpty()) {
            // try_emplace() keeps an entry that exists, so the old one is erased first and the
            // last mapping for an id wins.
            m_spriteEntries.erase(id);
            m_spriteEntries.try_emplace(id, *this, child);
        } else if (!singleTags.contains(tag) || !m_entries.try_emplace(tag, *this, child).second) {
            throw DiagramError(DiagramError::INVALID_MODELFILEFORMAT);
        }
    }
    const auto entry = [this](const QString& tag) -> DiagramModelEntry* {
        const auto found = m_entries.find(tag);
        return found == m_entries.end() ? nullptr : &found->second;
    };
    // Looked up once all children are read. A null pointer means that the document has no such
    // tag, and entryOf() hands that null on.
    m_laneLinks = entry(DiagramLink::LANESCOPE + "link");
    m_panelLinks = entry(DiagramLink::PANELSCOPE + "link");
    m_viewLinks = entry(DiagramLink::VIEWSCOPE + "link");
    m_panels = entry("panel");
    m_lanes = entry("lane");
}

void DiagramModel::registerProxyClass(const QString& name, ProxyClass proxyclass)
{
    // Registering a name again replaces the class stored under it.
    proxyClasses()[name] = std::move(proxyclass);
}

ProxyClass DiagramModel::getProxyClass(const QString& name)
{
    // No name is a valid answer and gives an empty ProxyClass, whereas a name that nobody
    // registered is an error in the mappings.
    if (name.isEmpty())
        return {};
    if (!proxyClasses().contains(name))
        throw DiagramError(DiagramError::INVALID_MODELFILEFORMAT, QString("Unknown proxy class \"%1\".").arg(name));
    return proxyClasses().value(name);
}

std::optional<QSizeF> DiagramModel::getDefaultSize(const QString& spriteid) const
{
    const auto found = m_spriteEntries.find(spriteid);
    if (found == m_spriteEntries.end())
        return std::nullopt;
    const QSizeF size(found->second.defaultwidth(), found->second.defaultheight());
    // NaN in one dimension discards both, so a width of 80 with a NaN height gives no default size
    // instead of half of one.
    if (std::isnan(size.width()) || std::isnan(size.height()))
        return std::nullopt;
    return size;
}

ISpriteProxy* DiagramModel::getDiagramSpriteProxy(const QString& spriteid)
{
    const auto found = m_spriteEntries.find(spriteid);
    return found == m_spriteEntries.end() ? nullptr : found->second.spriteProxy();
}

DiagramModelEntry* DiagramModel::entryOf(IDiagramElement* element)
{
    // Sprites are told apart by their id, and one whose id is not mapped has no entry to fall back
    // on.
    if (const auto* sprite = runtime::fastCast<DiagramSprite>(element)) {
        const auto found = m_spriteEntries.find(sprite->spriteid());
        return found == m_spriteEntries.end() ? nullptr : &found->second;
    }
    if (const auto* link = runtime::fastCast<DiagramLink>(element)) {
        // Asked before the scope name, so a link for which this holds uses the lane entry whatever
        // scope() returns.
        if (link->lanescope())
            return m_laneLinks;
        const QString scope = link->scope();
        // No other scope has an entry of its own.
        return scope == DiagramLink::LANESCOPE    ? m_laneLinks
               : scope == DiagramLink::PANELSCOPE ? m_panelLinks
               : scope == DiagramLink::VIEWSCOPE  ? m_viewLinks
                                                  : nullptr;
    }
    if (runtime::fastCast<DiagramLane>(element))
        return m_lanes;
    if (runtime::fastCast<DiagramPanel>(element))
        return m_panels;
    return nullptr;
}

IObjectProxy* DiagramModel::proxyOf(IDiagramElement* element)
{
    DiagramModelEntry* const entry = entryOf(element);
    return entry ? entry->proxy() : nullptr;
}

ISpriteProxy* DiagramModel::spriteProxyOf(IDiagramElement* element)
{
    DiagramModelEntry* const entry = entryOf(element);
    return entry ? entry->spriteProxy() : nullptr;
}

QString DiagramModel::createDataObject(IDiagramElement* element)
{
    auto* proxy = proxyOf(element);
    QString id = proxy ? proxy->createDataObject(element) : QString();
    // An empty id means that there is no proxy or that it made no object; the element then keeps
    // the data object id it had.
    if (!id.isEmpty())
        element->setDataobjectid(id);
    return id;
}

void DiagramModel::removeDataObject(IDiagramElement* element)
{
    if (auto* proxy = proxyOf(element))
        proxy->removeDataObject(element);
}

void DiagramModel::removeDataObjects(const std::vector<IDiagramElement*>& elements)
{
    // A drawing has few proxies, and its elements come in runs of one kind, so the last share is mostly the one.
    std::vector<std::pair<IObjectProxy*, std::vector<IDiagramElement*>>> shares;
    // An index and not a pointer, because adding a share can move the others in memory.
    std::size_t last = 0;
    for (IDiagramElement* element : elements) {
        IObjectProxy* const proxy = proxyOf(element);
        if (!proxy)
            continue;
        // For elements whose proxies are P, P, Q, P, the second P reuses share 0, Q opens share 1,
        // and the last P is found again at share 0. P then gets three elements in one call and Q
        // gets one, each in their original order.
        if (last >= shares.size() || shares[last].first != proxy) {
            const auto found =
                std::find_if(shares.begin(), shares.end(), [&](const auto& share) { return share.first == proxy; });
            // When nothing is found, this is the old size of the list, which is just the index
            // that the new share gets below.
            last = static_cast<std::size_t>(found - shares.begin());
            if (found == shares.end())
                shares.emplace_back(proxy, std::vector<IDiagramElement*>());
        }
        shares[last].second.push_back(element);
    }
    // The proxies are called only after the grouping is complete, in the order of their first
    // appearance, so what they do cannot disturb the lookups above.
    for (const auto& [proxy, share] : shares)
        proxy->removeDataObjects(share);
}

void DiagramModel::dataObjectLoaded(IDiagramElement* element)
{
    if (auto* proxy = proxyOf(element))
        proxy->dataObjectLoaded(element);
}

bool DiagramModel::acceptPropertyModification(IDiagramElement* element, const QString& property,
                                              const PropertyValue& value, const QString& shapeid)
{
    auto* proxy = proxyOf(element);
    return !proxy || proxy->acceptPropertyModification(element, property, value, shapeid);
}

void DiagramModel::propertyModified(IDiagramElement* element, const QString& property, const PropertyValue& value,
                                    const QString& shapeid)
{
    if (auto* proxy = proxyOf(element))
        proxy->propertyModified(element, property, value, shapeid);
}

bool DiagramModel::acceptRemoveObject(IDiagramElement* element)
{
    auto* proxy = proxyOf(element);
    return !proxy || proxy->acceptRemoveObject(element);
}

void DiagramModel::scopeChanged(DiagramLink* link, const QString& oldScope)
{
    // The entry follows the scope that the link has at the time of this call, not `oldScope`,
    // which is only passed on.
    DiagramModelEntry* const entry = entryOf(link);
    if (ILinkProxy* proxy = entry ? entry->linkProxy() : nullptr)
        proxy->scopeChanged(link, oldScope);
}

void DiagramModel::laneChanged(IDiagramElement* element, DiagramLane* laneLeft)
{
    if (auto* proxy = spriteProxyOf(element))
        proxy->laneChanged(element, laneLeft);
}

void DiagramModel::columnChanged(IDiagramElement* element, DiagramColumn* columnLeft)
{
    if (auto* proxy = spriteProxyOf(element))
        proxy->columnChanged(element, columnLeft);
}

bool DiagramModel::allowLinkAction(IDiagramElement* element)
{
    auto* proxy = spriteProxyOf(element);
    return !proxy || proxy->allowLinkAction(element);
}

bool DiagramModel::acceptLinkSource(IDiagramElement* target, IDiagramElement* source)
{
    // The target's proxy judges the source here, and in acceptLinkTarget() the source's proxy
    // judges the target. A link that needs the consent of both ends takes both calls.
    auto* proxy = spriteProxyOf(target);
    return !proxy || proxy->acceptLinkSource(target, source);
}

bool DiagramModel::acceptLinkTarget(IDiagramElement* source, IDiagramElement* target)
{
    auto* proxy = spriteProxyOf(source);
    return !proxy || proxy->acceptLinkTarget(source, target);
}

bool DiagramModel::preAcceptLinkSource(const QString& targetSpriteid, const QString& sourceSpriteid,
                                       IDiagramElement* source)
{
    // The proxy is found by sprite id alone, since the call carries no element for the target.
    auto* proxy = getDiagramSpriteProxy(targetSpriteid);
    return !proxy || proxy->preAcceptLinkSource(targetSpriteid, sourceSpriteid, source);
}

bool DiagramModel::preAcceptLinkTarget(const QString& sourceSpriteid, const QString& targetSpriteid,
                                       IDiagramElement* source)
{
    // Here the source's sprite id selects the proxy, and the source element itself is only handed
    // through.
    auto* proxy = getDiagramSpriteProxy(sourceSpriteid);
    return !proxy || proxy->preAcceptLinkTarget(sourceSpriteid, targetSpriteid, source);
}

} // namespace dravlo::diagram
