/*
 * Replays stored changes on a symbol and writes them out again. read() applies each entry to the
 * asset and keeps a clone of it, while record() adds only a tag and an id. The values of an edited
 * symbol are taken from the asset when toXML() runs, so the entry list says what changed and the
 * asset says how it is now. apply() and takePresentValues() are mirror images and have to agree on
 * the attributes of each kind of entry.
 */
#include "diagram/view/ShapeModifications.h"

#include "diagram/Attributes.h"
#include "diagram/DiagramError.h"
#include "diagram/library/SVGAsset.h"
#include "diagram/library/SVGAssetLibrary.h"
#include "svg/shape/SVGPathElement.h"

#include <algorithm>
#include <tuple>

namespace dravlo::diagram {

namespace {

// The predicate passes only elements that a dynamic_cast finds to be paths, which is what makes
// the static_cast valid. An element that has the id but is no path is passed over.
svg::SVGPathElement* pathOf(const data::XmlElement& entry, const SVGAsset& asset)
{
    const QString id = entry.attribute("id");
    return static_cast<svg::SVGPathElement*>(asset.getElement([&](const svg::SVGElement& part) {
        return part.id() == id && dynamic_cast<const svg::SVGPathElement*>(&part);
    }));
}

// The tag is tested inside each condition, so an entry whose part is not found falls through the
// remaining branches and changes nothing.
void apply(const data::XmlElement& entry, SVGAsset& asset)
{
    const QString tag = attributes::tagOf(entry);
    if (auto* path = tag == "path" ? pathOf(entry, asset) : nullptr) {
        path->setCommands(svg::SVGPathElement::parseCommands(entry.attribute("commands")));
    } else if (auto* part = tag == "element" ? asset.getElementById(entry.attribute("id")) : nullptr) {
        part->setX(attributes::number(entry, "x"));
        part->setY(attributes::number(entry, "y"));
    } else if (tag == "viewport") {
        const double width = attributes::number(entry, "width");
        const double height = attributes::number(entry, "height");
        // The view box gets the size of the viewport, so that one user unit stays one viewport
        // unit and the parts are not scaled on top of their own entries.
        asset.viewport().setSize(width, height);
        asset.viewcontext().setSize(width, height);
        asset.viewbox().setWidth(width);
        asset.viewbox().setHeight(height);
    }
}

void takePresentValues(data::XmlElement& entry, const SVGAsset& asset)
{
    const QString tag = attributes::tagOf(entry);
    if (const auto* path = tag == "path" ? pathOf(entry, asset) : nullptr) {
        entry.setAttribute("commands", path->buildCommandsString());
    } else if (const auto* part = tag == "element" ? asset.getElementById(entry.attribute("id")) : nullptr) {
        entry.setAttribute("x", part->x());
        entry.setAttribute("y", part->y());
    } else if (tag == "viewport") {
        entry.setAttribute("width", asset.width());
        entry.setAttribute("height", asset.height());
    }
}

/// The parts that are no longer as the library has them. Resizing the sprite changes them all, and a reader, who takes
/// the symbol's size from the stored viewport, would leave those without an entry at their natural size.
std::vector<svg::SVGElement*> changedParts(const SVGAsset& asset)
{
    SVGAssetLibrary* const library = SVGAssetLibrary::getInstance();
    const auto original = library ? library->getSVGAsset(asset.id()) : nullptr;
    if (!original)
        return {};
    // Parts that are not paths get an empty command text on both sides, so they are compared by
    // position alone.
    const auto geometryOf = [](const svg::SVGElement& part) {
        const auto* path = dynamic_cast<const svg::SVGPathElement*>(&part);
        return std::tuple(part.x(), part.y(), path ? path->buildCommandsString() : QString());
    };
    return asset.getElements([&](const svg::SVGElement& part) {
        const bool storable = !part.id().isEmpty() && part.svgcontainer() == &asset;
        const svg::SVGElement* before = storable ? original->getElementById(part.id()) : nullptr;
        return before && geometryOf(*before) != geometryOf(part);
    });
}

} // namespace

void ShapeModifications::read(const data::XmlElement& xml, SVGAsset& asset)
{
    try {
        for (const auto& entry : xml.children()) {
            // An entry without an id is neither applied nor kept, so toXML() does not write it
            // again.
            if (entry.attribute("id").isEmpty())
                continue;
            apply(entry, asset);
            // Kept even when apply() found no part for it.
            m_entries.push_back(entry.clone());
        }
        asset.draw();
    } catch (const svg::SVGError&) {
        throw DiagramError(DiagramError::INVALID_FILEFORMAT);
    }
}

void ShapeModifications::record(const svg::SVGElement& part)
{
    record(dynamic_cast<const svg::SVGPathElement*>(&part) ? "path" : "element", part.id());
}

void ShapeModifications::recordViewport()
{
    // The viewport needs an id of its own, because entries without one are dropped by both read()
    // and record().
    record("viewport", "viewport");
}

void ShapeModifications::record(const QString& tag, const QString& id)
{
    // Set even when no entry is added: a second change to a known part still makes the values that
    // were read out of date.
    m_edited = true;
    const bool known = std::any_of(m_entries.begin(), m_entries.end(), [&](const data::XmlElement& entry) {
        return attributes::tagOf(entry) == tag && entry.attribute("id") == id;
    });
    if (!known && !id.isEmpty())
        m_entries.emplace_back(tag).setAttribute("id", id);
}

data::XmlElement ShapeModifications::toXML(const SVGAsset& asset) const
{
    if (m_entries.empty())
        return {};
    // Parts found by comparison are added to a copy only. They are worked out anew at each call
    // and never enter m_entries.
    ShapeModifications all = *this;
    if (m_edited) {
        for (const svg::SVGElement* part : changedParts(asset))
            all.record(*part);
    }

    data::XmlElement xml("svgmodifs");
    for (const auto& entry : all.m_entries) {
        data::XmlElement copy = xml.appendChild(entry.clone());
        if (m_edited)
            takePresentValues(copy, asset);
    }
    return xml;
}

} // namespace dravlo::diagram
