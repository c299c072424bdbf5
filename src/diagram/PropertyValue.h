#pragma once

#include <QString>

#include <variant>

namespace dravlo::diagram {

class IDiagramElement;

/// The value of a property change: nothing, a text (a caption, a scope name) or another element (a master, a lane).
using PropertyValue = std::variant<std::monostate, QString, IDiagramElement*>;

/// The names under which property changes are asked and reported.
namespace property {
inline const QString text = QStringLiteral("text");
inline const QString compositionMaster = QStringLiteral("compositionmaster");
inline const QString compositionMasterLeave = QStringLiteral("compositionmasterleave");
inline const QString compositionElement = QStringLiteral("compositionelement");
inline const QString compositionElementRemove = QStringLiteral("compositionelementremove");
} // namespace property

/// The text in `value`, or the null text.
inline QString textOf(const PropertyValue& value)
{
    const auto* text = std::get_if<QString>(&value);
    return text ? *text : QString();
}

/// The element in `value`, or null.
inline IDiagramElement* elementOf(const PropertyValue& value)
{
    const auto* element = std::get_if<IDiagramElement*>(&value);
    return element ? *element : nullptr;
}

} // namespace dravlo::diagram
