#pragma once

#include "components/StyleManager.h"
#include "components/UIComponent.h"

#include <QHash>

#include <functional>

namespace components {

/// How one property of a class is read and written as a `Value`.
struct Property {
    QString name;
    std::function<data::Value(const UIComponent&)> get;
    std::function<void(UIComponent&, const data::Value&)> set;
};

/// The properties of a class that stored records may set by name.
///
///     const PropertyTable& Gauge::propertyTable() const
///     {
///         static const PropertyTable table(&UIComponent::propertyTable(), {
///             bindProperty("usePrefix", &Gauge::usePrefix, &Gauge::setUsePrefix),
///         });
///         return table;
///     }
class PropertyTable final {
public:
    /// An entry hides the base table's of the same name.
    PropertyTable(const PropertyTable* base, std::initializer_list<Property> properties);

    /// Null for an unknown name.
    const Property* find(const QString& name) const;

private:
    QHash<QString, Property> m_properties;
};

/// A `Value` as the argument of a setter.
template <class T>
T fromValue(const data::Value& value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value.toBool();
    else if constexpr (std::is_same_v<T, double>)
        return value.toNumber();
    else if constexpr (std::is_same_v<T, int>)
        return value.toInt();
    else if constexpr (std::is_same_v<T, runtime::Rgb>)
        return toRgb(value);
    else if constexpr (std::is_same_v<T, QString>)
        return value.toString();
    else
        return value;
}

/// A property made of a getter and a setter of `bool`, `double`, `int`, `Rgb`, `QString` or `Value`.
template <class Reader, class Result, class Writer, class Argument>
Property bindProperty(const char* name, Result (Reader::*get)() const, void (Writer::*set)(Argument))
{
    return {name, [get](const UIComponent& self) { return data::Value((dynamic_cast<const Reader&>(self).*get)()); },
            [set](UIComponent& self, const data::Value& value) {
                (dynamic_cast<Writer&>(self).*set)(fromValue<std::remove_cvref_t<Argument>>(value));
            }};
}

} // namespace components
