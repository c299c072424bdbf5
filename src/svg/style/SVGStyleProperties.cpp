#include "svg/style/SVGStyleProperties.h"

#include "data/Xml.h"
#include "svg/SVGContainerElement.h"
#include "svg/SVGNamespaces.h"
#include "svg/SVGUtils.h"
#include "svg/style/SharedMatches.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>

namespace dravlo::svg {
namespace {

using Definition = SVGStylePropertyDefinition;

/// Room for the few own values that most elements have.
constexpr qsizetype smallestEntries = 4;

int openScopes = 0;
std::uint64_t currentScope = 0;
std::uint64_t matchings = 0;

/// A sheet's 0, false or empty text does not count as having set a property.
bool isSignificant(const SVGStyleValue& value)
{
    if (const auto* number = value.as<double>())
        return *number != 0;
    if (const auto* flag = value.as<bool>())
        return *flag;
    if (const auto* text = value.as<QString>())
        return !text->isEmpty();
    return static_cast<bool>(value);
}

/// What a text gives a property that has no value yet. Readers of such a text depend on nothing else, and a
/// dashboard gives thousands of captions the same few fonts, sizes and colours one by one, so the last text read
/// for each property is read once.
SVGStyleValue readAlone(StyleProperty property, QStringView text)
{
    struct Reading {
        QString text;
        SVGStyleValue value;
    };
    static std::array<std::optional<Reading>, static_cast<std::size_t>(StyleProperty::ActionAccept) + 1> last;
    // An empty text may read otherwise when it is null.
    if (text.isEmpty())
        return Definition::of(property).parser(text, {});
    std::optional<Reading>& reading = last[static_cast<std::size_t>(property)];
    if (reading && reading->text == text)
        return reading->value;
    SVGStyleValue value = Definition::of(property).parser(text, {});
    reading = Reading{text.toString(), value};
    return value;
}

} // namespace

SVGStyleProperties::MatchScope::MatchScope()
{
    if (openScopes++ == 0)
        ++currentScope;
}

SVGStyleProperties::MatchScope::~MatchScope()
{
    --openScopes;
}

std::uint64_t SVGStyleProperties::matchedCount()
{
    return matchings;
}

SVGStyleProperties::SVGStyleProperties(const SVGElement& element, StylePropertySet accepted,
                                       std::shared_ptr<const SVGStyleProperties> parent)
    : m_element(&element), m_parent(std::move(parent)), m_accepted(accepted)
{
}

void SVGStyleProperties::parse(const data::XmlElement& xml)
{
    parseStyle(xml.attribute(QStringLiteral("style")));
    for (const data::XmlAttribute& attribute : xml.attributes()) {
        const auto property = findAccepted(attribute.localName);
        if (!property)
            continue;
        if (Definition::isExtension(*property) ? attribute.namespaceUri == KNS.uri : attribute.prefix.isEmpty())
            setOwnValue(*property, Definition::of(*property).parser(attribute.value, {}));
    }
}

bool SVGStyleProperties::parseStyle(QStringView text)
{
    bool gaveValue = false;
    for (const auto& [name, value] : SVGUtils::declarations(text)) {
        if (const auto property = findAccepted(name)) {
            setOwnValue(*property, Definition::of(*property).parser(value, ownValue(*property)));
            gaveValue = gaveValue || m_set.contains(*property);
        }
    }
    return gaveValue;
}

// Small enough to be inlined into each step of an inherited look-up, which mostly ends at the bit test. A pointer, so
// that a step that finds nothing need not read the empty value.
inline const SVGStyleValue* SVGStyleProperties::sheetValue(StyleProperty property) const
{
    if (openScopes == 0) {
        const SVGStyleValue& value = liveSheetValue(property);
        return value ? &value : nullptr;
    }
    if (m_matchScope != currentScope)
        matchSheets();
    return m_matches && m_matches->properties.contains(property) ? &matchedValue(property) : nullptr;
}

const SVGStyleValue& SVGStyleProperties::getProperty(StyleProperty property) const
{
    if (!m_element || !m_accepted.contains(property))
        return ownValue(property);

    // The table of definitions is asked only for a default.
    const bool inherited = Definition::isInherited(property);
    for (const auto* table = this; table && table->m_accepted.contains(property); table = table->m_parent.get()) {
        if (table->m_set.contains(property))
            return table->ownValue(property);
        if (const SVGStyleValue* value = table->sheetValue(property); value && *value)
            return *value;
        if (!inherited)
            break;
    }
    return Definition::of(property).defaultvalue;
}

const SVGStyleValue& SVGStyleProperties::getProperty(QStringView name) const
{
    const auto property = Definition::find(name);
    return property ? getProperty(*property) : SVGStyleValue::none();
}

const SVGStyleValue& SVGStyleProperties::ownValue(StyleProperty property) const
{
    if (!m_set.contains(property))
        return SVGStyleValue::none();
    const auto isWanted = [&](const Entry& entry) { return entry.property == property; };
    return std::find_if(m_entries.begin(), m_entries.end(), isWanted)->value;
}

const SVGStyleValue& SVGStyleProperties::liveSheetValue(StyleProperty property) const
{
    const SVGContainerElement* root = m_element ? m_element->svgroot() : nullptr;
    return root ? root->getElementProperty(*m_element, property) : SVGStyleValue::none();
}

void SVGStyleProperties::matchSheets() const
{
    m_matchScope = currentScope;
    const SVGContainerElement* root = m_element ? m_element->svgroot() : nullptr;
    m_matches = root ? (++matchings, sharedMatchingRules(*root, *m_element)) : nullptr;
}

const SVGStyleValue& SVGStyleProperties::matchedValue(StyleProperty property) const
{
    for (const SVGStyleProperties* declarations : m_matches->declarations) {
        if (declarations->m_set.contains(property))
            return declarations->ownValue(property);
    }
    return SVGStyleValue::none();
}

void SVGStyleProperties::setProperty(QStringView name, QStringView text)
{
    const auto property = findAccepted(name);
    if (!property)
        throw SVGError(SVGError::INVALID_STYLEPROPERTYNAME);
    setOwnValue(*property, readAlone(*property, SVGUtils::trim(text)));
}

void SVGStyleProperties::setProperties(std::span<const Declaration> declarations)
{
    for (const Declaration& declaration : declarations) {
        if (!m_accepted.contains(declaration.property))
            throw SVGError(SVGError::INVALID_STYLEPROPERTYNAME);
    }

    // The thousands of captions of a dashboard are mostly copies of one drawing, dressed alike, so the last outcome is
    // kept: a table that starts from the very list that it started from takes the very list that it ended with. That
    // former list is held here, so that it cannot be changed in place and then pass for the same.
    struct Outcome {
        QList<Entry> before;
        std::vector<Declaration> declarations;
        QList<Entry> after;
        StylePropertySet set;
    };
    static std::optional<Outcome> last;
    if (last && m_entries.isSharedWith(last->before)
        && std::equal(declarations.begin(), declarations.end(), last->declarations.begin(), last->declarations.end())) {
        m_entries = last->after;
        m_set = last->set;
        return;
    }

    std::vector<SVGStyleValue> values;
    values.reserve(declarations.size());
    for (const Declaration& declaration : declarations)
        values.push_back(readAlone(declaration.property, SVGUtils::trim(declaration.text)));
    QList<Entry> before = m_entries;
    for (std::size_t index = 0; index < declarations.size(); ++index)
        setOwnValue(declarations[index].property, std::move(values[index]));
    last = Outcome{std::move(before), {declarations.begin(), declarations.end()}, m_entries, m_set};
}

void SVGStyleProperties::setOwnValue(StyleProperty property, SVGStyleValue value)
{
    if (m_set.contains(property)) {
        m_entries.removeIf([&](const Entry& entry) { return entry.property == property; });
        m_set.remove(property);
    }
    if (value) {
        // A caption's styles are set one by one; growing the list by one entry each time would copy it each time.
        if (m_entries.size() == m_entries.capacity())
            m_entries.reserve(std::max<qsizetype>(smallestEntries, 2 * m_entries.size()));
        m_entries.append({property, std::move(value)});
        m_set.insert(property);
    }
}

void SVGStyleProperties::copyOwnValues(const SVGStyleProperties& source)
{
    m_entries = source.m_entries;
    m_set = source.m_set;
}

bool SVGStyleProperties::hasProperty(QStringView name) const
{
    return findAccepted(name).has_value();
}

bool SVGStyleProperties::isSet(StyleProperty property) const
{
    if (!m_accepted.contains(property))
        return false;
    if (m_set.contains(property))
        return true;
    const SVGStyleValue* value = sheetValue(property);
    return value && isSignificant(*value);
}

bool SVGStyleProperties::readsAsParent(const SVGStyleProperties& parent) const
{
    if (openScopes == 0 || !m_element || m_parent.get() != &parent || !m_set.isEmpty()
        || m_accepted != parent.m_accepted)
        return false;
    if (m_matchScope != currentScope)
        matchSheets();
    return !m_matches || m_matches->properties.isEmpty();
}

void SVGStyleProperties::write(data::XmlElement& xml) const
{
    if (!m_entries.isEmpty())
        xml.setAttribute("style", toString());
}

const SVGStylePropertyDefinition& SVGStyleProperties::getPropertyDefinition(QStringView name)
{
    const auto property = Definition::find(name);
    if (!property)
        throw SVGError(SVGError::INVALID_STYLEPROPERTYNAME);
    return Definition::of(*property);
}

std::optional<StyleProperty> SVGStyleProperties::findAccepted(QStringView name) const
{
    const auto property = Definition::find(name);
    return property && m_accepted.contains(*property) ? property : std::nullopt;
}

QString SVGStyleProperties::joinOwnValues(QStringView separator) const
{
    QStringList declarations;
    for (const auto& [property, value] : m_entries)
        declarations.append(Definition::of(property).name.toString() + u':' + value.toString());
    return declarations.join(separator);
}

} // namespace dravlo::svg
