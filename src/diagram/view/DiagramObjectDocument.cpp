// The attributes and anchors that every object element of the diagram document has.

#include "diagram/view/DiagramObject.h"

#include "diagram/Attributes.h"
#include "diagram/DiagramError.h"
#include "diagram/DiagramFactory.h"
#include "diagram/layers/DiagramLayer.h"
#include "diagram/view/AnchorPoint.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramView.h"
#include "runtime/Cast.h"
#include "runtime/Trace.h"

#include <QHash>

#include <algorithm>

namespace dravlo::diagram {

namespace {

/// Moves and removals are handed down a chain of anchors by recursion. Real drawings stay below ten.
constexpr int maximumAnchorDepth = 64;

template <class Element>
Element* resolve(const DiagramView* view, const data::XmlText& id)
{
    auto* element = view ? runtime::fastCast<Element>(view->getReference(id.view())) : nullptr;
    if (!element)
        throw DiagramError(DiagramError::INVALID_FILEFORMAT);
    return element;
}

/// A `master` attribute need not agree with the anchor's target, so it can close a loop of its own.
void refuseEndlessMasters(const DiagramObject& object, const DiagramObject* master)
{
    for (int depth = 0; master; master = master->masterobject(), ++depth) {
        if (master == &object || depth >= maximumAnchorDepth)
            throw DiagramError(DiagramError::INVALID_FILEFORMAT);
    }
}

} // namespace

void DiagramObject::fromXML(const data::XmlElement& xml)
{
    if (!checkTagName(xml))
        throw DiagramError(DiagramError::PARSING);

    // Every object reads these, and most of them are absent: they are found in one walk over its attributes.
    enum Name {
        Master,
        Layer,
        Annotation,
        Id,
        DataId,
        Selected,
        Grouped,
        Selectable,
        ResizeEnabled,
        Bounds,
        BoundIndex
    };
    static const data::XmlAttributeNames names{QStringLiteral("master"),
                                               QStringLiteral("layer"),
                                               QStringLiteral("annotation"),
                                               QStringLiteral("id"),
                                               QStringLiteral("dataid"),
                                               QStringLiteral("selected"),
                                               QStringLiteral("grouped"),
                                               QStringLiteral("selectable"),
                                               QStringLiteral("resizeenabled"),
                                               QStringLiteral("compositebounds"),
                                               QStringLiteral("compositionboundindex")};
    const data::XmlFoundAttributes found = xml.findAttributes(names);

    m_pendingIds.emplace(PendingIds{found.text(Master), found.text(Layer), found.text(Annotation)});
    const auto id = found.value(Id);
    m_did = id.value_or(QString());
    m_hasDid = id.has_value();
    // Most objects stand for the data of the same name, and then share the one text.
    const auto dataId = found.view(DataId);
    const bool sharesId = dataId && id && attributes::sameText(*dataId, *id);
    setDataobjectid(sharesId ? *id : found.value(DataId).value_or(QString()));
    if (m_view)
        m_view->registerReference(this);

    m_selected = attributes::flag(found.view(Selected), false);
    m_grouped = attributes::flag(found.view(Grouped), false);
    m_selectable = attributes::flag(found.view(Selectable), true);
    m_resizeenabled = attributes::flag(found.view(ResizeEnabled), true);
    if (auto bounds = DiagramFactory::parseIndexArray(found.value(Bounds).value_or(QString()));
        m_extras || !bounds.empty())
        extras().compositeBounds = std::move(bounds);
    setCompositionBoundIndex(DiagramFactory::parseIndex(found.value(BoundIndex).value_or(QString())));

    readAnchors(xml);
}

void DiagramObject::readAnchors(const data::XmlElement& xml)
{
    // An object mostly holds a handful of anchors, among which a search is quicker than a table that each object
    // would make for itself; one with very many gets the table.
    constexpr size_t fewAnchors = 16;
    const size_t first = m_anchors.size();
    QHash<QString, size_t> placeOfId;
    const auto placeOf = [&](const QString& did) {
        if (m_anchors.size() - first <= fewAnchors) {
            const auto found = std::find_if(m_anchors.begin() + static_cast<std::ptrdiff_t>(first), m_anchors.end(),
                                            [&](const auto& known) { return known->didText() == did; });
            return static_cast<size_t>(found - m_anchors.begin());
        }
        if (placeOfId.isEmpty()) {
            for (size_t place = first; place < m_anchors.size(); ++place)
                placeOfId.insert(m_anchors[place]->didText(), place);
        }
        return placeOfId.value(did, m_anchors.size());
    };
    // Nearly all the children of an object are its anchors: the room for them is made once. Reading an anchor leaves
    // the object's element as it is, so its nodes are walked where they stand.
    const std::span<const data::XmlNode> nodes = xml.nodesInPlace();
    const auto elements = std::count_if(nodes.begin(), nodes.end(), [](const auto& node) { return node.isElement(); });
    m_anchors.reserve(m_anchors.size() + static_cast<size_t>(elements));
    for (const data::XmlNode& node : nodes) {
        const data::XmlElement& child = node.element;
        // A text node has a null element, whose tag is empty.
        if (!attributes::hasTag(child, u"anchor"))
            continue;
        const auto anchor = DiagramFactory::getInstance().createAnchor(this);
        if (!anchor)
            throw DiagramError(DiagramError::INVALID_FILEFORMAT);
        try {
            anchor->readElement(child);
        } catch (const DiagramError& error) {
            runtime::trace("fromXML", "anchor Error" + error.message());
        }
        // Of two anchors with one id, only the later can be referred to.
        const QString& did = anchor->didText();
        const size_t place = placeOf(did);
        if (!placeOfId.isEmpty())
            placeOfId.insert(did, place);
        if (place == m_anchors.size())
            m_anchors.push_back(anchor);
        else
            m_anchors[place] = anchor;
    }
}

void DiagramObject::syncReferences()
{
    if (m_pendingIds)
        resolvePendingIds();
    for (const auto& anchor : m_anchors)
        anchor->syncReferences();

    if (m_selected) {
        activateUI(true);
        invalidateDisplayList();
    }
    // The view fits each column once, when everything has been read.
    if (m_view && m_view->multicolumn())
        updateColumnScope(false);
    m_pendingIds.reset();
}

void DiagramObject::resolvePendingIds()
{
    const PendingIds ids = std::exchange(*m_pendingIds, {});
    if (ids.master) {
        auto* anchor = resolve<AnchorPoint>(view(), *ids.master);
        // An anchor that holds another element would move this one with that one, and lose it when that one goes.
        if (!anchor->attaches(*this))
            throw DiagramError(DiagramError::INVALID_FILEFORMAT);
        refuseEndlessMasters(*this, anchor->master());
        m_master = runtime::share(anchor);
    }
    if (ids.annotation)
        m_annotation = resolve<DiagramAnnotation>(view(), *ids.annotation);
    if (ids.layer)
        setLayer(resolve<DiagramLayer>(view(), *ids.layer));
}

void DiagramObject::deepenBelow(const DiagramObject& master)
{
    // Depths only grow and are bounded, so all the anchors of a document cost linear time. A loop grows past the bound.
    if (m_anchorDepth > master.m_anchorDepth)
        return;
    if (master.m_anchorDepth >= maximumAnchorDepth)
        throw DiagramError(DiagramError::INVALID_FILEFORMAT);
    m_anchorDepth = master.m_anchorDepth + 1;
    for (const auto& anchor : m_anchors) {
        if (auto* target = anchor->target())
            target->deepenBelow(*this);
    }
}

data::XmlElement DiagramObject::toXML() const
{
    data::XmlElement xml(getTagName());
    xml.setAttribute("id", did());
    if (!m_dataobjectid.isNull())
        xml.setAttribute("dataid", m_dataobjectid);
    if (m_selected && m_view && m_view->saveselection())
        xml.setAttribute("selected", "true");
    if (m_grouped)
        xml.setAttribute("grouped", "true");
    if (!m_selectable)
        xml.setAttribute("selectable", "false");
    if (m_master)
        xml.setAttribute("master", m_master->did());
    if (m_layer && (m_grouped || parent() != m_layer.get()))
        xml.setAttribute("layer", m_layer->did());
    if (m_annotation)
        xml.setAttribute("annotation", m_annotation->did());
    if (!m_resizeenabled)
        xml.setAttribute("resizeenabled", "false");
    if (const std::vector<int>& taken = compositeBounds(); !taken.empty()) {
        QStringList indexes;
        for (const int index : taken)
            indexes << QString::number(index);
        xml.setAttribute("compositebounds", indexes.join(u','));
    }
    if (compositionBoundIndex() != -1)
        xml.setAttribute("compositionboundindex", compositionBoundIndex());

    for (const auto& anchor : m_anchors)
        xml.appendChild(anchor->toXML());
    return xml;
}

} // namespace dravlo::diagram
