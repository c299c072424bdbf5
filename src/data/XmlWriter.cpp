/*
 * Writes an element tree as XML text by recursion, appending to one output string. Each element
 * works on its own copy of the prefixes in force, so what its tag declares reaches its descendants
 * but not its siblings. The start tag must come before the children, because it completes the copy
 * that decides which declarations they leave out.
 */
#include "data/Xml.h"

#include <QHash>

#include <algorithm>

namespace data {

namespace {

constexpr int indentWidth = 2;

/// The namespaces in force, by prefix.
using Scope = QHash<QString, QString>;

// Escaping comes first: done after the replacements, it would also escape the ampersands of the
// character references.
void appendAttribute(QString& out, const QString& name, const QString& value)
{
    // A reader turns literal line breaks and tabs in an attribute into spaces.
    const QString escaped = escapeXml(value).replace(u'\n', "&#xA;").replace(u'\r', "&#xD;").replace(u'\t', "&#x9;");
    out += u' ' + name + "=\"" + escaped + u'"';
}

// Writes a declaration only where it changes what is in force: below a tag that binds p to urn:a,
// a child with the same pair gets none, while one that binds p to urn:b does.
void declare(QString& out, Scope& scope, const XmlNamespace& space)
{
    if (space.uri.isEmpty() || space.prefix == u"xml" || scope.value(space.prefix) == space.uri)
        return;
    scope.insert(space.prefix, space.uri);
    appendAttribute(out, space.prefix.isEmpty() ? "xmlns" : "xmlns:" + space.prefix, space.uri);
}

/// The start tag without its closing bracket. `scope` gains what the tag declares.
void appendStartTag(QString& out, Scope& scope, const XmlElement& element)
{
    out += u'<' + element.name();
    declare(out, scope, {element.prefix(), element.namespaceUri()});
    for (const XmlNamespace& space : element.namespaceDeclarations()) {
        // The element's own prefix was bound above; declaring it again with another URI would
        // repeat an attribute in one tag, which is not well-formed.
        if (space.prefix != element.prefix() || element.namespaceUri().isEmpty())
            declare(out, scope, space);
    }
    const std::vector<XmlAttribute> attributes = element.attributes();
    for (const XmlAttribute& attribute : attributes) {
        if (!attribute.prefix.isEmpty())
            declare(out, scope, {attribute.prefix, attribute.namespaceUri});
    }
    for (const XmlAttribute& attribute : attributes)
        appendAttribute(out, attribute.name(), attribute.value);
}

void appendElement(QString& out, Scope scope, const XmlElement& element, std::optional<int> indent);

// CDATA has no escapes, so a text holding the terminator is split inside it, over two adjacent
// sections.
void appendNode(QString& out, const Scope& scope, const XmlNode& node, std::optional<int> indent)
{
    if (node.isElement())
        appendElement(out, scope, node.element, indent);
    else if (node.kind == XmlNode::Kind::Text)
        out += escapeXml(node.text);
    else
        out += "<![CDATA[" + QString(node.text).replace("]]>", "]]]]><![CDATA[>") + "]]>";
}

void appendLineBreak(QString& out, std::optional<int> indent)
{
    if (indent)
        out += u'\n' + QString(*indent, u' ');
}

void appendElement(QString& out, Scope scope, const XmlElement& element, std::optional<int> indent)
{
    appendStartTag(out, scope, element);
    const std::vector<XmlNode> nodes = element.nodes();
    if (nodes.empty()) {
        out += u"/>";
        return;
    }
    // Beside text or CDATA, added white space would become content, so one such node turns off
    // indenting for this element and all below it.
    if (!std::all_of(nodes.begin(), nodes.end(), [](const XmlNode& node) { return node.isElement(); }))
        indent.reset();
    const std::optional<int> innerIndent = indent ? std::optional(*indent + indentWidth) : std::nullopt;

    out += u'>';
    for (const XmlNode& node : nodes) {
        appendLineBreak(out, innerIndent);
        appendNode(out, scope, node, innerIndent);
    }
    appendLineBreak(out, indent);
    out += "</" + element.name() + u'>';
}

} // namespace

QString XmlElement::toString(Format format) const
{
    QString out;
    if (!isNull())
        appendElement(out, {}, *this, format == Format::Indented ? std::optional(0) : std::nullopt);
    return out;
}

QString XmlElement::innerXml() const
{
    // What the element's own tag declares is taken as known, so markup inside it comes back as it was written.
    Scope scope;
    // Thrown away: the call is made for what it leaves in `scope`.
    QString startTag;
    appendStartTag(startTag, scope, *this);

    QString out;
    for (const XmlNode& node : nodes())
        appendNode(out, scope, node, std::nullopt);
    return out;
}

QString escapeXml(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace data
