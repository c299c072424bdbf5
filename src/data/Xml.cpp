/*
 * Keeps an XML tree behind shared handles, and finds, changes and copies its attributes and nodes.
 * A lookup by written name first tests the element's nameBits, then compares keys, and spells a
 * name out only where the keys agree; a lookup by namespace compares local name and URI attribute
 * by attribute. A stored attribute merely points at its name, so code that adds one must also keep
 * the name in heldNames and add its bit to nameBits. Lists are read through all() and changed
 * through own(). insertChild() clones an element that would come to lie inside itself, which is
 * what lets the recursive walks end.
 */
#include "data/Xml.h"

#include "data/Numbers.h"
#include "data/XmlData.h"

#include <algorithm>
#include <bit>
#include <map>
#include <tuple>

namespace data {

namespace {

QString joinName(const QString& prefix, const QString& localName)
{
    return prefix.isEmpty() ? localName : prefix + u':' + localName;
}

/// Compared where they stand: the names looked up are a few characters long and mostly differ in their length or first
/// character, where a call into the library would cost more than the comparison.
bool sameText(QStringView one, QStringView other)
{
    return one.size() == other.size() && std::equal(one.begin(), one.end(), other.begin());
}

// With the prefix "xlink" and the local name "href", only a name of 5 + 1 + 4 = 10 characters with
// the colon at index 5 can match. The length is tested first, which keeps the index and both
// slices inside `name`.
bool isWrittenAs(const XmlAttributeName& stored, QStringView name)
{
    const qsizetype prefixSize = stored.prefix.size();
    if (prefixSize == 0)
        return sameText(stored.localName, name);
    // As "prefix:localName", without that text made for every attribute looked at.
    return name.size() == prefixSize + 1 + stored.localName.size() && name[prefixSize] == u':'
           && sameText(stored.prefix, name.first(prefixSize))
           && sameText(stored.localName, name.sliced(prefixSize + 1));
}

/// For a stored name whose key is that of the `size` characters at `name`. The key holds the length and the first three
/// characters as written, so a name without a prefix, as nearly all are, is spelt out from the fourth on.
[[gnu::always_inline]] inline bool isWrittenAsKeyed(const XmlAttributeName& stored, const char16_t* name,
                                                    qsizetype size)
{
    // The parts of a prefixed name are stored as two texts, so the loop below, which reads one
    // text, cannot serve it.
    if (!stored.prefix.isEmpty())
        return isWrittenAs(stored, QStringView(name, size));
    // The loop reads both names by the same index, so their lengths must agree first.
    if (stored.localName.size() != size)
        return false;
    const auto* const spelt = reinterpret_cast<const char16_t*>(stored.localName.constData());
    // The caller must have found the keys equal: for "width" only the characters at 3 and 4 are
    // compared here, and a name of up to three characters is not compared at all.
    for (qsizetype index = 3; index < size; ++index) {
        if (spelt[index] != name[index])
            return false;
    }
    return true;
}

// The predicate measures the key once, for all the attributes it is tried on. It holds a view of
// `name` and no copy, so the text must outlive it.
auto named(const QString& name)
{
    return [name = QStringView(name), key = xmlNameKey(name)](const StoredXmlAttribute& attribute) {
        return attribute.name->key == key && isWrittenAsKeyed(*attribute.name, name.utf16(), name.size());
    };
}

/// The search below from the first attribute with a prefix whose key matches.
[[gnu::noinline]] const StoredXmlAttribute* findNamedFrom(std::span<const StoredXmlAttribute> attributes, quint64 key,
                                                          const char16_t* name, qsizetype size)
{
    // Goes on past attributes whose key matches but whose spelling differs, so the first real
    // match in document order is returned.
    for (const StoredXmlAttribute& attribute : attributes) {
        if (attribute.name->key == key && isWrittenAsKeyed(*attribute.name, name, size))
            return &attribute;
    }
    return nullptr;
}

/// The readers of a drawing look up several names on each of its elements, most of them absent: the search is one
/// comparison of keys for each attribute, in a loop of its own. A name with a prefix, which is rare, is left to a
/// search apart, so that this one calls nothing on its way.
template <typename Data>
[[gnu::noinline]] const StoredXmlAttribute* findNamed(const Data& data, const QString& name)
{
    const auto* const text = reinterpret_cast<const char16_t*>(name.constData());
    const qsizetype size = name.size();
    const quint64 key = xmlNameKey(text, size);
    // A bit that is not set proves that no attribute has the name. A set bit proves nothing, since
    // several names can share it and removeValues() leaves the bits of removed names standing.
    if ((data.nameBits & xmlNameBit(key)) == 0)
        return nullptr;
    const std::span<const StoredXmlAttribute> attributes = data.attributes.all();
    for (auto attribute = attributes.begin(); attribute != attributes.end(); ++attribute) {
        const XmlAttributeName& stored = *attribute->name;
        if (stored.key != key)
            continue;
        // The attributes before this one have already failed, so searching from here on still
        // finds the first match.
        if (!stored.prefix.isEmpty())
            return findNamedFrom(attributes.subspan(attribute - attributes.begin()), key, text, size);
        // Equal keys do not settle a name longer than three characters; if the rest differs, the
        // search goes on.
        if (isWrittenAsKeyed(stored, text, size))
            return &*attribute;
    }
    return nullptr;
}

// Borrows the value in the form it is stored in, UTF-8 or a QString. Any other alternative must
// not occur, as the second one is dereferenced untested.
QAnyStringView viewOf(const StoredXmlAttribute& found)
{
    if (const auto* const utf8 = std::get_if<std::string_view>(&found.value))
        return QAnyStringView(QUtf8StringView(utf8->data(), qsizetype(utf8->size())));
    return QAnyStringView(*std::get_if<QString>(&found.value));
}

// The prefix plays no part: an attribute matches under whichever prefix it is written. Both
// arguments are held by reference and must outlive the predicate.
auto named(const XmlNamespace& space, const QString& localName)
{
    return [&space, &localName](const StoredXmlAttribute& attribute) {
        return attribute.name->localName == localName && attribute.name->namespaceUri == space.uri;
    };
}

/// The program writes the same few names again and again: each is made once a thread, up to a bound.
std::shared_ptr<const XmlAttributeName> sharedName(const XmlAttribute& attribute)
{
    constexpr std::size_t mostNames = 4096;
    using Key = std::tuple<QString, QString, QString>;
    // One map for each thread needs no lock. The names themselves are const and are kept by
    // whoever shares them, also after the map is gone.
    thread_local std::map<Key, std::shared_ptr<const XmlAttributeName>> names;
    // The URI belongs to the key: one written name bound to two namespaces must give two names.
    Key key(attribute.prefix, attribute.localName, attribute.namespaceUri);
    if (const auto known = names.find(key); known != names.end())
        return known->second;
    auto name = std::make_shared<const XmlAttributeName>(attribute.prefix, attribute.localName, attribute.namespaceUri);
    // Once the map is full, a new name is still made and returned, but the next request for it
    // makes another. Code must therefore not take different pointers for different names.
    if (names.size() < mostNames)
        names.emplace(std::move(key), name);
    return name;
}

// Gives a copy of the first match's text, so an attribute with an empty value is told apart from
// one that is absent.
template <typename Predicate>
std::optional<QString> findValue(std::span<const StoredXmlAttribute> attributes, Predicate matches)
{
    const auto found = std::find_if(attributes.begin(), attributes.end(), matches);
    return found == attributes.end() ? std::nullopt : std::optional(found->text());
}

/// Gives an attribute a name that the element holds itself, which outlasts any document that it was read from.
template <typename Data>
void holdName(Data& data, StoredXmlAttribute& attribute)
{
    // whole() reads the parts through the old name pointer, so it has to run before that pointer
    // is replaced.
    std::shared_ptr<const XmlAttributeName> name = sharedName(attribute.whole());
    attribute.name = name.get();
    data.heldNames.push_back(std::move(name));
}

// Changes the first attribute that matches, or adds one at the end if none does.
template <typename Data, typename Predicate>
void setValue(Data& data, Predicate matches, XmlAttribute attribute)
{
    std::vector<StoredXmlAttribute>& attributes = data.attributes.own();
    const auto found = std::find_if(attributes.begin(), attributes.end(), matches);
    if (found != attributes.end()) {
        // Only the value changes. An attribute written as "x:href" keeps that prefix even when it
        // is set through the same URI with the prefix "xlink".
        found->value = std::move(attribute.value);
        return;
    }
    std::shared_ptr<const XmlAttributeName> name = sharedName(attribute);
    // Without this, findNamed() and findAttributes() could turn away before they reach the new
    // attribute.
    data.nameBits |= name->bit;
    attributes.push_back({name.get(), std::move(attribute.value)});
    // The attribute has only the bare pointer; this entry is what keeps the name alive for it.
    data.heldNames.push_back(std::move(name));
}

/// The names that the element holds for attributes that are gone are let go.
template <typename Data, typename Predicate>
void removeValues(Data& data, Predicate matches)
{
    // Every match goes, where setValue() changes just the first. nameBits is left as it is: a bit
    // too many costs a search, but never a wrong answer.
    std::vector<StoredXmlAttribute>& attributes = data.attributes.own();
    if (std::erase_if(attributes, matches) == 0 || data.heldNames.empty())
        return;
    // Names are told apart by address, so one that a remaining attribute still points at stays.
    std::erase_if(data.heldNames, [&](const auto& held) {
        return std::none_of(attributes.begin(), attributes.end(),
                            [&](const StoredXmlAttribute& attribute) { return attribute.name == held.get(); });
    });
}

// An element counts as containing itself. All the elements below `tree` are gathered first, so the
// cost grows with its size.
bool contains(const XmlElement& tree, const XmlElement& element)
{
    const std::vector<XmlElement> below = tree.descendants();
    return tree == element || std::find(below.begin(), below.end(), element) != below.end();
}

} // namespace

QString XmlAttribute::name() const
{
    return joinName(prefix, localName);
}

XmlElement::XmlElement(const QString& name) : m_data(std::make_shared<Data>())
{
    // The namespace URI stays empty; the prefix is kept merely as part of the written name.
    std::tie(m_data->prefix, m_data->localName) = splitXmlName(name);
}

// `localName` is taken whole, without being split at a colon.
XmlElement::XmlElement(const XmlNamespace& space, const QString& localName)
    : m_data(std::make_shared<Data>(space.prefix, localName, space.uri))
{
}

QString XmlElement::name() const
{
    return joinName(prefix(), localName());
}

QString XmlElement::localName() const
{
    return m_data ? m_data->localName : QString();
}

QString XmlElement::prefix() const
{
    return m_data ? m_data->prefix : QString();
}

QString XmlElement::namespaceUri() const
{
    return m_data ? m_data->namespaceUri : QString();
}

void XmlElement::setLocalName(const QString& localName)
{
    if (m_data)
        m_data->localName = localName;
}

std::vector<XmlAttribute> XmlElement::attributes() const
{
    std::vector<XmlAttribute> attributes;
    if (m_data) {
        const std::span<const StoredXmlAttribute> stored = m_data->attributes.all();
        attributes.reserve(stored.size());
        for (const StoredXmlAttribute& attribute : stored)
            attributes.push_back(attribute.whole());
    }
    return attributes;
}

std::optional<QString> XmlElement::findAttribute(const QString& name) const
{
    const StoredXmlAttribute* const found = m_data ? findNamed(*m_data, name) : nullptr;
    return found ? std::optional(found->text()) : std::nullopt;
}

std::optional<QAnyStringView> XmlElement::findAttributeView(const QString& name) const
{
    const StoredXmlAttribute* const found = m_data ? findNamed(*m_data, name) : nullptr;
    return found ? std::optional(viewOf(*found)) : std::nullopt;
}

std::optional<XmlText> XmlElement::findAttributeText(const QString& name) const
{
    const StoredXmlAttribute* const found = m_data ? findNamed(*m_data, name) : nullptr;
    return found ? std::optional(XmlFoundAttributes::textOf(*m_data, *found)) : std::nullopt;
}

XmlFoundAttributes XmlElement::findAttributes(const XmlAttributeNames& names) const
{
    XmlFoundAttributes found;
    found.m_element = m_data.get();
    // Where no bit is shared, none of the names can be present, and all the entries stay null.
    if (!m_data || (m_data->nameBits & names.m_bits) == 0)
        return found;
    for (const StoredXmlAttribute& attribute : m_data->attributes.all()) {
        const XmlAttributeName& stored = *attribute.name;
        if ((stored.bit & names.m_bits) == 0)
            continue;
        // A name's bit is a mask with one bit set, and countr_zero() turns it into a place in the
        // table: the mask 32 gives place 5. From there the chain leads through the names that
        // share the bit, until `none`.
        for (quint8 index = names.m_firstOfBit[std::size_t(std::countr_zero(stored.bit))];
             index != XmlAttributeNames::none; index = names.m_nextOfName[index]) {
            const QString& name = names.m_names[index];
            // Of attributes given twice under one name, the first is the one that a search finds.
            if (names.m_keys[index] == stored.key && !found.m_found[index]
                && isWrittenAsKeyed(stored, reinterpret_cast<const char16_t*>(name.constData()), name.size()))
                found.m_found[index] = &attribute;
        }
    }
    return found;
}

XmlAttributeNames::XmlAttributeNames(std::initializer_list<QString> names)
{
    Q_ASSERT(std::ssize(names) <= mostNames);
    // Zero would be a valid index, namely that of the first name, so both tables must say `none`
    // before the chains are built.
    m_firstOfBit.fill(none);
    m_nextOfName.fill(none);
    for (const QString& name : names) {
        // Where the assertion is compiled out, names beyond the bound are left out instead of
        // written past the arrays.
        if (m_size == mostNames)
            break;
        const auto index = quint8(m_size++);
        m_names[index] = name;
        m_keys[index] = xmlNameKey(name);
        const quint64 bit = xmlNameBit(m_keys[index]);
        m_bits |= bit;
        // Names that share a bit are tried one after the other, in the order given.
        quint8* last = &m_firstOfBit[std::size_t(std::countr_zero(bit))];
        // `last` points at the slot to fill, be it the head of the chain or a link in it. If the
        // names 0 and 2 share bit 5, m_firstOfBit[5] becomes 0, m_nextOfName[0] becomes 2 and
        // m_nextOfName[2] stays `none`.
        while (*last != none)
            last = &m_nextOfName[*last];
        *last = index;
    }
}

std::optional<QAnyStringView> XmlFoundAttributes::view(qsizetype index) const
{
    // `index` is the name's place in the list that XmlAttributeNames was made from, and must be
    // below mostNames.
    const StoredXmlAttribute* const found = m_found[std::size_t(index)];
    return found ? std::optional(viewOf(*found)) : std::nullopt;
}

std::optional<QString> XmlFoundAttributes::value(qsizetype index) const
{
    const StoredXmlAttribute* const found = m_found[std::size_t(index)];
    return found ? std::optional(found->text()) : std::nullopt;
}

std::optional<XmlText> XmlFoundAttributes::text(qsizetype index) const
{
    const StoredXmlAttribute* const found = m_found[std::size_t(index)];
    // m_element is null when the search was made on a null element, but then nothing was found and
    // it is not dereferenced.
    return found ? std::optional(textOf(*m_element, *found)) : std::nullopt;
}

XmlText XmlFoundAttributes::textOf(const XmlElement::Data& data, const StoredXmlAttribute& found)
{
    XmlText text;
    const auto* const utf8 = std::get_if<std::string_view>(&found.value);
    // A UTF-8 value can be shared only together with the document that its bytes lie in. Without a
    // source to keep, the text is copied. XmlText::view() tells the two cases apart by m_keep.
    if (utf8 && data.source) {
        text.m_keep = data.source;
        text.m_utf8 = *utf8;
    } else {
        text.m_set = found.text();
    }
    return text;
}

QString XmlElement::attribute(const XmlNamespace& space, const QString& localName) const
{
    return findAttribute(space, localName).value_or(QString());
}

std::optional<QString> XmlElement::findAttribute(const XmlNamespace& space, const QString& localName) const
{
    return m_data ? findValue(m_data->attributes.all(), named(space, localName)) : std::nullopt;
}

bool XmlElement::hasAttribute(const XmlNamespace& space, const QString& localName) const
{
    return findAttribute(space, localName).has_value();
}

void XmlElement::setAttribute(const QString& name, const QString& value)
{
    const auto [prefix, localName] = splitXmlName(name);
    // Declarations are kept apart from the attributes: "xmlns:a" declares the prefix "a", and
    // plain "xmlns" the default namespace, with an empty prefix. Neither shows up in attributes()
    // afterwards.
    if (name == u"xmlns" || prefix == u"xmlns")
        declareNamespace({prefix.isEmpty() ? QString() : localName, value});
    else if (m_data)
        setValue(*m_data, named(name), {prefix, localName, {}, value});
}

void XmlElement::setAttribute(const QString& name, double number)
{
    setAttribute(name, data::toString(number));
}

void XmlElement::setAttribute(const XmlNamespace& space, const QString& localName, const QString& value)
{
    if (m_data)
        setValue(*m_data, named(space, localName), {space.prefix, localName, space.uri, value});
}

// Looks among the attributes alone; a namespace declaration is not removed by its "xmlns" name.
void XmlElement::removeAttribute(const QString& name)
{
    if (m_data)
        removeValues(*m_data, named(name));
}

void XmlElement::removeAttribute(const XmlNamespace& space, const QString& localName)
{
    if (m_data)
        removeValues(*m_data, named(space, localName));
}

std::vector<XmlNamespace> XmlElement::namespaceDeclarations() const
{
    return m_data ? m_data->declarations : std::vector<XmlNamespace>();
}

void XmlElement::declareNamespace(const XmlNamespace& space)
{
    if (!m_data)
        return;
    // Keeps one declaration for each prefix. A prefix declared again takes the new URI and moves
    // to the end.
    std::erase_if(m_data->declarations, [&](const XmlNamespace& old) { return old.prefix == space.prefix; });
    m_data->declarations.push_back(space);
}

std::vector<XmlNode> XmlElement::nodes() const
{
    if (!m_data)
        return {};
    const std::span<const XmlNode> nodes = m_data->nodes.all();
    // The list is a copy, but its handles are the tree's own elements: changing one of them
    // changes the tree.
    return std::vector<XmlNode>(nodes.begin(), nodes.end());
}

std::span<const XmlNode> XmlElement::nodesInPlace() const
{
    return m_data ? m_data->nodes.all() : std::span<const XmlNode>();
}

std::vector<XmlElement> XmlElement::children() const
{
    std::vector<XmlElement> elements;
    if (!m_data)
        return elements;
    const std::span<const XmlNode> nodes = m_data->nodes.all();
    // Text nodes are counted too, so this is an upper bound.
    elements.reserve(nodes.size());
    for (const XmlNode& node : nodes) {
        if (node.isElement() && node.element)
            elements.push_back(node.element);
    }
    return elements;
}

std::vector<XmlElement> XmlElement::children(const QString& localName) const
{
    std::vector<XmlElement> elements;
    if (!m_data)
        return elements;
    for (const XmlNode& node : m_data->nodes.all()) {
        // The handle must be tested before its m_data is read, since a node may be of the element
        // kind and hold a null element. Prefix and namespace are not looked at.
        if (node.isElement() && node.element && node.element.m_data->localName == localName)
            elements.push_back(node.element);
    }
    return elements;
}

XmlElement XmlElement::child(const QString& localName) const
{
    if (m_data) {
        for (const XmlNode& node : m_data->nodes.all()) {
            if (node.isElement() && node.element && node.element.m_data->localName == localName)
                return node.element;
        }
    }
    return {};
}

XmlElement XmlElement::child(const XmlNamespace& space, const QString& localName) const
{
    if (m_data) {
        for (const XmlNode& node : m_data->nodes.all()) {
            if (node.isElement() && node.element && node.element.m_data->localName == localName
                && node.element.m_data->namespaceUri == space.uri)
                return node.element;
        }
    }
    return {};
}

std::vector<XmlElement> XmlElement::descendants(const QString& localName) const
{
    // Straight over the nodes: a list of children for every element on the way would copy each handle twice more.
    std::vector<XmlElement> found;
    // A lambda cannot call itself by name, so it is handed itself as `self`; the recursion also
    // needs the return type spelt out.
    const auto collect = [&](const auto& self, const Data& data) -> void {
        for (const XmlNode& node : data.nodes.all()) {
            if (!node.isElement() || !node.element)
                continue;
            const Data& child = *node.element.m_data;
            if (localName.isEmpty() || child.localName == localName)
                found.push_back(node.element);
            // Goes below matches as well, so nested elements of the same name are all found. Each
            // is added before those inside it, which gives document order.
            self(self, child);
        }
    };
    if (m_data)
        collect(collect, *m_data);
    return found;
}

QString XmlElement::text() const
{
    QString joined;
    if (m_data) {
        // An element node has no text of its own, so the kind needs no test: "a<b>c</b>d" gives
        // "ad".
        for (const XmlNode& node : m_data->nodes.all())
            joined += node.text;
    }
    return joined;
}

XmlElement XmlElement::appendChild(const XmlElement& child)
{
    // insertChild() clamps the index to the number of nodes, which makes this the end.
    return insertChild(std::numeric_limits<int>::max(), child);
}

XmlElement XmlElement::appendChild(const QString& name)
{
    return appendChild(XmlElement(name));
}

XmlElement XmlElement::insertChild(int index, const XmlElement& child)
{
    if (!m_data || !child)
        return {};
    // An element that only this handle holds is inside nothing, which spares the search.
    const bool wouldLoop = child == *this || (m_data.use_count() > 1 && contains(child, *this));
    // Handles share ownership, so an element inside itself would never be freed and descendants()
    // would not end. The clone is made before anything is inserted. Callers must go on with the
    // returned handle, since `child` may not be what was added. An element that already lies
    // elsewhere is not taken out there: both places then hold the same one.
    XmlElement added = wouldLoop ? child.clone() : child;
    std::vector<XmlNode>& nodes = m_data->nodes.own();
    // The index counts text nodes too. With three nodes, -1 inserts at the front and 10 at the
    // end.
    nodes.insert(nodes.begin() + std::clamp<qsizetype>(index, 0, std::ssize(nodes)), {XmlNode::Kind::Element, added});
    return added;
}

void XmlElement::appendText(const QString& text)
{
    // Empty text adds no node, whereas appendCData() keeps an empty section.
    if (m_data && !text.isEmpty())
        m_data->nodes.own().push_back({XmlNode::Kind::Text, {}, text});
}

void XmlElement::appendCData(const QString& text)
{
    if (m_data)
        m_data->nodes.own().push_back({XmlNode::Kind::CData, {}, text});
}

void XmlElement::removeChild(const XmlElement& child)
{
    // Text nodes hold a null element, which equals a null handle: without the test of `child`, a
    // null one would remove all the text.
    if (m_data && child)
        std::erase_if(m_data->nodes.own(), [&](const XmlNode& node) { return node.element == child; });
}

void XmlElement::removeAllNodes()
{
    if (m_data)
        m_data->nodes.reset();
}

void XmlElement::clear()
{
    if (!m_data)
        return;
    // Swapped out, so that the memory is returned at once.
    std::vector<XmlNamespace>().swap(m_data->declarations);
    // The attributes go before heldNames, so that none is left pointing at a freed name.
    m_data->attributes.reset();
    std::vector<std::shared_ptr<const XmlAttributeName>>().swap(m_data->heldNames);
    // Right only because no attribute is left; it also drops the stale bits that removals leave
    // behind.
    m_data->nameBits = 0;
    m_data->nodes.reset();
}

XmlElement XmlElement::clone() const
{
    XmlElement copy;
    if (m_data) {
        copy.m_data = std::make_shared<Data>(*m_data);
        // A copy owns its values and names, and does not hold a whole document for them.
        Data& data = *copy.m_data;
        // The copied values may still be views into the document. The original keeps that alive
        // while the loop below turns them into texts.
        data.source.reset();
        // holdName() fills this again, with one name for each attribute. nameBits can stay as
        // copied, since the names are spelt the same.
        data.heldNames.clear();
        for (StoredXmlAttribute& attribute : data.attributes.own()) {
            attribute.value = attribute.text();
            holdName(data, attribute);
        }
        // Until here the copy's nodes are the original's own children; cloning each in turn
        // separates the whole tree. For a text node this clones a null element, which gives a null
        // one.
        for (XmlNode& node : data.nodes.own())
            node.element = node.element.clone();
    }
    return copy;
}

} // namespace data
