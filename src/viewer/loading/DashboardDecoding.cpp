#include "viewer/loading/DashboardDecoding.h"

#include "data/Amf3.h"
#include "data/Base64.h"
#include "session/YxFlexLib.h"

namespace yorvex {

using data::Value;
using data::XmlElement;

namespace {

std::optional<Value> tryParseAmf3(const std::optional<QByteArray>& bytes)
{
    try {
        return bytes ? std::optional(data::parseAmf3(*bytes)) : std::nullopt;
    } catch (const data::ParseError&) {
        return std::nullopt;
    }
}

std::vector<XmlElement> childrenOfAll(const std::vector<XmlElement>& parents, const QString& name)
{
    std::vector<XmlElement> all;
    for (const XmlElement& parent : parents) {
        const std::vector<XmlElement> children = parent.children(name);
        all.insert(all.end(), children.begin(), children.end());
    }
    return all;
}

} // namespace

QString serialize(const Value& value)
{
    return data::toBase64(data::toAmf3(value));
}

Value decodeStoredObject(const Value& stored)
{
    return YxFlexLib::deserialize(stored.toString());
}

bool mayShareContainers(const Value& stored)
{
    // The decoder reads text that starts as JSON does as JSON, and anything else as an encoded object first.
    const QString text = stored.toString();
    const QStringView start = QStringView(text).trimmed().left(1);
    return start != u"{" && start != u"[" && start != u"\"";
}

XmlElement decodeDiagram(const Value& stored)
{
    std::optional<QByteArray> bytes = data::fromBase64(stored.toString());
    if (!bytes)
        throw data::ParseError("The diagram is not Base64");
    // No AMF3 value begins with "<", which nearly every document does. XML that begins with a tab or a line break can
    // pass for an AMF3 value of another type.
    if (bytes->startsWith('<'))
        return data::parseUtf8Xml(std::move(*bytes));
    const std::optional<Value> encoded = tryParseAmf3(bytes);
    return encoded && encoded->isText() ? data::parseXml(encoded->toString()) : data::parseUtf8Xml(std::move(*bytes));
}

QStringList missingSymbols(const XmlElement& diagram, const QSet<QString>& libassets)
{
    std::vector<XmlElement> layers = {diagram};
    for (const char* level : {"panels", "panel", "lane", "sprites"})
        layers = childrenOfAll(layers, level);

    // The names are made once, not for each of the drawing's symbols.
    const QString spriteTag = QStringLiteral("sprite");
    const QString symbolName = QStringLiteral("spriteid");
    QStringList missing;
    for (const XmlElement& layer : layers) {
        for (const XmlElement& sprite : layer.descendants(spriteTag)) {
            if (const QString symbol = sprite.attribute(symbolName); !libassets.contains(symbol))
                missing << symbol;
        }
    }
    return missing;
}

} // namespace yorvex
