#pragma once

#include "data/Utf8Text.h"
#include "data/Xml.h"

#include <string_view>
#include <variant>

namespace data {

/// An attribute as an element keeps it. Its name, without a value, is shared by all attributes of that name in one
/// document; a value that was read stays in the document's text, which the element holds, until it is asked for.
struct StoredXmlAttribute {
    std::shared_ptr<const XmlAttribute> name;
    std::variant<QString, std::string_view> value;

    QString text() const
    {
        if (const auto* utf8 = std::get_if<std::string_view>(&value))
            return textFromUtf8(*utf8);
        return std::get<QString>(value);
    }
    XmlAttribute whole() const { return {name->prefix, name->localName, name->namespaceUri, text()}; }
};

/// What the handles of one element share. Only the XML code of this layer includes this file.
struct XmlElement::Data {
    QString prefix;
    QString localName;
    QString namespaceUri;
    std::vector<XmlNamespace> declarations;
    std::vector<StoredXmlAttribute> attributes;
    std::vector<XmlNode> nodes;
    /// The UTF-8 text of the document that the element was read from, which the values of its attributes point into.
    std::shared_ptr<const QByteArray> source;
};

/// Splits "prefix:name" at its colon; the prefix is empty if there is none.
inline std::pair<QString, QString> splitXmlName(const QString& name)
{
    const qsizetype colon = name.indexOf(u':');
    return colon <= 0 ? std::pair(QString(), name) : std::pair(name.left(colon), name.mid(colon + 1));
}

} // namespace data
