#pragma once

#include "data/Xml.h"

namespace data {

/// What the handles of one element share. Only the XML code of this layer includes this file.
struct XmlElement::Data {
    QString prefix;
    QString localName;
    QString namespaceUri;
    std::vector<XmlNamespace> declarations;
    std::vector<XmlAttribute> attributes;
    std::vector<XmlNode> nodes;
};

/// Splits "prefix:name" at its colon; the prefix is empty if there is none.
inline std::pair<QString, QString> splitXmlName(const QString& name)
{
    const qsizetype colon = name.indexOf(u':');
    return colon <= 0 ? std::pair(QString(), name) : std::pair(name.left(colon), name.mid(colon + 1));
}

} // namespace data
