#pragma once

#include "data/Utf8Text.h"
#include "data/Xml.h"

#include <string_view>
#include <variant>

namespace data {

/// A short number made of a name's length and first characters. Two names with different keys differ, so a search
/// among an element's attributes compares one number for each and spells out only the one that is likely to match.
inline quint64 xmlNameKey(QStringView name)
{
    const qsizetype size = name.size();
    const char16_t* const text = name.utf16();
    quint64 key = quint64(size & 0xFFFF) << 48;
    if (size > 0)
        key |= text[0];
    if (size > 1)
        key |= quint64(text[1]) << 16;
    if (size > 2)
        key |= quint64(text[2]) << 32;
    return key;
}

/// One of 64 bits for a name's key, spread by a multiplication so that names that differ in one character differ here.
inline quint64 xmlNameBit(quint64 key)
{
    return quint64(1) << ((key * 0x9E3779B97F4A7C15) >> 58);
}

/// The name of an attribute without its value, with the key of the name as written.
struct XmlAttributeName : XmlAttribute {
    XmlAttributeName(const QString& prefix, const QString& localName, const QString& namespaceUri)
        : XmlAttribute{prefix, localName, namespaceUri, {}}, key(xmlNameKey(name()))
    {
    }

    quint64 key;
};

/// An attribute as an element keeps it. Its name, without a value, is shared by all attributes of that name in one
/// document; a value that was read stays in the document's text, which the element holds, until it is asked for.
struct StoredXmlAttribute {
    std::shared_ptr<const XmlAttributeName> name;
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
    /// The bit of each name that the attributes have or had. Readers ask for many names that an element does not have:
    /// one whose bit is clear is known to be absent without a search.
    quint64 nameBits = 0;

    void addAttribute(StoredXmlAttribute attribute)
    {
        nameBits |= xmlNameBit(attribute.name->key);
        attributes.push_back(std::move(attribute));
    }
};

/// Splits "prefix:name" at its colon; the prefix is empty if there is none.
inline std::pair<QString, QString> splitXmlName(const QString& name)
{
    const qsizetype colon = name.indexOf(u':');
    return colon <= 0 ? std::pair(QString(), name) : std::pair(name.left(colon), name.mid(colon + 1));
}

} // namespace data
