#pragma once

#include "svg/style/SVGStylePropertyDefinition.h"
#include "svg/style/SVGStyleValue.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace data {
class XmlElement;
}

namespace dravlo::svg {

class SVGElement;
struct MatchedRules;

/// A table of style values. An element's table answers every look-up with the element's own value, else that of the
/// root's style sheets, else its parent's answer, else the default. Without an element it holds the declarations of
/// a style sheet's rule and answers only those.
///
/// A reference that a look-up returns lasts until the table or sheet that holds the value changes.
class SVGStyleProperties final {
public:
    /// While one exists, each table matches its element against the style sheets only once. Drawing holds one: it
    /// makes many look-ups and changes neither sheets nor classes.
    class MatchScope final {
    public:
        MatchScope();
        ~MatchScope();
        Q_DISABLE_COPY_MOVE(MatchScope)
    };

    /// How many times, since the program started, a table has matched its element against the style sheets.
    static std::uint64_t matchedCount();

    /// A property and the text that gives it its value, as a `style` attribute holds them.
    struct Declaration {
        StyleProperty property;
        QString text;

        bool operator==(const Declaration&) const = default;
    };

    SVGStyleProperties() = default;
    SVGStyleProperties(const SVGElement& element, StylePropertySet accepted,
                       std::shared_ptr<const SVGStyleProperties> parent);

    /// Reads the `style` attribute and then the presentation attributes, which win over it.
    void parse(const data::XmlElement& xml);
    /// Reads "name:value;name:value" and tells whether that gave any property a value.
    bool parseStyle(QStringView text);

    /// No value for a property that the table does not accept.
    const SVGStyleValue& getProperty(StyleProperty property) const;
    const SVGStyleValue& getProperty(QStringView name) const;
    /// For an accepted property that has a default, and so always a value.
    template <typename T>
    const T& get(StyleProperty property) const
    {
        return *getProperty(property).as<T>();
    }
    const SVGStyleValue& ownValue(StyleProperty property) const;
    /// The properties that the table itself gives a value.
    StylePropertySet ownProperties() const { return m_set; }

    /// Throws INVALID_STYLEPROPERTYNAME for a name that is not accepted, INVALID_STYLEPROPERTYVALUE for a bad text.
    void setProperty(QStringView name, QStringView text);
    /// Sets each declaration in turn, as setProperty does. Throws as setProperty does, and then sets none of them.
    /// Tables that hold the same own values and are given the same declarations share the own values that result.
    void setProperties(std::span<const Declaration> declarations);
    void setOwnValue(StyleProperty property, SVGStyleValue value);
    /// Takes over the own values of another table; they are shared until either changes.
    void copyOwnValues(const SVGStyleProperties& source);

    /// Whether the table accepts the name, set or not.
    bool hasProperty(QStringView name) const;
    /// Whether the element itself or a style sheet gives the property a value.
    bool isSet(StyleProperty property) const;
    /// Whether each inherited property reads here as it reads in `parent`: the table inherits from it, accepts what it
    /// accepts, gives no value itself, and no rule of the sheets matches the element. Known only while a MatchScope is
    /// open; false otherwise.
    bool readsAsParent(const SVGStyleProperties& parent) const;

    /// The own values as a `style` text.
    QString toString() const { return joinOwnValues(u";"); }
    /// The own values as the block of a rule, one a line.
    QString toCSSString() const { return joinOwnValues(u";\n"); }
    void write(data::XmlElement& xml) const;

    /// Throws INVALID_STYLEPROPERTYNAME.
    static const SVGStylePropertyDefinition& getPropertyDefinition(QStringView name);

    /// The element is gone; former children of it may still inherit its own values.
    void releaseElement() { m_element = nullptr; }

private:
    struct Entry {
        StyleProperty property;
        SVGStyleValue value;
    };

    std::optional<StyleProperty> findAccepted(QStringView name) const;
    /// Null when no sheet gives the property a value.
    const SVGStyleValue* sheetValue(StyleProperty property) const;
    const SVGStyleValue& liveSheetValue(StyleProperty property) const;
    void matchSheets() const;
    /// For a property that one of the matched rules sets.
    const SVGStyleValue& matchedValue(StyleProperty property) const;
    QString joinOwnValues(QStringView separator) const;

    const SVGElement* m_element = nullptr;
    /// Fixed when the table is made, wherever the element moves later.
    std::shared_ptr<const SVGStyleProperties> m_parent;
    StylePropertySet m_accepted = StylePropertySet::all();
    StylePropertySet m_set;
    QList<Entry> m_entries;

    /// The declarations of the rules that match the element, strongest first, and the scope they were found in.
    /// Elements that the sheets cannot tell apart, such as the same part of two instances of a symbol, share them.
    mutable std::shared_ptr<const MatchedRules> m_matches;
    mutable std::uint64_t m_matchScope = 0;
};

} // namespace dravlo::svg
