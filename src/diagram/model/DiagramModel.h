#pragma once

#include "data/Xml.h"
#include "diagram/PropertyValue.h"
#include "diagram/model/DiagramModelEntry.h"

#include <QSizeF>

#include <map>
#include <optional>
#include <unordered_map>

namespace dravlo::diagram {

class DiagramColumn;
class DiagramLane;
class DiagramLink;
class ISpriteProxy;

/// The bridge between the elements of one view and the application's data objects.
///
/// A mappings document names the proxy class of each symbol, each link scope, the panels and the lanes:
///
///     <mappings>
///       <sprite id="router" proxyclass="org.example.NodeProxy" width="64" height="64"/>
///       <lanelink proxyclass="org.example.LinkProxy"/>   <!-- likewise panellink, viewlink, panel, lane -->
///     </mappings>
///
/// The view asks and tells the model, which forwards to the element's proxy. Without a proxy every question is
/// answered yes and every notice dropped.
class DiagramModel final {
public:
    /// Throws INVALID_MODELFILEFORMAT for a malformed document or a proxy class that was never registered.
    explicit DiagramModel(const data::XmlElement& mappings);
    DiagramModel(const DiagramModel&) = delete;
    DiagramModel& operator=(const DiagramModel&) = delete;

    /// Makes a class known, process-wide, under the dotted name that mappings documents use.
    static void registerProxyClass(const QString& name, ProxyClass proxyclass);
    /// As above, for a class whose constructor takes the view.
    template <class Proxy>
    static void registerProxyClass(const QString& name)
    {
        registerProxyClass(name, [](DiagramView* view) { return std::make_unique<Proxy>(view); });
    }
    /// Empty for the empty name. Throws INVALID_MODELFILEFORMAT, naming the class, for an unknown one.
    static ProxyClass getProxyClass(const QString& name);

    /// The view that owns this model.
    DiagramView* view() const { return m_view; }
    void setView(DiagramView* view) { m_view = view; }

    std::optional<QSizeF> getDefaultSize(const QString& spriteid) const;
    ISpriteProxy* getDiagramSpriteProxy(const QString& spriteid);

    /// Also stores a non-empty answer as the element's data-object id.
    QString createDataObject(IDiagramElement* element);
    void removeDataObject(IDiagramElement* element);
    /// Tells each proxy in one call of all its elements that have gone, in their order.
    void removeDataObjects(const std::vector<IDiagramElement*>& elements);
    void dataObjectLoaded(IDiagramElement* element);
    bool acceptPropertyModification(IDiagramElement* element, const QString& property, const PropertyValue& value,
                                    const QString& shapeid);
    void propertyModified(IDiagramElement* element, const QString& property, const PropertyValue& value,
                          const QString& shapeid);
    bool acceptRemoveObject(IDiagramElement* element);
    void scopeChanged(DiagramLink* link, const QString& oldScope);
    void laneChanged(IDiagramElement* element, DiagramLane* laneLeft);
    void columnChanged(IDiagramElement* element, DiagramColumn* columnLeft);

    bool allowLinkAction(IDiagramElement* element);
    bool acceptLinkSource(IDiagramElement* target, IDiagramElement* source);
    bool acceptLinkTarget(IDiagramElement* source, IDiagramElement* target);
    bool preAcceptLinkSource(const QString& targetSpriteid, const QString& sourceSpriteid, IDiagramElement* source);
    bool preAcceptLinkTarget(const QString& sourceSpriteid, const QString& targetSpriteid, IDiagramElement* source);

private:
    /// The entry that serves the element, or null.
    DiagramModelEntry* entryOf(IDiagramElement* element);
    IObjectProxy* proxyOf(IDiagramElement* element);
    ISpriteProxy* spriteProxyOf(IDiagramElement* element);

    /// Symbol ids are short, and a mappings document holds a few dozen: a plain hash finds them sooner than the seeded
    /// one, which costs more than the look-up itself. It is not `noexcept`, so that the table keeps each entry's hash
    /// and need not work it out again for every entry that it passes on its way.
    struct SymbolHash {
        std::size_t operator()(const QString& spriteid) const
        {
            std::size_t hash = 14695981039346656037U;
            for (const QChar unit : spriteid)
                hash = (hash ^ unit.unicode()) * 1099511628211U;
            return hash;
        }
    };

    DiagramView* m_view = nullptr;
    std::unordered_map<QString, DiagramSpriteModelEntry, SymbolHash> m_spriteEntries;
    /// The entries of which there is at most one, by their tag.
    std::map<QString, DiagramModelEntry> m_entries;
    /// The same entries, or null, found once: every element of a drawing that is read asks for its proxy.
    DiagramModelEntry* m_laneLinks = nullptr;
    DiagramModelEntry* m_panelLinks = nullptr;
    DiagramModelEntry* m_viewLinks = nullptr;
    DiagramModelEntry* m_panels = nullptr;
    DiagramModelEntry* m_lanes = nullptr;
};

} // namespace dravlo::diagram
