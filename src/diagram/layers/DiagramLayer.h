#pragma once

#include "components/UIComponent.h"
#include "diagram/layers/ObjectQuery.h"
#include "diagram/layers/StructureElement.h"

#include <QHash>

namespace dravlo::diagram {

class DiagramLane;

/// Holds the objects of one part of a drawing in drawing order, searches them, and reads and writes them.
///
/// An object that is added with `addChild` learns that this is its layer. Searches go down into nested layers but not
/// into groups, and pass over children that are neither objects nor layers, such as editing UIs.
class DiagramLayer : public components::UIComponent, public StructureElement {
public:
    explicit DiagramLayer(DiagramView* view) : StructureElement(view) {}

    /// The parent, when that is a lane. The layers of panels and of the panels container have none.
    DiagramLane* lane() const;

    /// Bottom first. `action` may remove or add objects; one that has left the layer before its turn is passed over,
    /// and one that it adds is not visited, so that the walk ends whatever `action` does.
    void applyToObjects(const ObjectAction& action, const ObjectFilter& filter = {});
    int countObjects(const ObjectFilter& filter = {}) const;
    /// The first match in `container`, which is this layer when null and otherwise usually a group.
    DiagramObject* retrieveObject(const DisplayObject* container = nullptr, const ObjectFilter& filter = {},
                                  bool topFirst = true) const;
    Objects retrieveObjects(const DisplayObject* container = nullptr, const ObjectFilter& filter = {},
                            bool topFirst = true) const;

    DiagramObject* getElementById(const QString& id) const;
    /// The topmost object with that key, from an index; null for the empty key.
    DiagramObject* getElementByDataObjectId(const QString& id) const;
    /// Keeps that index right. An object calls it on its parent after its data-object id has changed.
    void dataobjectidChanged(DiagramObject* object, const QString& oldId);
    template <class T>
    std::vector<T*> getElementsByClass() const
    {
        return objectsOfType<T>(retrieveObjects());
    }
    virtual Objects getSelectedObjects() const;

    /// Removes every object through the view, so those whose removal the model refuses stay.
    void clear();
    /// Removes objects through `view`, given in the order of a walk, bottom first; one that has left its layer by its
    /// turn is passed over. Links and annotations go first, then the rest, each from the top down: a layer gives up
    /// its top child at no cost, where one from further down moves all above it, and a symbol takes its links and
    /// annotation along from wherever they lie.
    static void removeObjects(DiagramView& view, const std::vector<std::shared_ptr<DiagramObject>>& bottomFirst);
    /// Has every object re-place the ends of its links that leave the lane.
    void updateGlobalLinksPlacement();
    /// Announces every object and nested layer to the view as loaded.
    void notifyElementsLoaded();

    QString getTagName() const override { return QStringLiteral("layer"); }
    void fromXML(const data::XmlElement& xml) override;
    data::XmlElement toXML() const override;
    void syncReferences() override;
    void libraryStylesChanged(const SVGAssetLibraryEvent& event) override;
    void appendToSVGDocument(svg::SVGSVGElement* root) override;

protected:
    /// Whether the element may stand directly in this layer.
    virtual bool accepts(const IDiagramElement& element) const;
    /// Appends the elements of the objects and nested layers.
    void writeChildren(data::XmlElement& xml) const;

    void measure() override;
    void childAdded(DisplayObject& child) override;
    void childRemoved(DisplayObject& child) override;

private:
    /// The direct children that have one data-object id: how many, and the one itself when it is known to be alone.
    struct KeyHolders {
        int count = 0;
        DiagramObject* only = nullptr;
    };

    /// Calls `visit` for each object until it answers true, and answers that object.
    DiagramObject* search(const DisplayObject& container, const ObjectFilter& visit, bool topFirst) const;
    /// The topmost direct child with that key.
    DiagramObject* ownObjectWithKey(const QString& id) const;
    void addKey(DiagramObject* object);
    void removeKey(const QString& id);

    QHash<QString, KeyHolders> m_keys;
    std::vector<const DiagramLayer*> m_nestedLayers;
};

/// Holds links. The pointer passes through its empty area.
class LinksLayer final : public DiagramLayer {
public:
    explicit LinksLayer(DiagramView* view) : DiagramLayer(view) { setMouseEnabled(false); }
    QString getTagName() const override { return QStringLiteral("links"); }
};

/// Holds sprites and groups.
class SpritesLayer final : public DiagramLayer {
public:
    using DiagramLayer::DiagramLayer;
    QString getTagName() const override { return QStringLiteral("sprites"); }
};

class AnnotationsLayer final : public DiagramLayer {
public:
    using DiagramLayer::DiagramLayer;
    QString getTagName() const override { return QStringLiteral("annotations"); }
};

/// Holds what editing shows for a while: knobs, rubber bands, the group that carries a drag. It is never stored.
class UILayer final : public DiagramLayer {
public:
    using DiagramLayer::DiagramLayer;
    QString getTagName() const override { return {}; }
    bool checkTagName(const data::XmlElement& /*xml*/) const override { return false; }
    data::XmlElement toXML() const override { return {}; }
};

} // namespace dravlo::diagram
