/*
 * Copies properties records onto display elements and reads them back. Both ways go through a
 * DressedElement made once per call, with the "style" key sent to the style functions and other
 * keys to the plain ones. setAllComponentProperties() first works out the record from stored
 * values and defaults. getComponentProperties() walks the defaults, so it reports only the keys
 * they list, apart from a pie's shadow.
 */
#include "viewer/properties/ComponentProperties.h"

#include "diagram/library/SVGAsset.h"
#include "diagram/view/DiagramAnnotation.h"
#include "runtime/Trace.h"
#include "svg/SVGError.h"
#include "svg/shape/SVGImageElement.h"
#include "svg/text/SVGTextElement.h"
#include "viewer/properties/PlainKeys.h"
#include "viewer/properties/StyleKeys.h"
#include "widgets/charts/YxPieChart.h"

#include <algorithm>

namespace yorvex {
namespace {

using data::Value;
using dravlo::diagram::DiagramAnnotation;
using dravlo::diagram::DiagramSprite;

bool hasDropShadow(const runtime::DisplayObject& element)
{
    const runtime::Filters& filters = element.filters();
    return std::any_of(filters.begin(), filters.end(),
                       [](const auto& filter) { return std::holds_alternative<runtime::DropShadowFilter>(filter); });
}

} // namespace

void setComponentProperties(const Value& properties, runtime::DisplayObject* element)
{
    if (element)
        setComponentProperties(properties.members(), element);
}

void setComponentProperties(std::span<const data::Member> properties, runtime::DisplayObject* element)
{
    if (!element)
        return;
    using namespace Qt::Literals::StringLiterals;
    const DressedElement dressed(*element);
    for (const auto& [key, value] : properties) {
        // applyPlainKey() stands before traceEnabled() in the condition below, so a key is applied
        // whether or not tracing is on; only the message depends on it.
        if (key == "style"_L1)
            applyStyleKeys(dressed, value);
        else if (!applyPlainKey(dressed, key, value) && runtime::traceEnabled())
            runtime::trace("setComponentProperties", "no propertie: " + key);
    }
}

struct PreparedProperties::Entry {
    PlainKey key;
    data::Value value;
    bool isStyle;
    std::vector<data::Member> styles; ///< The members of the value, for the "style" key.
};

PreparedProperties::PreparedProperties(const Value& properties)
{
    using namespace Qt::Literals::StringLiterals;
    for (const auto& [key, value] : properties.members()) {
        const bool isStyle = key == "style"_L1;
        m_entries.push_back({PlainKey(key), value, isStyle, isStyle ? value.members() : std::vector<data::Member>()});
    }
}

// Defined here, where Entry is complete, because destroying the vector needs the full type.
PreparedProperties::~PreparedProperties() = default;

void setComponentProperties(const PreparedProperties& properties, runtime::DisplayObject* element)
{
    if (!element)
        return;
    const DressedElement dressed(*element);
    for (const auto& [key, value, isStyle, styles] : properties.m_entries) {
        if (isStyle)
            applyStyleKeys(dressed, styles);
        else if (!applyPlainKey(dressed, key, value) && runtime::traceEnabled())
            runtime::trace("setComponentProperties", "no propertie: " + key.key());
    }
}

void setAllComponentProperties(runtime::DisplayObject* element, const Value& record)
{
    const Value& common = componentDefaults("Default");
    const Value stored = record["properties"];
    if (dynamic_cast<DiagramSprite*>(element)) {
        // A symbol without stored properties gets the whole of "Default", such as alpha 1 and
        // rotation 0. With stored ones no defaults are filled in, so a record of just alpha 0.5
        // leaves the rotation alone.
        setComponentProperties(stored ? intersectObjects(common, stored) : common, element);
        return;
    }
    // Three layers, later ones winning: "Default", the entry of the type, the stored values. A
    // YxLegend with nothing stored gets alpha 1 from the first and direction "vertical" from the
    // second.
    const Value defaults = mergeObjects2(common, componentDefaults(record["value"].toString()));
    setComponentProperties(mergeObjects2(defaults, stored), element);
}

Value getComponentProperties(const QString& typeName, runtime::DisplayObject& element)
{
    const DressedElement dressed(element);
    // A deep copy, as the values read below are written into it and must not reach the shared
    // defaults.
    Value properties = getDefaultComponentProperties(typeName);
    for (auto [key, fallback] : properties.members()) {
        if (key != "style") {
            properties.set(key, readPlainKey(dressed, key).valueOr(fallback));
            continue;
        }
        // Another handle on the map inside `properties`, so what is set through it shows there
        // without being put back.
        Value& styles = fallback;
        for (const auto& [style, styleFallback] : styles.members())
            styles.set(style, readStyleKey(dressed, style).valueOr(styleFallback));
    }
    // A pie's shadow is set as a filter, which has no style to read back.
    if (dressed.pie)
        properties.ensureMap("style").set("showDropShadow", hasDropShadow(*dressed.pie));
    return properties;
}

runtime::DisplayObject* getInnerElement(runtime::DisplayObject* element)
{
    if (const auto* annotation = dynamic_cast<DiagramAnnotation*>(element))
        return annotation->textElement();
    // A null element comes this far too: dynamic_cast gives null for it, and the function then
    // answers null.
    const auto* sprite = dynamic_cast<DiagramSprite*>(element);
    return sprite && sprite->sprite() ? sprite->sprite()->getElementByClass<dravlo::svg::SVGImageElement>() : nullptr;
}

} // namespace yorvex
