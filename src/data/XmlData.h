#pragma once

#include "data/Utf8Text.h"
#include "data/Xml.h"

#include <cstring>
#include <deque>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace data {

/// A short number made of a name's length and first three characters. Two names with different keys differ, so a search
/// among an element's attributes compares one number for each and spells out only the one that is likely to match.
inline quint64 xmlNameKey(const char16_t* text, qsizetype size)
{
    const quint64 key = quint64(size & 0xFFFF) << 48;
    if (size > 2) {
        // The first two at once, for the names of three characters or more that most are.
        quint32 firstTwo = 0;
        std::memcpy(&firstTwo, text, sizeof firstTwo);
        return key | firstTwo | quint64(text[2]) << 32;
    }
    return key | (size > 0 ? text[0] : 0) | (size > 1 ? quint64(text[1]) << 16 : 0);
}

inline quint64 xmlNameKey(QStringView name)
{
    return xmlNameKey(name.utf16(), name.size());
}

/// One of 64 bits for a name's key, spread by a multiplication so that names that differ in one character differ here.
inline quint64 xmlNameBit(quint64 key)
{
    return quint64(1) << ((key * 0x9E3779B97F4A7C15) >> 58);
}

/// The name of an attribute without its value, with the key of the name as written.
struct XmlAttributeName : XmlAttribute {
    XmlAttributeName(const QString& prefix, const QString& localName, const QString& namespaceUri)
        : XmlAttribute{prefix, localName, namespaceUri, {}}, key(xmlNameKey(name())), bit(xmlNameBit(key))
    {
    }

    quint64 key;
    quint64 bit;
};

/// An attribute as an element keeps it. Its name, without a value, is shared by all attributes of that name in one
/// document, which keeps it, or held by the element; a value that was read stays in the document's text until it is
/// asked for.
struct StoredXmlAttribute {
    const XmlAttributeName* name = nullptr;
    /// As read, in the document's text, or as set.
    std::variant<std::string_view, QString> value;

    QString text() const
    {
        const auto* const utf8 = std::get_if<std::string_view>(&value);
        return utf8 ? textFromUtf8(*utf8) : *std::get_if<QString>(&value);
    }
    XmlAttribute whole() const { return {name->prefix, name->localName, name->namespaceUri, text()}; }
};

/// What the elements read from one document share, and what keeps their values valid while any of them lives: the
/// text and the attribute names. Keeping the names here spares every attribute a count of references to its name.
struct XmlSource {
    QByteArray text;
    /// Not moved once made, since the attributes point at them.
    std::deque<XmlAttributeName> names;
};

/// An element's attributes or nodes: those that it was read with, which stay in room made for them beside the element's
/// data, until the first change moves them into a list of the element's own.
template <typename Item>
class XmlItems {
public:
    XmlItems() = default;
    /// A copy owns its items.
    XmlItems(const XmlItems& other) : m_own(other.all().begin(), other.all().end()) {}
    /// Items placed in the other's room leave it.
    XmlItems(XmlItems&& other) noexcept : m_own(std::move(other.own())) {}
    XmlItems& operator=(const XmlItems&) = delete;
    ~XmlItems() { std::destroy(m_placed.begin(), m_placed.end()); }

    std::span<const Item> all() const { return m_placed.data() ? m_placed : std::span<const Item>(m_own); }

    /// Starts the items as read in `room`, which lasts as long as this list, and makes them there one after the other.
    void place(Item* room) { m_placed = {room, 0}; }
    template <typename... Parts>
    void emplacePlaced(Parts&&... parts)
    {
        ::new (static_cast<void*>(m_placed.data() + m_placed.size())) Item{std::forward<Parts>(parts)...};
        m_placed = {m_placed.data(), m_placed.size() + 1};
    }
    /// Those placed so far, which the reader still looks at.
    std::span<const Item> placed() const { return m_placed; }

    /// The element's own list, made from the items as read if need be.
    std::vector<Item>& own()
    {
        if (m_placed.data()) {
            m_own.assign(std::make_move_iterator(m_placed.begin()), std::make_move_iterator(m_placed.end()));
            std::destroy(m_placed.begin(), m_placed.end());
            m_placed = {};
        }
        return m_own;
    }
    /// Drops the items and gives back what the own list took.
    void reset()
    {
        std::destroy(m_placed.begin(), m_placed.end());
        m_placed = {};
        std::vector<Item>().swap(m_own);
    }

private:
    std::span<Item> m_placed;
    std::vector<Item> m_own;
};

/// What the handles of one element share. Only the XML code of this layer includes this file.
struct XmlElement::Data {
    Data() = default;
    Data(const QString& prefix, const QString& localName, const QString& namespaceUri = {})
        : prefix(prefix), localName(localName), namespaceUri(namespaceUri)
    {
    }

    QString prefix;
    QString localName;
    QString namespaceUri;
    std::vector<XmlNamespace> declarations;
    XmlItems<StoredXmlAttribute> attributes;
    XmlItems<XmlNode> nodes;
    /// The document that the element was read from, which its attributes as read point into.
    std::shared_ptr<const XmlSource> source;
    /// The names of attributes that were set rather than read, which no document keeps.
    std::vector<std::shared_ptr<const XmlAttributeName>> heldNames;
    /// The bit of each name that the attributes have or had. Readers ask for many names that an element does not have:
    /// one whose bit is clear is known to be absent without a search.
    quint64 nameBits = 0;
};

/// Splits "prefix:name" at its colon; the prefix is empty if there is none.
inline std::pair<QString, QString> splitXmlName(const QString& name)
{
    const qsizetype colon = name.indexOf(u':');
    return colon <= 0 ? std::pair(QString(), name) : std::pair(name.left(colon), name.mid(colon + 1));
}

} // namespace data
