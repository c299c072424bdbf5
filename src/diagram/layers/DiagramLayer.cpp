/*
 * Walks, searches, clears, reads and writes the objects of a layer. Searches share one recursive
 * routine that stops at the first accepted object, while walks whose action may change the
 * children run over a copy of the child list. Adding or removing a child updates two records, the
 * holders of each data-object id and the list of nested layers, and the lookup by data-object id
 * relies on both. Reading empties the layer and then fills it child by child; resolving references
 * and announcing loaded elements are separate passes.
 */
#include "diagram/layers/DiagramLayer.h"

#include "diagram/NestingGuard.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"
#include "runtime/Cast.h"

namespace dravlo::diagram {

namespace {

/// Calls `action` for each child that is a `T`. It may change the children; those that have left are passed over.
template <class T, class Action>
void forEachChild(const runtime::DisplayObject& parent, Action action)
{
    const auto pinned = parent.pin();
    // The list is copied because the action may alter the original, which would upset a loop over
    // it. The copy also keeps each child alive until the walk is over.
    for (const auto& child : runtime::DisplayObject::Children(parent.children())) {
        if (auto* typed = runtime::fastCast<T>(child.get()); typed && child->parent() == &parent)
            action(*typed);
    }
}

} // namespace

DiagramLane* DiagramLayer::lane() const
{
    return runtime::fastCast<DiagramLane>(parent());
}

// ---- Walks ----

void DiagramLayer::applyToObjects(const ObjectAction& action, const ObjectFilter& filter)
{
    if (!action)
        return;
    const auto pinned = pin();
    // With a filter, the layer's own matches wait here until its children have been judged, so
    // acting on one of them cannot change the filter's answer for another.
    std::vector<std::shared_ptr<DiagramObject>> matches;
    forEachChild<DisplayObject>(*this, [&](DisplayObject& child) {
        if (auto* object = runtime::fastCast<DiagramObject>(&child)) {
            if (!filter)
                action(object);
            else if (filter(object))
                matches.push_back(runtime::share(object));
        } else if (auto* nested = m_nestedLayers.empty() ? nullptr : runtime::fastCast<DiagramLayer>(&child)) {
            nested->applyToObjects(action, filter);
        }
    });
    for (const auto& object : matches) {
        if (object->parent() == this)
            action(object.get());
    }
}

// Nested layers are entered only from this layer's own child list, not from another container such
// as a group. The visitor must leave the children alone, as their count is read once. With three
// children and topFirst, steps 0, 1, 2 look at indices 2, 1, 0.
DiagramObject* DiagramLayer::search(const DisplayObject& container, const ObjectFilter& visit, bool topFirst) const
{
    const int count = container.numChildren();
    for (int step = 0; step < count; ++step) {
        DisplayObject* child = container.getChildAt(topFirst ? count - 1 - step : step);
        if (auto* object = runtime::fastCast<DiagramObject>(child)) {
            if (!visit || visit(object))
                return object;
        } else if (const auto* nested = runtime::fastCast<DiagramLayer>(child); nested && &container == this) {
            if (DiagramObject* found = nested->search(*nested, visit, topFirst))
                return found;
        }
    }
    return nullptr;
}

int DiagramLayer::countObjects(const ObjectFilter& filter) const
{
    return static_cast<int>(retrieveObjects(this, filter, false).size());
}

DiagramObject* DiagramLayer::retrieveObject(const DisplayObject* container, const ObjectFilter& filter,
                                            bool topFirst) const
{
    return search(container ? *container : *this, filter, topFirst);
}

Objects DiagramLayer::retrieveObjects(const DisplayObject* container, const ObjectFilter& filter, bool topFirst) const
{
    Objects matches;
    // Answering false for matches too keeps the search from stopping, so it runs through the whole
    // container and the list fills in search order.
    const auto collect = [&](DiagramObject* object) {
        if (!filter || filter(object))
            matches.push_back(object);
        return false;
    };
    retrieveObject(container, collect, topFirst);
    return matches;
}

// Tests one object after another, as only data-object ids are indexed. The search runs from the
// top, so the topmost of several equal ids wins.
DiagramObject* DiagramLayer::getElementById(const QString& id) const
{
    return retrieveObject(this, [&](DiagramObject* object) { return object->did() == id; });
}

Objects DiagramLayer::getSelectedObjects() const
{
    return retrieveObjects(this, &DiagramObject::selected);
}

// Collects first and removes afterwards. Objects in nested layers are included, but the nested
// layers themselves are not collected. Without a view nothing is removed.
void DiagramLayer::clear()
{
    const auto owner = runtime::share(view());
    if (!owner)
        return;
    std::vector<std::shared_ptr<DiagramObject>> objects;
    applyToObjects([&objects](DiagramObject* object) { objects.push_back(runtime::share(object)); });
    removeObjects(*owner, objects);
}

void DiagramLayer::removeObjects(DiagramView& view, const std::vector<std::shared_ptr<DiagramObject>>& bottomFirst)
{
    const auto pinned = view.pin();
    const auto hangsOn = [](const DiagramObject& object) {
        return runtime::fastCast<const DiagramLink>(&object) || runtime::fastCast<const DiagramAnnotation>(&object);
    };
    // Told apart once: a whole drawing is tens of thousands of objects, and each test takes two casts.
    std::vector<DiagramObject*> hangers;
    std::vector<DiagramObject*> others;
    hangers.reserve(bottomFirst.size());
    others.reserve(bottomFirst.size());
    // Reading the list backwards puts both groups in top-down order: sprites and links given as
    // s1, l1, s2, l2 are removed as l2, l1, s2, s1. Plain pointers suffice because the caller's
    // list shares ownership of the objects.
    for (auto object = bottomFirst.rbegin(); object != bottomFirst.rend(); ++object)
        (hangsOn(**object) ? hangers : others).push_back(object->get());
    for (const auto* group : {&hangers, &others}) {
        for (DiagramObject* object : *group) {
            if (object->parent())
                view.removeObject(object);
        }
    }
}

void DiagramLayer::updateGlobalLinksPlacement()
{
    // Anchors have no targets yet while a document is read.
    if (view() && !view()->loading())
        applyToObjects(&DiagramObject::updateGlobalLinksPlacement);
}

// ---- The index of data-object ids ----

DiagramObject* DiagramLayer::getElementByDataObjectId(const QString& id) const
{
    DiagramObject* found = ownObjectWithKey(id);
    const DisplayObject* foundAt = found;
    // Layers are mostly nested in the order they stand in, so the newest, which stands on top, is asked first: once
    // a layer has the object, those below it need not be asked.
    for (auto nested = m_nestedLayers.rbegin(); nested != m_nestedLayers.rend(); ++nested) {
        // A layer with neither keys nor nested layers has no answer to give, so it is skipped
        // before any child index is looked up.
        if ((*nested)->m_keys.isEmpty() && (*nested)->m_nestedLayers.empty())
            continue;
        // A layer below the current find cannot hold anything higher. With a find at index 5, a
        // layer at 3 is passed over and one at 7 is asked. A find inside that layer then counts as
        // standing at 7, since indices compare only among direct children.
        if (found && getChildIndex(*nested) < getChildIndex(foundAt))
            continue;
        if (DiagramObject* inner = (*nested)->getElementByDataObjectId(id)) {
            found = inner;
            foundAt = *nested;
        }
    }
    return found;
}

DiagramObject* DiagramLayer::ownObjectWithKey(const QString& id) const
{
    const auto holders = m_keys.find(id);
    if (holders == m_keys.end())
        return nullptr;
    // Once an id has been shared, the holder is unknown and the children are searched from the
    // top. The parent test rejects objects of nested layers, which that search visits as well.
    if (holders->only)
        return holders->only;
    return retrieveObject(
        this, [&](DiagramObject* object) { return object->parent() == this && object->dataobjectid() == id; });
}

// The old id must be the one the object was filed under, or its former entry goes on counting it.
// The new id is read from the object, so it must be set already.
void DiagramLayer::dataobjectidChanged(DiagramObject* object, const QString& oldId)
{
    removeKey(oldId);
    addKey(object);
}

void DiagramLayer::addKey(DiagramObject* object)
{
    // Objects without a key stay out of the index, so removing an empty id finds no entry and does
    // nothing.
    if (object->dataobjectid().isEmpty())
        return;
    KeyHolders& holders = m_keys[object->dataobjectid()];
    // Adding A and then B under one id takes the count to 1 and 2, and the remembered holder from
    // A to null. Removing either leaves a count of 1 with the holder still null, as the entry
    // cannot tell which one remained. Only when the count reaches 0 is the entry erased, and the
    // next object starts afresh.
    holders.only = ++holders.count == 1 ? object : nullptr;
}

void DiagramLayer::removeKey(const QString& id)
{
    if (const auto holders = m_keys.find(id); holders != m_keys.end() && --holders->count == 0)
        m_keys.erase(holders);
}

void DiagramLayer::childAdded(DisplayObject& child)
{
    if (auto* object = runtime::fastCast<DiagramObject>(&child)) {
        addKey(object);
        object->setLayer(this);
    } else if (const auto* nested = runtime::fastCast<DiagramLayer>(&child)) {
        m_nestedLayers.push_back(nested);
    }
}

// The object must still carry the id it was last filed under, as that is the entry whose count
// goes down.
void DiagramLayer::childRemoved(DisplayObject& child)
{
    if (const auto* object = runtime::fastCast<DiagramObject>(&child))
        removeKey(object->dataobjectid());
    else
        std::erase(m_nestedLayers, &child);
}

// ---- The document ----

bool DiagramLayer::accepts(const IDiagramElement& element) const
{
    // A lane is itself a layer by type, so without the last test it would pass as a nested layer.
    return runtime::fastCast<const DiagramObject>(&element)
           || (runtime::fastCast<const DiagramLayer>(&element) && !runtime::fastCast<const DiagramLane>(&element));
}

void DiagramLayer::fromXML(const data::XmlElement& xml)
{
    const NestingGuard nesting;
    readIdentity(xml);
    view()->registerReference(this);
    clear();
    const bool drops = view()->dropsWhatIsRead();
    // Reading or dropping a child changes only what is below the layer's element, so its nodes stay where they are.
    for (const data::XmlNode& node : xml.nodesInPlace()) {
        if (!node.isElement() || !node.element)
            continue;
        data::XmlElement childXml = node.element;
        const auto child = createChildFor(childXml);
        // An element for which no child is created is skipped, whereas a child that does not
        // belong here ends the reading with an exception. Nothing here takes back the children
        // added before it.
        if (!child)
            continue;
        if (!accepts(*child))
            throw DiagramError(DiagramError::INVALID_FILEFORMAT);
        // The child is read before it is added, so childAdded files it under the id it has after
        // reading.
        child->fromXML(childXml);
        addChild(runtime::fastPointerCast<DisplayObject>(child));
        // A nested layer has let go of its objects already.
        if (drops)
            childXml.clear();
    }
}

data::XmlElement DiagramLayer::toXML() const
{
    data::XmlElement xml = writeIdentity();
    writeChildren(xml);
    return xml;
}

void DiagramLayer::writeChildren(data::XmlElement& xml) const
{
    forEachChild<IDiagramElement>(*this, [&](IDiagramElement& child) { xml.appendChild(child.toXML()); });
}

void DiagramLayer::syncReferences()
{
    // The links wait for the rest. Telling them apart is the dearest part of a walk over a large layer, so it is done
    // once, unless resolving the rest has changed the children.
    const auto pinned = pin();
    // The copy keeps the children alive while references are resolved, and shows afterwards
    // whether the list has changed.
    const Children before(children());
    std::vector<DiagramLink*> links;
    for (const auto& child : before) {
        if (child->parent() != this)
            continue;
        if (auto* link = runtime::fastCast<DiagramLink>(child.get()))
            links.push_back(link);
        else if (auto* element = runtime::fastCast<IDiagramElement>(child.get()))
            element->syncReferences();
    }
    // After a change the collected links may lack new ones, so a fresh walk finds those present
    // now.
    if (children() != before) {
        forEachChild<DiagramLink>(*this, [](DiagramLink& link) { link.syncReferences(); });
        return;
    }
    for (DiagramLink* link : links) {
        if (link->parent() == this)
            link->syncReferences();
    }
}

void DiagramLayer::notifyElementsLoaded()
{
    forEachChild<IDiagramElement>(*this, [this](IDiagramElement& child) {
        // A nested layer announces its content before it is announced itself. The check for nested
        // layers spares the cast in layers that have none.
        if (!m_nestedLayers.empty()) {
            if (auto* nested = runtime::fastCast<DiagramLayer>(&child))
                nested->notifyElementsLoaded();
        }
        view()->notifyElementLoaded(&child);
    });
}

void DiagramLayer::libraryStylesChanged(const SVGAssetLibraryEvent& event)
{
    forEachChild<IDiagramElement>(*this, [&](IDiagramElement& child) { child.libraryStylesChanged(event); });
}

void DiagramLayer::appendToSVGDocument(svg::SVGSVGElement* root)
{
    // What the drawing does not show, such as the sprites of a collapsed column, stays out of the picture too.
    forEachChild<DisplayObject>(*this, [&](DisplayObject& child) {
        // Visibility is tested on each direct child, so a hidden nested layer drops out with
        // everything in it.
        if (auto* exportable = dynamic_cast<ISVGExportable*>(&child); exportable && child.visible())
            exportable->appendToSVGDocument(root);
    });
}

void DiagramLayer::measure()
{
    // The size is that of the view's document, whatever the children cover. Without a view the
    // measured size is left as it was.
    if (view())
        setMeasuredSize(view()->docwidth(), view()->docheight());
}

} // namespace dravlo::diagram
