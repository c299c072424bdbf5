#include "data/Xml.h"

#include "data/ReaderLimits.h"
#include "data/XmlData.h"

#include <QHash>
#include <QSet>
#include <pugixml.hpp>

namespace data {

/// Copies a document into XmlElements and resolves its namespace prefixes on the way.
class XmlReader final {
public:
    XmlElement read(const QByteArray& bytes, pugi::xml_encoding encoding)
    {
        // Counted generously, but before any tree is built.
        if (bytes.count('<') + bytes.count('=') > maxXmlMarkupCount)
            throw ParseError("XML holds too many elements and attributes", ParseError::Reason::TooLarge);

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
            throw ParseError("XML is nested too deeply", ParseError::Reason::TooLarge);

        XmlElement element(QString::fromUtf8(source.name()));
        XmlElement::Data& data = *element.m_data;
        readAttributes(source, data);

        for (const XmlNamespace& space : data.declarations)
            m_bindings[space.prefix].append(space.uri);
        data.namespaceUri = resolve(data.prefix);
        QSet<std::pair<QString, QString>> expandedNames;
        for (XmlAttribute& attribute : data.attributes) {
            if (attribute.prefix.isEmpty())
                continue;
            attribute.namespaceUri = resolve(attribute.prefix);
            // Two prefixes for one namespace do not make two attributes of one name.
            const std::pair expanded(attribute.namespaceUri, attribute.localName);
            if (!attribute.namespaceUri.isEmpty() && expandedNames.contains(expanded))
                throw givenTwice(attribute.name(), data.localName);
            expandedNames.insert(expanded);
        }
        readContent(source, data, depth);
        for (const XmlNamespace& space : data.declarations)
            m_bindings[space.prefix].removeLast();
        return element;
    }

    /// The parser takes the first of two attributes with one name; such a tag is not well formed.
    static void readAttributes(const pugi::xml_node& source, XmlElement::Data& data)
    {
        QSet<QString> names;
        for (const pugi::xml_attribute& attribute : source.attributes()) {
            const QString name = QString::fromUtf8(attribute.name());
            if (names.contains(name))
                throw givenTwice(name, QString::fromUtf8(source.name()));
            names.insert(name);
            const auto [prefix, localName] = splitXmlName(name);
            const QString value = QString::fromUtf8(attribute.value());
            if (prefix == u"xmlns")
                data.declarations.push_back({localName, value});
            else if (prefix.isEmpty() && localName == u"xmlns")
                data.declarations.push_back({{}, value});
            else
                data.attributes.push_back({prefix, localName, {}, value});
        }
    }

    void readContent(const pugi::xml_node& source, XmlElement::Data& data, int depth)
    {
        for (const pugi::xml_node& node : source.children()) {
            if (node.type() == pugi::node_element) {
                data.nodes.push_back({XmlNode::Kind::Element, readElement(node, depth + 1)});
            } else {
                const auto kind = node.type() == pugi::node_cdata ? XmlNode::Kind::CData : XmlNode::Kind::Text;
                data.nodes.push_back({kind, {}, QString::fromUtf8(node.value())});
            }
        }
    }

    /// A prefix that was never declared is tolerated, and stands for no namespace.
    QString resolve(const QString& prefix) const
    {
        const QStringList uris = m_bindings.value(prefix);
        return uris.isEmpty() ? QString() : uris.last();
    }

    /// For each prefix, its declarations from the outermost to the innermost.
    QHash<QString, QStringList> m_bindings{{"xml", {"http://www.w3.org/XML/1998/namespace"}}};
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
