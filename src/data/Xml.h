#pragma once

#include "data/ParseError.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QString>

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace data {

/// A namespace and the prefix to write it with. The empty prefix stands for the default namespace.
struct XmlNamespace {
    QString prefix;
    QString uri;
};

struct XmlAttribute {
    QString prefix;
    QString localName;
    QString namespaceUri;
    QString value;

    /// The name as written, with its prefix.
    QString name() const;
};

struct XmlNode;
struct StoredXmlAttribute;
class XmlFoundAttributes;

/// An attribute's value taken from its element without a copy of the text: it keeps what the text is kept in, so it
/// lasts however the element changes or ends. Copying one copies no text either.
class XmlText final {
public:
    /// UTF-8 where it was read, UTF-16 where it was set.
    QAnyStringView view() const
    {
        return m_keep ? QAnyStringView(QUtf8StringView(m_utf8.data(), qsizetype(m_utf8.size())))
                      : QAnyStringView(m_set);
    }
    QString toString() const { return m_keep ? view().toString() : m_set; }

private:
    friend class XmlElement;
    friend class XmlFoundAttributes;

    /// The document's text that `m_utf8` lies in, or null for a value that was set.
    std::shared_ptr<const void> m_keep;
    std::string_view m_utf8;
    QString m_set;
};

/// Names that a reader looks up together on many elements, as written with their prefixes: XmlElement::findAttributes()
/// finds them all in one walk over an element's attributes, where a search for each would walk them once a name. Made
/// once and kept, since it measures its names.
class XmlAttributeNames final {
public:
    static constexpr qsizetype mostNames = 16;

    /// At most mostNames names, which are distinct.
    XmlAttributeNames(std::initializer_list<QString> names);

    qsizetype size() const { return m_size; }

private:
    friend class XmlElement;

    /// For no name at all.
    static constexpr quint8 none = 0xFF;

    std::array<QString, mostNames> m_names;
    std::array<quint64, mostNames> m_keys{};
    qsizetype m_size = 0;
    /// The bits of all the names, and for each bit the first name that has it, and for each name the next one.
    quint64 m_bits = 0;
    std::array<quint8, 64> m_firstOfBit{};
    std::array<quint8, mostNames> m_nextOfName{};
};

/// An element of an XML tree, read by parseXml() or built by hand.
///
/// It is a handle: copies are the same element, and clone() makes another. A default-constructed one is null; it reads
/// as an element with no name, attributes or children, so `root.child("a").child("b").attribute("c")` is always safe,
/// and it ignores changes. Namespaces are resolved while reading and declared as needed while writing, so an element
/// can be kept, written or appended elsewhere without its former ancestors.
class XmlElement final {
public:
    XmlElement() = default;
    /// An element in no namespace of its own: it is written with `name` as it stands.
    explicit XmlElement(const QString& name);
    XmlElement(const XmlNamespace& space, const QString& localName);

    bool isNull() const { return !m_data; }
    explicit operator bool() const { return !isNull(); }
    /// Whether both are the same element.
    bool operator==(const XmlElement&) const = default;

    /// The name as written, with its prefix.
    QString name() const;
    QString localName() const;
    QString prefix() const;
    QString namespaceUri() const;
    void setLocalName(const QString& localName);

    /// In document order, without the namespace declarations.
    std::vector<XmlAttribute> attributes() const;
    /// By the name as written. An absent attribute gives the empty text; findAttribute() tells the two apart.
    QString attribute(const QString& name) const { return findAttribute(name).value_or(QString()); }
    std::optional<QString> findAttribute(const QString& name) const;
    /// The same as the document has it, without a text made of it, for a reader that only looks: UTF-8 where it was
    /// read, UTF-16 where it was set. It lasts while the element lives and the attribute keeps its value.
    std::optional<QAnyStringView> findAttributeView(const QString& name) const;
    /// The same, for a reader that keeps the text for a while, after the element may have changed or ended.
    std::optional<XmlText> findAttributeText(const QString& name) const;
    bool hasAttribute(const QString& name) const { return findAttributeView(name).has_value(); }
    /// The first attribute of each of the names, as the searches above find it.
    XmlFoundAttributes findAttributes(const XmlAttributeNames& names) const;
    /// By the namespace's URI, whichever prefix the document uses for it.
    QString attribute(const XmlNamespace& space, const QString& localName) const;
    std::optional<QString> findAttribute(const XmlNamespace& space, const QString& localName) const;
    bool hasAttribute(const XmlNamespace& space, const QString& localName) const;

    /// An attribute that exists keeps its place.
    void setAttribute(const QString& name, const QString& value);
    void setAttribute(const QString& name, double number);
    void setAttribute(const XmlNamespace& space, const QString& localName, const QString& value);
    void removeAttribute(const QString& name);
    void removeAttribute(const XmlNamespace& space, const QString& localName);

    /// The namespaces declared on this very element.
    std::vector<XmlNamespace> namespaceDeclarations() const;
    /// Has the namespace declared here, instead of on each descendant that uses it.
    void declareNamespace(const XmlNamespace& space);

    /// Elements, text and CDATA sections, in document order.
    std::vector<XmlNode> nodes() const;
    /// The same nodes where the element keeps them, for a reader that walks them without a copy of each handle. They
    /// last while the element lives and its own content is not changed; changes below them do not move them.
    std::span<const XmlNode> nodesInPlace() const;
    /// The child elements; all of them, or those with a local name.
    std::vector<XmlElement> children() const;
    std::vector<XmlElement> children(const QString& localName) const;
    /// The first child element with the local name, or a null element.
    XmlElement child(const QString& localName) const;
    XmlElement child(const XmlNamespace& space, const QString& localName) const;
    /// The elements below this one in document order; all of them, or those with a local name.
    std::vector<XmlElement> descendants(const QString& localName = {}) const;
    /// The text and CDATA directly inside this element, joined.
    QString text() const;

    /// Adds `child` itself (a null one is ignored; one that contains this element is cloned) and returns what was
    /// added.
    XmlElement appendChild(const XmlElement& child);
    /// Adds a new element called `name` and returns it.
    XmlElement appendChild(const QString& name);
    /// As appendChild(), before the node at `index` of nodes().
    XmlElement insertChild(int index, const XmlElement& child);
    void appendText(const QString& text);
    void appendCData(const QString& text);
    void removeChild(const XmlElement& child);
    void removeAllNodes();
    /// Drops the attributes, declarations and nodes, and keeps the name.
    void clear();

    XmlElement clone() const;

    enum class Format { Compact, Indented };
    /// The element as XML text, without an XML declaration. Elements that hold text are never indented inside.
    QString toString(Format format = Format::Indented) const;
    /// The XML text of what is inside the element, compact.
    QString innerXml() const;

private:
    friend class XmlReader;
    friend class XmlFoundAttributes;
    struct Data;

    std::shared_ptr<Data> m_data;
};

/// What XmlElement::findAttributes() found: for each of the names in its place, what findAttributeView(),
/// findAttribute() and findAttributeText() give for that name. It lasts while the element lives and its attributes are
/// not changed.
class XmlFoundAttributes final {
public:
    bool has(qsizetype index) const { return m_found[std::size_t(index)] != nullptr; }
    std::optional<QAnyStringView> view(qsizetype index) const;
    std::optional<QString> value(qsizetype index) const;
    std::optional<XmlText> text(qsizetype index) const;

private:
    friend class XmlElement;

    static XmlText textOf(const XmlElement::Data& data, const StoredXmlAttribute& found);

    const XmlElement::Data* m_element = nullptr;
    std::array<const StoredXmlAttribute*, XmlAttributeNames::mostNames> m_found{};
};

/// One piece of an element's content.
struct XmlNode {
    enum class Kind { Element, Text, CData };

    Kind kind = Kind::Element;
    /// Null unless the node is an element.
    XmlElement element;
    /// Empty for an element.
    QString text;

    bool isElement() const { return kind == Kind::Element; }
};

/// Reads a document and returns its root. Comments, processing instructions, the document type and text that is only
/// white space are dropped; entities that a document declares itself are not expanded. Throws ParseError.
XmlElement parseXml(const QString& text);
/// As above, in the encoding that the bytes announce (UTF-8 if none).
XmlElement parseXml(const QByteArray& bytes);
/// As parseXml(const QString&) of the bytes decoded from UTF-8, whatever encoding the document announces, without
/// making the decoded copy: the tree keeps its values in these very bytes, which are not copied either when they are
/// handed over.
XmlElement parseUtf8Xml(QByteArray utf8);
inline XmlElement parseXml(const char* utf8)
{
    return parseXml(QByteArray(utf8));
}

/// Escapes "&", "<", ">" and the double quote.
QString escapeXml(const QString& text);

} // namespace data
