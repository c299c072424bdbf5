#include "data/Xml.h"

#include "data/ReaderLimits.h"
#include "data/XmlData.h"

#include <QHash>
#include <QSet>
#include <pugixml.hpp>

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace data {

namespace {

/// Up to this many attributes, an element's are checked for twins one against the other, without a set.
constexpr std::size_t fewAttributes = 16;
/// Values up to this many bytes are kept once for the whole document: numbers, flags and names of kinds recur.
constexpr std::size_t shortValueBytes = 8;

struct SplitName {
    QString prefix;
    QString localName;
};

} // namespace

/// Copies a document into XmlElements and resolves its namespace prefixes on the way.
///
/// A drawing repeats a few names, and many short values, thousands of times: each is made into text once and shared
/// by every element that has it, rather than allocated for each.
class XmlReader final {
public:
    XmlElement read(const QByteArray& bytes, pugi::xml_encoding encoding)
    {
        // Counted generously, but before any tree is built.
        if (bytes.count('<') + bytes.count('=') > maxXmlMarkupCount)
            throw ParseError("XML holds too many elements and attributes");

        pugi::xml_document document;
        const pugi::xml_parse_result result =
            document.load_buffer(bytes.constData(), bytes.size(), pugi::parse_default, encoding);
        if (!result)
            throw ParseError(QString("Malformed XML at byte %1: %2").arg(result.offset).arg(result.description()));
        if (document.document_element().next_sibling())
            throw ParseError("Malformed XML: there is content after the root element");
        return readElement(document.document_element(), 1);
    }

private:
    static ParseError givenTwice(const QString& attribute, const QString& element)
    {
        return ParseError(QString("Malformed XML: the attribute %1 of %2 is given twice").arg(attribute, element));
    }

    XmlElement readElement(const pugi::xml_node& source, int depth)
    {
        if (depth > maxNestingDepth)
            throw ParseError("XML is nested too deeply");

        XmlElement element;
        element.m_data = std::make_shared<XmlElement::Data>();
        XmlElement::Data& data = *element.m_data;
        const SplitName& name = splitName(source.name());
        data.prefix = name.prefix;
        data.localName = name.localName;
        readAttributes(source, data);

        for (const XmlNamespace& space : data.declarations)
            m_bindings[space.prefix].append(space.uri);
        data.namespaceUri = resolve(data.prefix);
        QSet<std::pair<QString, QString>> expandedNames;
        const bool many = data.attributes.size() > fewAttributes;
        for (auto attribute = data.attributes.begin(); attribute != data.attributes.end(); ++attribute) {
            if (attribute->prefix.isEmpty())
                continue;
            attribute->namespaceUri = resolve(attribute->prefix);
            if (attribute->namespaceUri.isEmpty())
                continue;
            // Two prefixes for one namespace do not make two attributes of one name.
            const std::pair expanded(attribute->namespaceUri, attribute->localName);
            const bool twin = many ? expandedNames.contains(expanded)
                                   : std::any_of(data.attributes.begin(), attribute, [&](const XmlAttribute& other) {
                                         return other.localName == attribute->localName
                                                && other.namespaceUri == attribute->namespaceUri;
                                     });
            if (twin)
                throw givenTwice(attribute->name(), data.localName);
            if (many)
                expandedNames.insert(expanded);
        }
        readContent(source, data, depth);
        for (const XmlNamespace& space : data.declarations)
            m_bindings[space.prefix].removeLast();
        return element;
    }

    /// The parser takes the first of two attributes with one name; such a tag is not well formed.
    void readAttributes(const pugi::xml_node& source, XmlElement::Data& data)
    {
        std::vector<std::string_view> names;
        for (const pugi::xml_attribute& attribute : source.attributes())
            names.emplace_back(attribute.name());
        checkNamesOnce(names, source);
        data.attributes.reserve(names.size());

        for (const pugi::xml_attribute& attribute : source.attributes()) {
            const auto& [prefix, localName] = splitName(attribute.name());
            const QString value = valueOf(attribute.value());
            if (prefix == u"xmlns")
                data.declarations.push_back({localName, value});
            else if (prefix.isEmpty() && localName == u"xmlns")
                data.declarations.push_back({{}, value});
            else
                data.attributes.push_back({prefix, localName, {}, value});
        }
    }

    static void checkNamesOnce(const std::vector<std::string_view>& names, const pugi::xml_node& source)
    {
        const auto twice = [&](std::string_view name) {
            return givenTwice(QString::fromUtf8(name.data(), qsizetype(name.size())), QString::fromUtf8(source.name()));
        };
        if (names.size() <= fewAttributes) {
            for (auto name = names.begin(); name != names.end(); ++name) {
                if (std::find(names.begin(), name, *name) != name)
                    throw twice(*name);
            }
            return;
        }
        std::unordered_set<std::string_view> seen;
        for (const std::string_view name : names) {
            if (!seen.insert(name).second)
                throw twice(name);
        }
    }

    void readContent(const pugi::xml_node& source, XmlElement::Data& data, int depth)
    {
        data.nodes.reserve(std::distance(source.begin(), source.end()));
        for (const pugi::xml_node& node : source.children()) {
            if (node.type() == pugi::node_element) {
                data.nodes.push_back({XmlNode::Kind::Element, readElement(node, depth + 1)});
            } else {
                const auto kind = node.type() == pugi::node_cdata ? XmlNode::Kind::CData : XmlNode::Kind::Text;
                data.nodes.push_back({kind, {}, QString::fromUtf8(node.value())});
            }
        }
    }

    const SplitName& splitName(const char* utf8)
    {
        const std::string_view key(utf8);
        auto known = m_names.find(key);
        if (known == m_names.end()) {
            auto [prefix, localName] = splitXmlName(QString::fromUtf8(key.data(), qsizetype(key.size())));
            known = m_names.emplace(key, SplitName{std::move(prefix), std::move(localName)}).first;
        }
        return known->second;
    }

    QString valueOf(const char* utf8)
    {
        const std::string_view text(utf8);
        if (text.size() > shortValueBytes)
            return QString::fromUtf8(text.data(), qsizetype(text.size()));
        auto known = m_shortValues.find(text);
        if (known == m_shortValues.end())
            known = m_shortValues.emplace(text, QString::fromUtf8(text.data(), qsizetype(text.size()))).first;
        return known->second;
    }

    /// A prefix that was never declared is tolerated, and stands for no namespace.
    QString resolve(const QString& prefix) const
    {
        const QStringList uris = m_bindings.value(prefix);
        return uris.isEmpty() ? QString() : uris.last();
    }

    /// For each prefix, its declarations from the outermost to the innermost.
    QHash<QString, QStringList> m_bindings{{"xml", {"http://www.w3.org/XML/1998/namespace"}}};
    /// Both keyed by text inside the parser's document, which outlives the reader's work.
    std::unordered_map<std::string_view, SplitName> m_names;
    std::unordered_map<std::string_view, QString> m_shortValues;
};

XmlElement parseXml(const QString& text)
{
    return XmlReader().read(text.toUtf8(), pugi::encoding_utf8);
}

XmlElement parseXml(const QByteArray& bytes)
{
    return XmlReader().read(bytes, pugi::encoding_auto);
}

} // namespace data
