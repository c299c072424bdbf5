#include "data/Xml.h"

#include "data/ReaderLimits.h"
#include "data/ShortHash.h"
#include "data/Utf8Text.h"
#include "data/XmlData.h"

#include <QHash>
#include <QSet>
#include <pugixml.hpp>

#include <algorithm>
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

struct SplitName {
    QString prefix;
    QString localName;
    /// Whether an attribute of this name declares a namespace.
    bool isDeclaration = false;
    /// The attribute names made from this one, one for each namespace that its prefix has stood for.
    mutable std::vector<std::shared_ptr<const XmlAttributeName>> attributeNames;
    /// For an element's name, the names of the attributes of the last element of that name, in their order. Elements
    /// of one kind mostly write the same attributes in the same order, so these spare a look-up for each.
    mutable std::vector<std::pair<std::string_view, const SplitName*>> lastAttributes;
};

} // namespace

/// Copies a document into XmlElements and resolves its namespace prefixes on the way.
///
/// A drawing repeats a few names thousands of times: each is made into text once and shared by every element and
/// attribute that has it. The values of attributes stay in the document's text, which the parser reads in place and
/// the elements then hold, until someone asks for them.
class XmlReader final {
public:
    XmlElement read(QByteArray bytes, pugi::xml_encoding encoding)
    {
        // Counted generously, but before any tree is built.
        if (markupCount(bytes) > maxXmlMarkupCount)
            throw ParseError("XML holds too many elements and attributes", ParseError::Reason::TooLarge);

        auto source = std::make_shared<QByteArray>(std::move(bytes));
        char* const text = source->data();
        m_source = source;
        m_text = std::string_view(text, std::size_t(source->size()));

        pugi::xml_document document;
        const pugi::xml_parse_result result =
            document.load_buffer_inplace(text, std::size_t(source->size()), pugi::parse_default, encoding);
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

        XmlElement element;
        element.m_data = std::make_shared<XmlElement::Data>();
        XmlElement::Data& data = *element.m_data;
        const SplitName& name = splitName(source.name());
        data.prefix = name.prefix;
        data.localName = name.localName;
        data.source = m_source;

        gatherAttributes(source, name);
        checkNamesOnce(source);
        readDeclarations(data);
        for (const XmlNamespace& space : data.declarations)
            m_bindings[space.prefix].append(space.uri);
        m_openDeclarations += data.declarations.size();
        data.namespaceUri = resolve(data.prefix);
        readAttributes(data);
        readContent(source, data, depth);
        for (const XmlNamespace& space : data.declarations)
            m_bindings[space.prefix].removeLast();
        m_openDeclarations -= data.declarations.size();
        return element;
    }

    static bool isDeclaration(const SplitName& name) { return name.isDeclaration; }

    /// The element's attributes with their split names, in one list that every element uses in turn.
    void gatherAttributes(const pugi::xml_node& source, const SplitName& element)
    {
        m_attributes.clear();
        auto& last = element.lastAttributes;
        std::size_t index = 0;
        for (const pugi::xml_attribute& attribute : source.attributes()) {
            const std::string_view name(attribute.name());
            if (index == last.size())
                last.emplace_back();
            if (last[index].first != name)
                last[index] = {name, &splitName(name)};
            m_attributes.push_back({name, attribute.value(), last[index].second});
            ++index;
        }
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
            if (const SplitName& name = *attribute.split; isDeclaration(name))
                data.declarations.push_back(
                    {name.prefix.isEmpty() ? QString() : name.localName, QString::fromUtf8(attribute.value)});
        }
    }

    void readAttributes(XmlElement::Data& data)
    {
        data.attributes.reserve(m_attributes.size() - data.declarations.size());

        QSet<std::pair<QString, QString>> expandedNames;
        const bool many = m_attributes.size() > fewAttributes;
        for (const GatheredAttribute& attribute : m_attributes) {
            const SplitName& split = *attribute.split;
            if (isDeclaration(split))
                continue;
            const QString uri = split.prefix.isEmpty() ? QString() : resolve(split.prefix);
            // Two prefixes for one namespace do not make two attributes of one name.
            if (!uri.isEmpty()) {
                const std::pair expanded(uri, split.localName);
                const bool twin =
                    many ? expandedNames.contains(expanded)
                         : std::any_of(data.attributes.begin(), data.attributes.end(), [&](const auto& other) {
                               return other.name->localName == split.localName && other.name->namespaceUri == uri;
                           });
                if (twin)
                    throw givenTwice(QString::fromUtf8(attribute.name.data()), data.localName);
                if (many)
                    expandedNames.insert(expanded);
            }
            data.addAttribute({nameOf(split, uri), valueOf(attribute.value)});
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
                data.nodes.push_back({kind, {}, textFromUtf8(node.value())});
            }
        }
    }

    const SplitName& splitName(std::string_view key)
    {
        auto known = m_names.find(key);
        if (known == m_names.end()) {
            auto [prefix, localName] = splitXmlName(QString::fromUtf8(key.data(), qsizetype(key.size())));
            const bool declares = prefix == u"xmlns" || (prefix.isEmpty() && localName == u"xmlns");
            known = m_names.emplace(key, SplitName{std::move(prefix), std::move(localName), declares}).first;
        }
        return known->second;
    }

    /// One for each name as written and namespace it stands for.
    static std::shared_ptr<const XmlAttributeName> nameOf(const SplitName& split, const QString& uri)
    {
        auto& known = split.attributeNames;
        for (const auto& name : known) {
            if (name->namespaceUri.isEmpty() ? uri.isEmpty() : name->namespaceUri == uri)
                return name;
        }
        return known.emplace_back(std::make_shared<const XmlAttributeName>(split.prefix, split.localName, uri));
    }

    /// A value that the parser left in the text is not copied.
    std::variant<QString, std::string_view> valueOf(const char* utf8) const
    {
        const std::string_view value(utf8);
        if (value.data() >= m_text.data() && value.data() + value.size() <= m_text.data() + m_text.size())
            return value;
        return textFromUtf8(value);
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
        const SplitName* split;
    };

    std::vector<GatheredAttribute> m_attributes;
    /// For each prefix, its declarations from the outermost to the innermost.
    QHash<QString, QStringList> m_bindings{{"xml", {"http://www.w3.org/XML/1998/namespace"}}};
    /// How many declarations the elements being read make, together.
    std::size_t m_openDeclarations = 0;
    std::shared_ptr<const QByteArray> m_source;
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
