#pragma once

#include "svg/style/SVGStyleValue.h"

#include <QStringView>

#include <cstdint>
#include <initializer_list>
#include <optional>

namespace dravlo::svg {

enum class StyleProperty : std::uint8_t {
    Color,
    Opacity,
    Stroke,
    StrokeWidth,
    StrokeLinecap,
    StrokeLinejoin,
    StrokeMiterlimit,
    StrokeOpacity,
    StrokeDasharray,
    Fill,
    FillOpacity,
    FontFamily,
    FontSize,
    FontStyle,
    FontWeight,
    TextDecoration,
    TextAnchor,
    Visibility,
    LetterSpacing,
    // The properties of our extension namespace.
    Lock,
    Wordwrap,
    SpriteId,
    ShapeId,
    GroupId,
    ActionClick,
    ActionDoubleclick,
    ActionAccept,
};

/// A set of style properties.
class StylePropertySet final {
public:
    constexpr StylePropertySet() = default;
    constexpr StylePropertySet(std::initializer_list<StyleProperty> properties)
    {
        for (const StyleProperty property : properties)
            insert(property);
    }

    static constexpr StylePropertySet all() { return StylePropertySet().complement(); }

    constexpr bool contains(StyleProperty property) const { return m_bits & bit(property); }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr bool operator==(const StylePropertySet&) const = default;
    constexpr void insert(StyleProperty property) { m_bits |= bit(property); }
    constexpr void insert(StylePropertySet others) { m_bits |= others.m_bits; }
    constexpr void remove(StyleProperty property) { m_bits &= ~bit(property); }
    constexpr StylePropertySet complement() const
    {
        StylePropertySet others;
        others.m_bits = ~m_bits;
        return others;
    }

private:
    static constexpr std::uint32_t bit(StyleProperty property) { return 1U << static_cast<unsigned>(property); }

    std::uint32_t m_bits = 0;
};

/// How a style property is named, read and inherited.
struct SVGStylePropertyDefinition {
    /// Reads `text`. Lock flags and action names add to `previous`, and a dash array survives "none".
    using Parser = SVGStyleValue (*)(QStringView text, const SVGStyleValue& previous);

    QStringView name;
    bool inherited;
    Parser parser;
    SVGStyleValue defaultvalue;

    static const SVGStylePropertyDefinition& of(StyleProperty property);
    static std::optional<StyleProperty> find(QStringView name);
    /// Whether the property's attribute is in the extension namespace.
    static constexpr bool isExtension(StyleProperty property) { return property >= StyleProperty::Lock; }
    /// The same as `of(property).inherited`, known without the table.
    static constexpr bool isInherited(StyleProperty property) { return !notInherited.contains(property); }

private:
    static constexpr StylePropertySet notInherited{StyleProperty::SpriteId, StyleProperty::ShapeId,
                                                   StyleProperty::ActionClick, StyleProperty::ActionDoubleclick};
};

} // namespace dravlo::svg
