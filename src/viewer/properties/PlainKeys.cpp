#include "viewer/properties/PlainKeys.h"

#include "components/PropertyTable.h"
#include "data/Base64.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramSprite.h"
#include "runtime/Cast.h"
#include "widgets/YxBackground.h"

#include <algorithm>
#include <vector>

namespace yorvex {

using data::Value;
using dravlo::diagram::DiagramLink;
using dravlo::diagram::DiagramObject;
using dravlo::diagram::DiagramSprite;

/// Symbols and links are no components, so their properties by name are listed here.
struct ObjectProperty {
    bool (*isOf)(const DiagramObject&);             ///< Whether the object is of the class that has the property.
    std::function<Value(const DiagramObject&)> get; ///< Absent for an object of another class.
    /// Only for an object of the class.
    std::function<void(DiagramObject&, const Value&)> set;
};

namespace {

template <class Object>
bool isA(const DiagramObject& object)
{
    return runtime::fastCast<const Object>(&object);
}

template <class Object, class Result, class Reader, class Argument, class Writer>
ObjectProperty propertyOf(Result (Reader::*get)() const, void (Writer::*set)(Argument))
{
    return {isA<Object>,
            [get](const DiagramObject& object) {
                const auto* self = runtime::fastCast<const Object>(&object);
                return self ? Value((self->*get)()) : Value();
            },
            [set](DiagramObject& object, const Value& value) {
                // A number that cannot be read would make the object vanish.
                if (!std::is_same_v<Argument, double> || std::isfinite(value.toNumber()))
                    (static_cast<Object&>(object).*set)(components::fromValue<std::remove_cvref_t<Argument>>(value));
            }};
}

ObjectProperty dashOffsetsProperty()
{
    return {isA<DiagramLink>,
            [](const DiagramObject& object) {
                const auto* link = runtime::fastCast<const DiagramLink>(&object);
                return link ? Value::list({link->dashOffsets().begin(), link->dashOffsets().end()}) : Value();
            },
            [](DiagramObject& object, const Value& value) {
                std::vector<double> offsets;
                for (const Value& offset : value.values())
                    offsets.push_back(offset.toNumber());
                static_cast<DiagramLink&>(object).setDashOffsets(std::move(offsets));
            }};
}

struct NamedProperty {
    QLatin1StringView name;
    ObjectProperty property;
};

const ObjectProperty* propertyNamed(const QString& name)
{
    using namespace Qt::Literals::StringLiterals;
    using Any = DiagramObject;
    // Searched by length first: a few names, asked for twice by every element of a dashboard, need no hash.
    static const std::vector<NamedProperty> properties{
        {"name"_L1, propertyOf<Any>(&Any::name, &Any::setName)},
        {"x"_L1, propertyOf<Any>(&Any::x, &Any::setX)},
        {"y"_L1, propertyOf<Any>(&Any::y, &Any::setY)},
        {"alpha"_L1, propertyOf<Any>(&Any::alpha, &Any::setAlpha)},
        {"visible"_L1, propertyOf<Any>(&Any::visible, &Any::setVisible)},
        {"toolTip"_L1, propertyOf<Any>(&Any::toolTip, &Any::setToolTip)},
        {"rotation"_L1, propertyOf<DiagramSprite>(&Any::rotation, &Any::setRotation)},
        {"lineColor"_L1, propertyOf<DiagramLink>(&DiagramLink::lineColor, &DiagramLink::setLineColor)},
        {"lineWidth"_L1, propertyOf<DiagramLink>(&DiagramLink::lineWidth, &DiagramLink::setLineWidth)},
        {"lineOpacity"_L1, propertyOf<DiagramLink>(&DiagramLink::lineOpacity, &DiagramLink::setLineOpacity)},
        {"dashOffsets"_L1, dashOffsetsProperty()},
    };
    const auto found = std::find_if(properties.begin(), properties.end(),
                                    [&](const NamedProperty& entry) { return name == entry.name; });
    return found != properties.end() ? &found->property : nullptr;
}

/// Null when the object has no such property.
const ObjectProperty* findProperty(const DiagramObject& object, const ObjectProperty* named)
{
    return named && named->isOf(object) ? named : nullptr;
}

bool isStoredAsBase64(const QString& key)
{
    return key == u"macro" || key == u"htmlText";
}

/// A widget's record also dresses the symbol that holds it, so some keys are not meant for the widget.
bool isMeantFor(const DressedElement& element, const QString& key)
{
    if (isStoredAsBase64(key))
        return element.widgetClass == u"YxTextArea";
    if (key == u"alpha")
        return runtime::fastCast<const YxBackground>(element.component);
    if (key == u"type")
        return element.serialChart;
    return key != "rotation";
}

} // namespace

PlainKey::PlainKey(QString key) : m_key(std::move(key)), m_property(propertyNamed(m_key)) {}

bool applyPlainKey(const DressedElement& element, const QString& key, const Value& value)
{
    return applyPlainKey(element, PlainKey(key), value);
}

bool applyPlainKey(const DressedElement& element, const PlainKey& plainKey, const Value& value)
{
    const QString& key = plainKey.key();
    if (const ObjectProperty* property =
            element.object ? findProperty(*element.object, plainKey.m_property) : nullptr) {
        property->set(*element.object, value);
        return true;
    }
    if (!element.component || !isMeantFor(element, key))
        return false;
    if (isStoredAsBase64(key))
        return !value.isText() || element.component->setProperty(key, data::textFromBase64(value.toString()));
    return element.component->setProperty(key, value);
}

Value readPlainKey(const DressedElement& element, const QString& key)
{
    if (const ObjectProperty* property = element.object ? findProperty(*element.object, propertyNamed(key)) : nullptr)
        return property->get(*element.object);
    if (!element.component || (key != "rotation" && !isMeantFor(element, key)))
        return {};
    const Value value = element.component->property(key);
    return isStoredAsBase64(key) ? data::textToBase64(value.toString()) : value.deepCopy();
}

} // namespace yorvex
