/*
 * Checks the XML elements that parseXml() and parseUtf8Xml() return: reading names, namespaces,
 * attributes and mixed content, finding attributes, changing elements and writing them back. An
 * XmlElement behaves as a handle: a copy shares its content with the element it was copied from,
 * while clone() gives content of its own. Several tests lean on this by changing an element
 * through one handle and then looking at another handle or at a clone. Attributes can be asked for
 * as string, view or text, singly or many names at once, and the tests hold these answers against
 * each other. Text that cannot be accepted has to end in a ParseError.
 */
#include "data/Xml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace data;

namespace {

// Goes through std::string so that gtest prints readable text on failure and the result compares
// directly with raw string literals.
std::string compact(const XmlElement& element)
{
    return element.toString(XmlElement::Format::Compact).toStdString();
}

} // namespace

TEST(Xml, ReadsNamespacesAttributesAndMixedContent)
{
    const XmlElement root = parseXml(R"(<?xml version="1.0"?><!-- note -->
        <r xmlns="urn:d" xmlns:p="urn:p" z="1" a="" p:a="2">
            <p:c xmlns:p="urn:inner">one<b/><![CDATA[<two>]]></p:c>
            <p:c/>
        </r>)");

    EXPECT_EQ(root.namespaceUri(), "urn:d");
    // Namespace declarations are not listed as attributes: xmlns and xmlns:p come first in the
    // tag, yet the first attribute is z.
    EXPECT_EQ(root.attributes().front().name(), "z");
    // QString treats null and empty as equal, so this shows that a is there and has no characters;
    // for b, which is not there, the optional itself is empty.
    EXPECT_EQ(root.findAttribute("a"), QString());
    EXPECT_EQ(root.findAttribute("b"), std::nullopt);
    // This lookup goes by URI: the prefix "other" is declared nowhere, and still p:a is found
    // because its URI is urn:p. The plain a has no namespace and is passed over.
    EXPECT_EQ(root.attribute({"other", "urn:p"}, "a"), "2");
    // The line breaks and indentation around the two children leave no text nodes; with them there
    // would be five.
    ASSERT_EQ(root.nodes().size(), 2U);
    // The first child binds p to urn:inner for itself and its content, and the second is back
    // under the root's urn:p. That is why asking for c in urn:p passes over the first and gives
    // the second.
    EXPECT_EQ(root.children()[0].namespaceUri(), "urn:inner");
    EXPECT_EQ(root.child({"", "urn:p"}, "c"), root.children()[1]);
    // A bare local name matches whatever the namespace, so the first p:c answers. Its text joins
    // the text node and the CDATA section across the b element between them.
    EXPECT_EQ(root.child("c").text(), "one<two>");
    // Written by itself, the child has to declare the prefix p that the root declared for it, or
    // the result would not be complete.
    EXPECT_EQ(compact(root.children()[1]), R"(<p:c xmlns:p="urn:p"/>)");
    // A child that is missing gives an empty element and not an error, so lookups can be chained
    // without a check after each step.
    EXPECT_TRUE(root.child("no").child("such").attribute("x").isEmpty());
}

TEST(Xml, WalksTheNodesWhereTheElementKeepsThem)
{
    const XmlElement root = parseXml("<r>one<a><x/></a><b/></r>");

    // The span points into the element's own storage and holds its direct nodes: the text, a and
    // b. The x inside a belongs to a and is not counted.
    const std::span<const XmlNode> nodes = root.nodesInPlace();
    ASSERT_EQ(nodes.size(), 3U);
    EXPECT_EQ(nodes[0].text, "one");
    EXPECT_EQ(nodes[1].element, root.children()[0]);
    EXPECT_EQ(nodes[2].element, root.children()[1]);
    // A reader that lets go of each child as it goes leaves the nodes of the parent where they are.
    XmlElement(nodes[1].element).clear();
    // The address is the same: clear() emptied a but neither moved nor removed the node that holds
    // it, so the span taken above can still be read.
    EXPECT_EQ(root.nodesInPlace().data(), nodes.data());
    // clear() was called on a temporary copy, and yet the element in the parent is empty, because
    // copies share their content.
    EXPECT_TRUE(nodes[1].element.nodesInPlace().empty());
    EXPECT_TRUE(XmlElement().nodesInPlace().empty());
}

TEST(Xml, FindsAnAttributeByTheNameAsWritten)
{
    // Names of up to three characters are told apart by their length and characters alone, longer ones spelled out.
    const XmlElement root = parseXml(R"(<r xmlns:p="urn:p" a="1" p:a="2" pa="3" p:ab="4" e="" abc="5" abcd="6"/>)");

    // The misses are near hits: "p:" and ":a" lack one half of p:a, q:a has another prefix, abd
    // and abce differ from abc and abcd in the last character, and ab is there as p:ab but not by
    // itself. The prefix is part of the name here, so a and p:a give different values.
    const std::vector<std::pair<QString, std::optional<QString>>> lookups{{"a", "1"},
                                                                          {"p:a", "2"},
                                                                          {"pa", "3"},
                                                                          {"p:ab", "4"},
                                                                          {"e", ""},
                                                                          {"p:", std::nullopt},
                                                                          {":a", std::nullopt},
                                                                          {"q:a", std::nullopt},
                                                                          {"p:b", std::nullopt},
                                                                          {"b", std::nullopt},
                                                                          {"p:abc", std::nullopt},
                                                                          {"abc", "5"},
                                                                          {"abd", std::nullopt},
                                                                          {"ab", std::nullopt},
                                                                          {"abcd", "6"},
                                                                          {"abce", std::nullopt}};
    for (const auto& [name, value] : lookups) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(root.findAttribute(name), value);
        EXPECT_EQ(root.hasAttribute(name), value.has_value());
        EXPECT_EQ(root.findAttributeView(name).has_value(), value.has_value());
    }
    // The comparison in the loop cannot tell an empty value from a null one. An attribute that is
    // there without characters has to give a string that is empty but not null.
    EXPECT_FALSE(root.findAttribute("e")->isNull());
}

TEST(Xml, FindsNamesTogetherAsOneByOne)
{
    // Sixteen names, several of which share a bit of the element's set, on elements as read, as changed and as built.
    const std::vector<QString> spelt{"a",   "p:a", "pa",    "p:ab", "e",   "p:", ":a",   "q:a",
                                     "p:b", "b",   "p:abc", "abc",  "abd", "ab", "abcd", "abce"};
    // Built from spelt in the same order, because a result is asked for by the position of its
    // name: found.value(3) belongs to spelt[3], which is p:ab.
    const XmlAttributeNames names{spelt[0], spelt[1], spelt[2],  spelt[3],  spelt[4],  spelt[5],  spelt[6],  spelt[7],
                                  spelt[8], spelt[9], spelt[10], spelt[11], spelt[12], spelt[13], spelt[14], spelt[15]};
    const XmlElement read = parseXml(R"(<r xmlns:p="urn:p" a="1" p:a="2" pa="3" p:ab="4" e="" abc="5" abcd="6"/>)");
    XmlElement changed = parseXml(R"(<r xmlns:p="urn:p" a="1" p:a="2" pa="3" p:ab="4" e="" abc="5" abcd="6"/>)");
    // abd comes in with a value that is not ASCII and abc goes, so these two names answer the
    // other way round than on the element as read.
    changed.setAttribute("abd", QString::fromUtf16(u"\u00E9"));
    changed.removeAttribute("abc");
    // Has just b and p:b, which neither of the parsed elements has. The empty element at the end
    // of the list has none of the names.
    XmlElement built("r");
    built.setAttribute("b", "7");
    built.setAttribute({"p", "urn:p"}, "b", "8");
    for (const XmlElement& element : {read, changed, built, XmlElement()}) {
        SCOPED_TRACE(compact(element));
        const XmlFoundAttributes found = element.findAttributes(names);
        for (qsizetype index = 0; index < std::ssize(spelt); ++index) {
            const QString& name = spelt[std::size_t(index)];
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(found.has(index), element.hasAttribute(name));
            EXPECT_EQ(found.value(index), element.findAttribute(name));
            // The view is compared with the single lookup of a view and not with hasAttribute();
            // the text further down has to be there for each attribute that the element has.
            EXPECT_EQ(found.view(index).has_value(), element.findAttributeView(name).has_value());
            if (const auto view = found.view(index)) {
                EXPECT_EQ(view->toString(), element.findAttribute(name));
            }
            const auto text = found.text(index);
            ASSERT_EQ(text.has_value(), element.hasAttribute(name));
            if (text) {
                EXPECT_EQ(text->toString(), element.findAttribute(name));
            }
        }
    }
}

TEST(Xml, AnAttributesTextOutlastsChangesToItsElementAndItsEnd)
{
    std::optional<XmlText> read;
    std::optional<XmlText> set;
    {
        XmlElement root = parseUtf8Xml(QByteArray("<e a=\"\xC3\xA9&amp;x\" b=\"1\"/>"));
        root.setAttribute("c", "set");
        // This value comes from the document, with a two-byte character and an entity to resolve,
        // and the next one from setAttribute(). Both are taken before the element is changed,
        // cleared and destroyed, and both must go on giving the value of the moment they were
        // taken.
        read = root.findAttributeText("a");
        set = root.findAttributeText("c");
        EXPECT_FALSE(root.findAttributeText("d").has_value());
        root.setAttribute("a", "changed");
        root.setAttribute("c", "changed");
        root.clear();
    }
    // Stops the test if one is missing, since the lines below dereference both.
    ASSERT_TRUE(read && set);
    EXPECT_EQ(read->view(), QString::fromUtf16(u"\u00E9&x"));
    EXPECT_EQ(read->toString(), QString::fromUtf16(u"\u00E9&x"));
    EXPECT_EQ(set->view(), QString("set"));
    EXPECT_EQ(set->toString(), "set");
}

TEST(Xml, FindsAttributesAfterEveryChange)
{
    XmlElement element("e");
    for (int index = 0; index < 100; ++index)
        element.setAttribute(QString("a%1").arg(index), index);
    // Replaces the value from the loop and adds no second a7. With a8 removed, the 100 attributes
    // become 99, the number checked for the clone at the end.
    element.setAttribute("a7", "seven");
    element.removeAttribute("a8");
    // This has to be a clone: element is cleared below, and a plain copy would lose its attributes
    // with it.
    const XmlElement copy = element.clone();
    for (const XmlElement& each : {element, copy}) {
        EXPECT_EQ(each.attribute("a7"), "seven");
        EXPECT_EQ(each.attribute("a99"), "99");
        EXPECT_FALSE(each.hasAttribute("a8"));
        EXPECT_FALSE(each.hasAttribute("b7"));
    }

    element.clear();
    EXPECT_FALSE(element.hasAttribute("a7"));
    element.setAttribute("a7", "again");
    EXPECT_EQ(element.attribute("a7"), "again");
    EXPECT_EQ(copy.attributes().size(), 99U);
}

TEST(Xml, ReadsValuesAndTextAsUtf8)
{
    // Around the eight bytes that are looked at together, with the character that is no ASCII on either side.
    const std::vector<QString> texts{"",
                                     "x",
                                     "abcdefgh",
                                     "abcdefghi",
                                     QString::fromUtf8("abcdefg\u00e9"),
                                     QString::fromUtf8("abcdefgh\u00e9"),
                                     QString::fromUtf8("\u00e9abcdefghijklmnop"),
                                     QString::fromUtf8("s1>l2 \u2192 \U0001F600")};
    // In UTF-8 the accented letter takes two bytes: after seven letters it lies across the end of
    // the first eight bytes, after eight it starts right behind them, and in the next text it
    // comes first.
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        // The texts go in unescaped, which works because none has a quote, an ampersand or a
        // less-than sign; the greater-than sign in the last one may stand in both places.
        const QByteArray document = "<a v=\"" + text.toUtf8() + "\">" + text.toUtf8() + "</a>";
        const XmlElement read = parseUtf8Xml(document);
        EXPECT_EQ(read.attribute("v"), text);
        EXPECT_EQ(read.text(), text);
    }
    // Bytes that are no UTF-8 are replaced as the library's decoder replaces them.
    const QByteArray broken("abcdefgh\xff\xfe");
    // The two bad bytes follow directly on eight good ones. The expected value comes from
    // QString::fromUtf8() itself, so the replacement characters must agree in number and place.
    EXPECT_EQ(parseUtf8Xml("<a v=\"" + broken + "\"/>").attribute("v"), QString::fromUtf8(broken));
}

TEST(Xml, ElementsOfOneNameReadEachTheirOwnAttributes)
{
    // Each link has other attributes, or the same in another order or namespace, than the link before it.
    const XmlElement root = parseXml(R"(<r xmlns:p="urn:p" xmlns:q="urn:q">
        <link id="a" x="1" y="2"/>
        <link id="b" x="3" y="4"/>
        <link x="5" id="c"/>
        <link id="d" x="6" y="7" z="8"/>
        <link id="e" p:x="9"/>
        <link id="f" q:x="10"/>
        <link xmlns:p="urn:other" id="g" p:x="11"/>
        <link/>
        <link id="h"/>
    </r>)");

    std::vector<std::string> read;
    for (const XmlElement& link : root.children()) {
        std::string line;
        // The URI is written out because the links e and g both spell p:x but mean different
        // names: g binds p to urn:other for itself.
        for (const XmlAttribute& attribute : link.attributes())
            line += (attribute.name() + "{" + attribute.namespaceUri + "}=" + attribute.value + " ").toStdString();
        read.push_back(line);
    }
    EXPECT_THAT(read, testing::ElementsAre("id{}=a x{}=1 y{}=2 ", "id{}=b x{}=3 y{}=4 ", "x{}=5 id{}=c ",
                                           "id{}=d x{}=6 y{}=7 z{}=8 ", "id{}=e p:x{urn:p}=9 ", "id{}=f q:x{urn:q}=10 ",
                                           "id{}=g p:x{urn:other}=11 ", "", "id{}=h "));
    // The second a has y where the first had x, and y again where the first had y. Comparing each
    // place only with the element before would find one difference and miss the repeat.
    EXPECT_THROW(parseXml("<r><a x=\"1\" y=\"2\"/><a y=\"1\" y=\"2\"/></r>"), ParseError);
}

TEST(Xml, ElementsOfOneNameTellApartNamesThatBeginAlike)
{
    // Names longer and shorter than those of the element before, at the same places, some of them near the end of the
    // text, where fewer bytes are left than are compared at once.
    const std::vector<std::pair<QString, std::vector<std::string>>> cases{
        {R"(<r><e id="1" a="2"/><e idx="3" ab="4"/><e i="5" a="6"/><e id="7"/></r>)",
         {"id=1 a=2 ", "idx=3 ab=4 ", "i=5 a=6 ", "id=7 "}},
        {R"(<r><e abcdefghijklmno="1"/><e abcdefghijklmnop="2"/><e abcdefghijklmnoq="3"/><e abcdefghijklmno="4"/></r>)",
         {"abcdefghijklmno=1 ", "abcdefghijklmnop=2 ", "abcdefghijklmnoq=3 ", "abcdefghijklmno=4 "}},
        {R"(<r><c n="1"/><cc n="2"/><c n="3"/><ccc n="4"/><c/></r>)",
         {"c:n=1 ", "cc:n=2 ", "c:n=3 ", "ccc:n=4 ", "c:"}}};
    // The second case has names of 15 and 16 letters, two of them alike up to the last letter. In
    // the third the element names grow from c to ccc while the attribute stays n.
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        std::vector<std::string> read;
        for (const XmlElement& element : parseXml(text).children()) {
            // Element names other than e go in front of the line, so taking c for cc would show
            // even where the attributes are equal.
            std::string line = element.localName() == "e" ? "" : element.localName().toStdString() + ":";
            for (const XmlAttribute& attribute : element.attributes())
                line += (attribute.name() + "=" + attribute.value + " ").toStdString();
            read.push_back(line);
        }
        EXPECT_EQ(read, expected);
    }
    // Elements that write the names of the one before them again, and then one of them once more.
    EXPECT_THROW(parseXml(R"(<r><a x="1" y="2"/><a x="1" y="2" x="3"/></r>)"), ParseError);
    // The middle element leaves out y, so the third has x and z like its predecessor and then z a
    // second time, at a place where the predecessor had nothing.
    EXPECT_THROW(parseXml(R"(<r><a x="1" y="2" z="3"/><a x="1" z="2"/><a x="1" z="2" z="3"/></r>)"), ParseError);
}

TEST(Xml, ElementsOutliveTheirDocumentAndChangeWhatTheyWereReadWith)
{
    XmlElement kept;
    XmlElement changed;
    XmlElement copy;
    {
        const XmlElement root = parseUtf8Xml(R"(<r xmlns:p="urn:p"><a p:v="1" w="2">t<b/></a><c v="3"/></r>)");
        kept = root.child("a");
        changed = root.child("c");
        // Cloned before w is removed from kept, so the clone still has both attributes afterwards.
        copy = root.child("a").clone();
        changed.setAttribute("v", "4");
        changed.setAttribute("n", "5");
        changed.appendChild("d");
        changed.appendText("u");
        kept.removeAttribute("w");
    }
    EXPECT_EQ(kept.attribute({"", "urn:p"}, "v"), "1");
    EXPECT_EQ(kept.attribute("p:v"), "1");
    EXPECT_FALSE(kept.hasAttribute("w"));
    // The declaration of p stood on the root, which is out of scope by now. The element still
    // knows the URI and declares the prefix itself when written.
    EXPECT_EQ(compact(kept), R"(<a xmlns:p="urn:p" p:v="1">t<b/></a>)");
    // Setting v again keeps its place before the new n, and the appended nodes follow in the order
    // of the calls.
    EXPECT_EQ(compact(changed), R"(<c v="4" n="5"><d/>u</c>)");
    EXPECT_EQ(copy.attributes().at(0).name(), "p:v");
    EXPECT_EQ(copy.attributes().at(1).value, "2");
    EXPECT_EQ(copy.text(), "t");

    // Nodes that a reader walks where the element keeps them stay there until the element's own content changes.
    XmlElement root = parseXml("<r><a/><b/><c/></r>");
    // Taken before the removal: b moves from place 1 to 0, then x goes in at 1 in front of c,
    // which gives b, x, c.
    const XmlElement b = root.children()[1];
    root.removeChild(root.children()[0]);
    root.insertChild(1, XmlElement("x"));
    ASSERT_EQ(root.nodesInPlace().size(), 3U);
    EXPECT_EQ(root.nodesInPlace()[0].element, b);
    EXPECT_EQ(compact(root), "<r><b/><x/><c/></r>");
}

TEST(Xml, WritesWhatReadsBackTheSame)
{
    const XmlNamespace extra{"x", "urn:x"};
    XmlElement root({"", "urn:d"}, "r");
    root.declareNamespace(extra);
    XmlElement child = root.appendChild("c");
    // The value holds a quote, a less-than sign and a line break. The line break has to be written
    // as a character reference, since an XML reader turns a bare one in an attribute into a space.
    child.setAttribute(extra, "v", "a\"<\n");
    child.setAttribute("n", 0.5);
    // The sequence ]]> would end a CDATA section, so the text is written as two sections, the
    // first with x]] and the second with >y, and reading joins them again.
    child.appendCData("x]]>y");

    // Without a format the output is indented by two spaces. Nothing is added inside c, which has
    // text, because white space there would become part of it. The prefix x is declared on the
    // root and not again on c.
    EXPECT_EQ(root.toString().toStdString(), "<r xmlns=\"urn:d\" xmlns:x=\"urn:x\">\n"
                                             "  <c x:v=\"a&quot;&lt;&#xA;\" n=\"0.5\">"
                                             "<![CDATA[x]]]]><![CDATA[>y]]></c>\n</r>");
    const XmlElement reread = parseXml(root.toString()).child("c");
    EXPECT_EQ(reread.attribute(extra, "v"), "a\"<\n");
    EXPECT_EQ(reread.text(), "x]]>y");
}

TEST(Xml, ValuesReadInPlaceLeaveTheTextAloneAndOutliveIt)
{
    auto bytes = std::make_unique<QByteArray>("<a v=\"x &amp; y\" w=\"&#65;&lt;\"><b v=\"1\"/></a>");
    const QByteArray original = *bytes;
    const XmlElement root = parseXml(*bytes);
    EXPECT_EQ(*bytes, original);
    bytes.reset();

    const XmlElement copy = root.clone();
    // This is the root's child and not the clone's, so the new value must not reach the clone,
    // where v stays 1.
    XmlElement b = root.child("b");
    b.setAttribute("v", "2");
    EXPECT_EQ(root.attribute("v"), "x & y");
    // Character 65 is A and the entity after it is a less-than sign: numeric and named references
    // are both resolved.
    EXPECT_EQ(root.attributes().at(1).value, "A<");
    EXPECT_EQ(b.attribute("v"), "2");
    EXPECT_EQ(copy.child("b").attribute("v"), "1");
    EXPECT_EQ(copy.attribute("w"), "A<");

    // Another encoding is converted by the parser, away from the text.
    const QString text("<a v=\"\u00e9t\u00e9\"/>");
    // A little-endian byte order mark followed by the UTF-16 units of the string. size() counts
    // units of two bytes, hence the factor 2.
    const QByteArray wide =
        QByteArray("\xff\xfe") + QByteArray(reinterpret_cast<const char*>(text.utf16()), 2 * text.size());
    EXPECT_EQ(parseXml(wide).attribute("v"), QString::fromUtf8("\u00e9t\u00e9"));

    // Bytes known to be UTF-8 are read as such, whatever the document says, and stay as they were.
    const QByteArray utf8("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a v=\"\u00e9t\u00e9\"/>");
    // Both calls pass over the declared encoding. Were it obeyed, the two bytes of each accented
    // letter would come out as two characters.
    EXPECT_EQ(parseUtf8Xml(utf8).attribute("v"), parseXml(QString::fromUtf8(utf8)).attribute("v"));
    EXPECT_EQ(parseUtf8Xml(utf8).attribute("v"), QString::fromUtf8("\u00e9t\u00e9"));
    EXPECT_EQ(utf8, QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a v=\"\u00e9t\u00e9\"/>"));
}

TEST(Xml, AnElementNeverComesToHoldItself)
{
    XmlElement root("a");
    // appendChild() returns the new b, to which the root is then given as a child. What goes in is
    // a copy of the root as it stood, with an empty b; the element itself would make a loop, and
    // writing it would never end.
    root.appendChild("b").appendChild(root);
    EXPECT_EQ(compact(root), "<a><b><a><b/></a></b></a>");
}

TEST(Xml, RefusesMalformedTextAndExpandsNoEntities)
{
    // Nothing at all, text without an element, crossed tags, two roots, and elements nested
    // 100,000 deep. The last is well formed and is refused for its depth.
    for (const QByteArray& text : {QByteArray(), QByteArray("text"), QByteArray("<a><b></a>"), QByteArray("<a/><b/>"),
                                   QByteArray("<a>").repeated(100'000) + QByteArray("</a>").repeated(100'000)})
        EXPECT_THROW(parseXml(text), ParseError) << text.left(10).toStdString();
    // The external entity is not fetched: its reference stays in the text as written, while the
    // character reference next to it becomes A.
    EXPECT_EQ(parseXml(R"(<!DOCTYPE a [<!ENTITY e SYSTEM "file:///etc/hostname">]><a>&e;&#65;</a>)").text(), "&e;A");
}

TEST(Xml, RefusesAnAttributeGivenTwice)
{
    // Elements with few attributes and with many are checked in different ways.
    QString many;
    for (int i = 0; i < 40; ++i)
        many += QString(" f%1=\"%1\"").arg(i);
    // Names are the same when URI and local name are: with p and q both bound to urn:p, p:x and
    // q:x clash though they are spelt differently. Declaring one prefix twice is refused too.
    for (const QString& text :
         {QString(R"(<a width="10" width="20"/>)"), QString(R"(<a><b k:x="1" k:x="2"/></a>)"),
          QString(R"(<a xmlns:p="urn:p" xmlns:q="urn:p"><b p:x="1" q:x="2"/></a>)"),
          QString(R"(<a xmlns:p="urn:p" xmlns:p="urn:q"/>)"), QString(R"(<a%1 f7="again"/>)").arg(many),
          QString(R"(<a xmlns:p="urn:p" xmlns:q="urn:p"><b%1 p:x="1" q:x="2"/></a>)").arg(many),
          // After elements of the same name whose attributes differ, as the last one's did.
          QString(R"(<r><a x="1" y="2"/><a x="3" y="4"/><a x="5" x="6"/></r>)"),
          QString(R"(<r><a x="1" y="2"/><a x="3"/><a x="5" y="6" y="7"/></r>)"),
          QString(R"(<r><a x="1" y="2"><a x="3" x="4"/></a></r>)")}) {
        // Caught by hand and not with EXPECT_THROW, because the message is checked as well: the
        // texts must fail for the repeat and not for another error.
        try {
            parseXml(text);
            ADD_FAILURE() << text.toStdString();
        } catch (const ParseError& error) {
            EXPECT_THAT(error.message().toStdString(), testing::HasSubstr("given twice")) << text.toStdString();
        }
    }
    // The counterpart: p and q stand for different URIs, so p:x, q:x and x are three names.
    const XmlElement distinct = parseXml(R"(<a xmlns:p="urn:p" xmlns:q="urn:q" p:x="1" q:x="2" x="3"/>)");
    EXPECT_EQ(distinct.attributes().size(), 3U);
    // f0 to f39 and the two prefixed names make 42; the two declarations are not counted.
    const XmlElement wide = parseXml(QString(R"(<a xmlns:p="urn:p" xmlns:q="urn:q"%1 p:x="1" q:x="2"/>)").arg(many));
    EXPECT_EQ(wide.attributes().size(), 42U);
    EXPECT_EQ(wide.attribute("f39"), "39");
}
