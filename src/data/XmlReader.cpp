#include "data/Xml.h"

#include "data/ReaderLimits.h"
#include "data/ShortHash.h"
#include "data/Utf8Text.h"
#include "data/XmlData.h"

#include <QHash>
#include <QSet>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace data {

namespace {

/// Up to this many attributes, an element's are checked for twins one against the other, without a set.
constexpr std::size_t fewAttributes = 16;

/// How many bytes are "<" or "=". The two differ in their lowest bit alone, so one comparison finds both, and every
/// drawing passes through here, so it looks at eight bytes at a time.
qsizetype markupCount(const QByteArray& bytes)
{
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t lowSeven = 0x7F7F7F7F7F7F7F7F;
    const char* const text = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype count = 0;
    qsizetype index = 0;
#if defined(__SSE2__)
    // Each of sixteen byte counters takes a match as minus one, for up to 255 blocks before they are summed.
    const __m128i lowestBit = _mm_set1_epi8(1);
    const __m128i equals = _mm_set1_epi8('=');
    while (size - index >= 16) {
        const qsizetype blocks = std::min<qsizetype>((size - index) / 16, 255);
        __m128i counts = _mm_setzero_si128();
        for (qsizetype block = 0; block < blocks; ++block, index += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + index));
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(_mm_or_si128(bytes, lowestBit), equals));
        }
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        count += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    }
#endif
    for (; index + 8 <= size; index += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text + index, sizeof word);
        // A zero byte for each "<" or "=", and then a high bit for each zero byte.
        const std::uint64_t differs = (word | ones) ^ (ones * '=');
        const std::uint64_t zeros = ~(((differs & lowSeven) + lowSeven) | differs | lowSeven);
        count += qsizetype(((zeros >> 7) * ones) >> 56);
    }
    for (; index < size; ++index)
        count += (text[index] | 1) == '=';
    return count;
}

/// A name met before, to tell whether the next name met is the same. Names in the text end at a zero byte, as the
/// parser leaves them, and are not measured: a short one is compared with its terminator, sixteen bytes at once, where
/// the text has that many bytes left.
class Spelling {
public:
    Spelling() = default;
    explicit Spelling(std::string_view name) : m_name(name)
    {
        std::array<unsigned char, 2 * sizeof(quint64)> bytes{};
        std::array<unsigned char, 2 * sizeof(quint64)> mask{};
        m_short = name.size() < bytes.size();
        if (!m_short)
            return;
        std::memcpy(bytes.data(), name.data(), name.size());
        std::memset(mask.data(), 0xFF, name.size() + 1);
        std::memcpy(m_bytes.data(), bytes.data(), bytes.size());
        std::memcpy(m_mask.data(), mask.data(), mask.size());
    }

    std::string_view name() const { return m_name; }

    /// `within` is the text that `name` is likely to lie in.
    bool spells(const char* name, std::string_view within) const
    {
        const auto at = reinterpret_cast<std::uintptr_t>(name);
        const auto start = reinterpret_cast<std::uintptr_t>(within.data());
        if (m_short && at >= start && at + sizeof m_bytes <= start + within.size()) {
            std::array<quint64, 2> words;
            std::memcpy(words.data(), name, sizeof words);
            return (((words[0] ^ m_bytes[0]) & m_mask[0]) | ((words[1] ^ m_bytes[1]) & m_mask[1])) == 0;
        }
        for (const char byte : m_name) {
            if (*name++ != byte)
                return false;
        }
        return *name == '\0';
    }

private:
    std::string_view m_name;
    std::array<quint64, 2> m_bytes{};
    std::array<quint64, 2> m_mask{};
    bool m_short = false;
};

/// How much room an element is read with, and where it begins once it is allocated.
struct Room {
    std::size_t size = 0;
    std::byte* start = nullptr;
};

/// Allocates, beside the data of an element that is read, room for the attributes and nodes that it is read with, so
/// that the element takes one allocation, which it gives back whole when it goes. The room is asked for and told of
/// in `*room`, which is used only while the block is allocated; the block does not know its own size.
template <typename T>
class WithRoomAllocator {
public:
    using value_type = T;

    explicit WithRoomAllocator(Room* room) : m_room(room) {}
    template <typename Other>
    WithRoomAllocator(const WithRoomAllocator<Other>& other) : m_room(other.m_room)
    {
    }

    T* allocate(std::size_t count)
    {
        constexpr std::size_t alignment = alignof(std::max_align_t);
        const std::size_t own = (count * sizeof(T) + alignment - 1) / alignment * alignment;
        auto* const block = static_cast<std::byte*>(::operator new(own + m_room->size));
        m_room->start = block + own;
        return reinterpret_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t) noexcept { ::operator delete(block); }

    /// Any of them frees what another allocated.
    template <typename Other>
    bool operator==(const WithRoomAllocator<Other>&) const
    {
        return true;
    }

private:
    template <typename>
    friend class WithRoomAllocator;

    Room* m_room;
};

struct SplitName {
    QString prefix;
    QString localName;
    /// Whether an attribute of this name declares a namespace.
    bool isDeclaration = false;
    /// The attribute names made from this one, one for each namespace that its prefix has stood for.
    std::vector<const XmlAttributeName*> attributeNames;
    /// The one of them in no namespace, which every attribute of this name has if the name has no prefix.
    const XmlAttributeName* plainName = nullptr;
    /// For an element's name, the names of the attributes of the last element of that name, in their order. Elements
    /// of one kind mostly write the same attributes in the same order, so these spare a look-up for each.
    std::vector<std::pair<Spelling, SplitName*>> lastAttributes;
    /// How many of the last attributes, from the first, are known to differ one from the other, so that an element
    /// that writes them again needs no check for twins.
    std::size_t distinctAttributes = 0;
    /// For an element's name, the name of the last child element of one of that name, for the same reason.
    std::pair<Spelling, SplitName*> lastChild;
};

} // namespace

/// Copies a document into XmlElements and resolves its namespace prefixes on the way.
///
/// A drawing repeats a few names thousands of times: each is made into text once and shared by every element and
/// attribute that has it. The values of attributes stay in the document's text, which the parser reads in place and
/// the elements then hold, until someone asks for them; an element's attributes and nodes stay in room beside its data
/// until it changes them.
class XmlReader final {
public:
    XmlElement read(QByteArray bytes, pugi::xml_encoding encoding)
    {
        // Counted generously, but before any tree is built.
        if (markupCount(bytes) > maxXmlMarkupCount)
            throw ParseError("XML holds too many elements and attributes", ParseError::Reason::TooLarge);

        auto source = std::make_shared<XmlSource>();
        source->text = std::move(bytes);
        char* const text = source->text.data();
        m_source = source.get();
        m_shared = source;
        m_text = std::string_view(text, std::size_t(source->text.size()));

        pugi::xml_document document;
        const pugi::xml_parse_result result =
            document.load_buffer_inplace(text, std::size_t(source->text.size()), pugi::parse_default, encoding);
        if (!result)
            throw ParseError(QString("Malformed XML at byte %1: %2").arg(result.offset).arg(result.description()));
        const pugi::xml_node root = document.document_element();
        if (root.next_sibling())
            throw ParseError("Malformed XML: there is content after the root element");
        return readElement(root, splitName(root.name()), 1);
    }

private:
    static ParseError givenTwice(const QString& attribute, const QString& element)
    {
        return ParseError(QString("Malformed XML: the attribute %1 of %2 is given twice").arg(attribute, element));
    }

    XmlElement readElement(const pugi::xml_node& source, SplitName& name, int depth)
    {
        if (depth > maxNestingDepth)
            throw ParseError("XML is nested too deeply", ParseError::Reason::TooLarge);

        const std::size_t declarations = gatherAttributes(source, name);
        const std::size_t attributes = m_attributes.size() - declarations;
        const pugi::xml_node firstNode = source.first_child();
        std::size_t nodes = 0;
        for (pugi::xml_node node = firstNode; node; node = node.next_sibling())
            ++nodes;

        static_assert(alignof(StoredXmlAttribute) <= alignof(std::max_align_t));
        static_assert(sizeof(StoredXmlAttribute) % alignof(XmlNode) == 0);
        Room room{attributes * sizeof(StoredXmlAttribute) + nodes * sizeof(XmlNode)};
        XmlElement element;
        element.m_data = std::allocate_shared<XmlElement::Data>(WithRoomAllocator<XmlElement::Data>(&room), name.prefix,
                                                                name.localName);
        XmlElement::Data& data = *element.m_data;
        if (attributes > 0)
            data.attributes.place(reinterpret_cast<StoredXmlAttribute*>(room.start));
        if (nodes > 0)
            data.nodes.place(reinterpret_cast<XmlNode*>(room.start + attributes * sizeof(StoredXmlAttribute)));
        data.source = m_shared;

        if (declarations > 0) {
            readDeclarations(data);
            for (const XmlNamespace& space : data.declarations)
                m_bindings[space.prefix].append(space.uri);
            m_openDeclarations += data.declarations.size();
        }
        data.namespaceUri = resolve(data.prefix);
        if (attributes > 0)
            readAttributes(data);
        if (nodes > 0)
            readContent(firstNode, name, data, depth);
        if (declarations > 0) {
            for (const XmlNamespace& space : data.declarations)
                m_bindings[space.prefix].removeLast();
            m_openDeclarations -= data.declarations.size();
        }
        return element;
    }

    /// The element's attributes with their split names, in one list that every element uses in turn. Tells how many of
    /// them declare a namespace.
    std::size_t gatherAttributes(const pugi::xml_node& source, SplitName& element)
    {
        m_attributes.clear();
        auto& last = element.lastAttributes;
        bool changed = false;
        std::size_t declarations = 0;
        std::size_t index = 0;
        for (pugi::xml_attribute attribute = source.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            const char* const name = attribute.name();
            if (index == last.size())
                last.emplace_back();
            auto& known = last[index];
            if (!known.first.spells(name, m_text)) {
                const std::string_view whole(name);
                known = {Spelling(whole), &splitName(whole)};
                changed = true;
            }
            declarations += known.second->isDeclaration;
            m_attributes.push_back({known.first.name(), attribute.value(), known.second});
            ++index;
        }
        if (changed || index > element.distinctAttributes) {
            checkNamesOnce(source);
            element.distinctAttributes = index;
        }
        return declarations;
    }

    /// The parser takes the first of two attributes with one name; such a tag is not well formed. Each name as written
    /// has one split name, so two attributes have one name exactly when they share it.
    void checkNamesOnce(const pugi::xml_node& source)
    {
        const auto twice = [&](std::string_view name) {
            return givenTwice(QString::fromUtf8(name.data(), qsizetype(name.size())), QString::fromUtf8(source.name()));
        };
        if (m_attributes.size() <= fewAttributes) {
            for (auto attribute = m_attributes.begin(); attribute != m_attributes.end(); ++attribute) {
                const SplitName* const split = attribute->split;
                if (std::any_of(m_attributes.begin(), attribute,
                                [&](const auto& other) { return other.split == split; }))
                    throw twice(attribute->name);
            }
            return;
        }
        std::unordered_set<const SplitName*> seen;
        for (const GatheredAttribute& attribute : m_attributes) {
            if (!seen.insert(attribute.split).second)
                throw twice(attribute.name);
        }
    }

    void readDeclarations(XmlElement::Data& data) const
    {
        for (const GatheredAttribute& attribute : m_attributes) {
            if (const SplitName& name = *attribute.split; name.isDeclaration)
                data.declarations.push_back(
                    {name.prefix.isEmpty() ? QString() : name.localName, QString::fromUtf8(attribute.value)});
        }
    }

    void readAttributes(XmlElement::Data& data)
    {
        auto& read = data.attributes;
        QSet<std::pair<QString, QString>> expandedNames;
        const bool many = m_attributes.size() > fewAttributes;
        quint64 nameBits = 0;
        for (const GatheredAttribute& attribute : m_attributes) {
            SplitName& split = *attribute.split;
            if (split.isDeclaration)
                continue;
            const XmlAttributeName* name = split.plainName;
            if (split.prefix.isEmpty()) {
                if (!name)
                    name = split.plainName = nameOf(split, {});
            } else {
                const QString uri = resolve(split.prefix);
                // Two prefixes for one namespace do not make two attributes of one name.
                if (!uri.isEmpty()) {
                    const std::pair expanded(uri, split.localName);
                    const auto same = [&](const StoredXmlAttribute& other) {
                        return other.name->localName == split.localName && other.name->namespaceUri == uri;
                    };
                    const bool twin =
                        many ? expandedNames.contains(expanded) : std::ranges::any_of(read.placed(), same);
                    if (twin)
                        throw givenTwice(QString::fromUtf8(attribute.name.data(), qsizetype(attribute.name.size())),
                                         data.localName);
                    if (many)
                        expandedNames.insert(expanded);
                }
                name = nameOf(split, uri);
            }
            nameBits |= name->bit;
            place(read, name, attribute.value);
        }
        data.nameBits = nameBits;
    }

    void readContent(pugi::xml_node node, SplitName& name, XmlElement::Data& data, int depth)
    {
        for (; node; node = node.next_sibling()) {
            const pugi::xml_node_type type = node.type();
            if (type == pugi::node_element) {
                data.nodes.emplacePlaced(XmlNode::Kind::Element, readElement(node, childName(name, node), depth + 1));
            } else {
                const auto kind = type == pugi::node_cdata ? XmlNode::Kind::CData : XmlNode::Kind::Text;
                data.nodes.emplacePlaced(kind, XmlElement(), textFromUtf8(node.value()));
            }
        }
    }

    SplitName& splitName(std::string_view key)
    {
        auto known = m_names.find(key);
        if (known == m_names.end()) {
            auto [prefix, localName] = splitXmlName(QString::fromUtf8(key.data(), qsizetype(key.size())));
            const bool declares = prefix == u"xmlns" || (prefix.isEmpty() && localName == u"xmlns");
            known = m_names.emplace(key, SplitName{std::move(prefix), std::move(localName), declares}).first;
        }
        return known->second;
    }

    /// Children of elements of one name mostly have one name, as the objects of a layer or the anchors of an object.
    SplitName& childName(SplitName& parent, const pugi::xml_node& child)
    {
        const char* const name = child.name();
        auto& last = parent.lastChild;
        if (!last.first.spells(name, m_text)) {
            const std::string_view whole(name);
            last = {Spelling(whole), &splitName(whole)};
        }
        return *last.second;
    }

    /// One for each name as written and namespace it stands for, kept by the document.
    const XmlAttributeName* nameOf(SplitName& split, const QString& uri)
    {
        auto& known = split.attributeNames;
        for (const XmlAttributeName* const name : known) {
            if (name->namespaceUri.isEmpty() ? uri.isEmpty() : name->namespaceUri == uri)
                return name;
        }
        return known.emplace_back(&m_source->names.emplace_back(split.prefix, split.localName, uri));
    }

    /// A value that the parser left in the text is not copied.
    void place(XmlItems<StoredXmlAttribute>& attributes, const XmlAttributeName* name, const char* utf8) const
    {
        const std::string_view value(utf8);
        if (value.data() >= m_text.data() && value.data() + value.size() <= m_text.data() + m_text.size())
            attributes.emplacePlaced(name, value);
        else
            attributes.emplacePlaced(name, textFromUtf8(value));
    }

    /// A prefix that was never declared is tolerated, and stands for no namespace.
    QString resolve(const QString& prefix) const
    {
        // Most documents declare no namespace, and most names have no prefix.
        if (prefix.isEmpty() && m_openDeclarations == 0)
            return {};
        const auto uris = m_bindings.constFind(prefix);
        return uris == m_bindings.cend() || uris->isEmpty() ? QString() : uris->last();
    }

    struct GatheredAttribute {
        std::string_view name;
        const char* value;
        SplitName* split;
    };

    std::vector<GatheredAttribute> m_attributes;
    /// For each prefix, its declarations from the outermost to the innermost.
    QHash<QString, QStringList> m_bindings{{"xml", {"http://www.w3.org/XML/1998/namespace"}}};
    /// How many declarations the elements being read make, together.
    std::size_t m_openDeclarations = 0;
    /// What the elements share, which the reader fills.
    XmlSource* m_source = nullptr;
    std::shared_ptr<const XmlSource> m_shared;
    std::string_view m_text;
    /// Keyed by names inside the parser's document, which outlives the reader's work.
    std::unordered_map<std::string_view, SplitName, ShortHash> m_names;
};

XmlElement parseXml(const QString& text)
{
    return XmlReader().read(text.toUtf8(), pugi::encoding_utf8);
}

XmlElement parseXml(const QByteArray& bytes)
{
    return XmlReader().read(bytes, pugi::encoding_auto);
}

XmlElement parseUtf8Xml(QByteArray utf8)
{
    return XmlReader().read(std::move(utf8), pugi::encoding_utf8);
}

} // namespace data
