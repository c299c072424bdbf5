/*
 * Tests how texts from documents become numbers, flags, tags and ids, how the factory makes
 * elements, and how a model maps symbols and link scopes to proxies. The FactoryTest cases need no
 * view; the ModelTest ones run in the fixture's. A proxy class is registered under a name first,
 * then a mappings document that uses the name is made into a model, and the view gets that model.
 * The two proxy classes here leave traces, a number or a line in a list, that show which proxy was
 * asked.
 */
#include "DiagramFixture.h"

#include "diagram/Attributes.h"
#include "diagram/DiagramFactory.h"
#include "diagram/model/DiagramModel.h"
#include "diagram/model/ILinkProxy.h"
#include "diagram/model/ISpriteProxy.h"
#include "diagram/view/DiagramLink.h"

#include <QRegularExpression>

#include <cmath>

namespace dravlo::diagram {
namespace {

using ModelTest = DiagramFixture;

/// Takes no links to racks, and names its sprites after its own number.
class PickyProxy final : public ISpriteProxy {
public:
    explicit PickyProxy(int number) : m_number(number) {}
    QString createDataObject(IDiagramElement*) override { return QString::number(m_number); }
    // Only rack is turned down, so a sprite with this proxy may still be linked to its own kind.
    bool preAcceptLinkTarget(const QString&, const QString& target, IDiagramElement*) override
    {
        return target != "rack";
    }

private:
    int m_number;
};

/// Writes down, under the tag of its entry, which scope each of its links has left.
class ScopeProxy final : public ILinkProxy {
public:
    // The proxies of all three scopes write to one list, so it also shows the order in which they
    // were called.
    ScopeProxy(QString tag, std::shared_ptr<QStringList> heard) : m_tag(std::move(tag)), m_heard(std::move(heard)) {}
    // A null old scope means that the link had none yet, as when it is read from a document.
    void scopeChanged(DiagramLink* link, const QString& oldScope) override
    {
        *m_heard << m_tag + ' ' + link->dataobjectid() + " left " + (oldScope.isNull() ? "nothing" : oldScope);
    }

private:
    QString m_tag;
    std::shared_ptr<QStringList> m_heard;
};

TEST(FactoryTest, ReadsAttributeTexts)
{
    // A flag is false only if it is empty or is the word false in any case. The space after the
    // last text here is enough to make it true, and so is a 0.
    for (const char* text : {"true", "0", "no", "False "})
        EXPECT_TRUE(DiagramFactory::parseBoolean(text)) << text;
    for (const char* text : {"", "false", "FALSE"})
        EXPECT_FALSE(DiagramFactory::parseBoolean(text)) << text;
    // Fractions are cut off towards zero, so -3.9 gives -3 and not -4. What is no number gives -1.
    EXPECT_EQ(DiagramFactory::parseIndex("-3.9"), -3);
    EXPECT_EQ(DiagramFactory::parseIndex("12px"), -1);
    // Four parts give three indices here, and 0x1A is read as hexadecimal: 16 + 10 = 26.
    EXPECT_EQ(DiagramFactory::parseIndexArray("1,,x,0x1A"), std::vector({1, 0, 26}));
}

TEST(FactoryTest, AnAttributeReadsAlikeAsTheDocumentHasItAndAsSetText)
{
    // Numbers and flags are read from the document's bytes where they are short ASCII, and from a text otherwise.
    const QString longNumber = QString(300, u'1');
    // Several texts are at the edge of what a plain reading of digits can do. The slash is the
    // character just before 0 in ASCII, and 1234567890123456789 is past 2^53, beyond which a
    // double no longer holds each whole number. Two texts have letters or digits outside ASCII.
    const QString texts[] = {QString("12.5"),
                             QString(" -7 "),
                             QString("1e3"),
                             QString("x"),
                             QString(""),
                             QString("FALSE"),
                             QString("falsé"),
                             QString("١٢"),
                             longNumber,
                             QString("0"),
                             QString("007"),
                             QString("48"),
                             QString("-0"),
                             QString("+5"),
                             QString("5 "),
                             QString("4/"),
                             QString("123456789012345"),
                             QString("1234567890123456789"),
                             QString("-12"),
                             QString("-"),
                             QString("-x"),
                             QString("-1234567890123456")};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        data::XmlElement set("a");
        set.setAttribute("v", text);
        // Writing the element and parsing its UTF-8 gives the same attribute as it stands in a
        // document, to be compared with the one set from a text.
        const data::XmlElement read = data::parseUtf8Xml(set.toString().toUtf8());
        for (const data::XmlElement& element : {set, read}) {
            const double number = attributes::number(element, "v", 42);
            const double expected = DiagramFactory::parseNumber(text);
            // NaN is not equal to itself, so two of them have to be accepted separately.
            EXPECT_TRUE(number == expected || (std::isnan(number) && std::isnan(expected))) << number;
            EXPECT_EQ(attributes::flag(element, "v", false), DiagramFactory::parseBoolean(text));
            EXPECT_EQ(attributes::readText(element, "v", [](QStringView view) { return view.toString(); }), text);
        }
        // The element has no attribute w: numbers and flags then give the fallback, and a text
        // reads as empty.
        EXPECT_EQ(attributes::number(read, "w", 42), 42);
        EXPECT_TRUE(attributes::flag(read, "w", true));
        EXPECT_EQ(attributes::readText(read, "w", [](QStringView view) { return view.size(); }), 0);
    }
}

TEST(FactoryTest, ATagMatchesInAnyCaseAsItsLowerCaseDoes)
{
    // Lower case can change a name's length or leave a letter that compares equal in another case.
    for (const QString& name : {QString("anchor"), QString("ANCHOR"), QString("aNcHoR"), QString("anchors"),
                                QString("anch"), QString(""), QString("ANCHOr\u0131"), QString("\u0130nchor"),
                                QString("anchor\u017F"), QString("\u212Anchor"), QString("\u212Aanchor")}) {
        const data::XmlElement element(name);
        for (const QString& tag : {QString("anchor"), QString("anchors"), QString("anchoris"), QString("kanchor")})
            EXPECT_EQ(attributes::hasTag(element, tag), attributes::tagOf(element) == tag)
                << name.toStdString() << " " << tag.toStdString();
    }
    EXPECT_TRUE(attributes::hasTag(data::XmlElement("Anchor"), u"anchor"));
    EXPECT_FALSE(attributes::hasTag(data::XmlElement("sprite"), u"anchor"));
}

TEST(FactoryTest, AnIdAsTheDocumentHasItComparesAsItsText)
{
    // Ids are compared byte by byte up to the first one that is not ASCII.
    const QString texts[] = {QString("s0>l4"),   QString("s0>l40"),   QString("s0>l"),
                             QString(""),        QString("s\u00E9"),  QString("se"),
                             QString("\u00E9s"), QString("s\u00E9x"), QString("\u4E2D")};
    for (const QString& text : texts) {
        const QByteArray utf8 = text.toUtf8();
        for (const QString& other : texts) {
            const bool expected = text == other;
            EXPECT_EQ(attributes::sameText(QUtf8StringView(utf8), other), expected)
                << text.toStdString() << " " << other.toStdString();
            EXPECT_EQ(attributes::sameText(text, other), expected);
        }
    }
}

TEST_F(ModelTest, TheOneFactoryMakesEveryTag)
{
    const auto& factory = DiagramFactory::getInstance();
    for (const char* tag : {"anchor", "annotation", "linkannotation", "group", "link", "sprite", "layer", "links",
                            "sprites", "annotations", "lane", "panel", "column", "panels", "columns"}) {
        const auto element = factory.createElement(tag, view.get());
        EXPECT_EQ(element->getTagName(), tag);
        EXPECT_TRUE(element->did().contains(QRegularExpression("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"))) << tag;
    }
    // The factory itself knows tags in lower case only and gives null for others.
    EXPECT_EQ(factory.createElement("Sprite", view.get()), nullptr);
    // The instance exists by now, so making another is refused, and the refusal must leave the
    // first in place.
    EXPECT_EQ(errorCodeOf([] { DiagramFactory second; }), DiagramError::FACTORYALREADYCREATED);
    EXPECT_EQ(&DiagramFactory::getInstance(), &factory);
}

TEST_F(ModelTest, EachEntryHasOneProxyMadeOnFirstUse)
{
    // The registered function keeps its own share of the counter, so the counter lasts as long as
    // the registration does.
    const auto made = std::make_shared<int>(0);
    DiagramModel::registerProxyClass("Picky", [made](DiagramView*) { return std::make_unique<PickyProxy>(++*made); });
    // The box is mapped twice, and the later entry counts: its proxy and its size of 60 by 30. The
    // disc has a width without a height and keeps its symbol's 40 by 40. The rack has no entry at
    // all.
    view->setModel(std::make_shared<DiagramModel>(data::parseXml(R"(<Mappings>
        <sprite id="box" width="1" height="1"/> <sprite id="box" proxyclass="Picky" width="60" height="30"/>
        <sprite id="disc" proxyclass="Picky" width="60"/> </Mappings>)")));
    // Reading the mappings makes no proxy yet; the numbers below follow the order in which the
    // symbols are first used.
    EXPECT_EQ(*made, 0);

    const auto create = [&](const QString& symbol) { return view->createSprite(symbol, QPointF(99, 99), true, false); };
    const auto box = create("box");
    const auto disc = create("disc");
    const auto rack = create("rack");
    // The second box is named 1 again because it shares the proxy of the first. Without an entry,
    // the rack gets the default name.
    EXPECT_EQ(namesOf(Objects{box.get(), disc.get(), create("box").get(), rack.get()}),
              QStringList({"1", "2", "1", "sprite"}));
    EXPECT_EQ(box->innerbox().size(), QSizeF(60, 30));
    EXPECT_EQ(disc->innerbox().size(), QSizeF(40, 40));
    EXPECT_EQ(box->getLinkableSpriteIDs(), std::vector<QStringList>({QStringList({"box", "disc"})}));
    EXPECT_TRUE(rack->canLinkToNew("rack"));
}

TEST_F(ModelTest, TheProxyOfALinksScopeHearsOfTheScopeThatItLeft)
{
    const auto heard = std::make_shared<QStringList>();
    data::XmlElement mappings("mappings");
    // Each class has to be registered before the model is made from the mappings, since a model
    // refuses a class name that it does not know.
    for (const QString tag : {"lanelink", "panellink", "viewlink"}) {
        DiagramModel::registerProxyClass(
            "Scope." + tag, [tag, heard](DiagramView*) { return std::make_unique<ScopeProxy>(tag, heard); });
        mappings.appendChild(tag).setAttribute("proxyclass", "Scope." + tag);
    }
    view->setModel(std::make_shared<DiagramModel>(mappings));

    // Each link that is read is heard once, by the proxy of the scope it is read into, whether or not anyone listens.
    loadFile("plant.xml");
    // The order in which links are read is left open, but each must appear exactly once.
    EXPECT_THAT(*heard, testing::UnorderedElementsAre("lanelink a-b left nothing", "panellink b-c left nothing",
                                                      "viewlink c-d left nothing", "lanelink e-f left nothing"));
    // Finding the scope of a link while reading it is no edit.
    EXPECT_FALSE(view->modified());

    heard->clear();
    QStringList events;
    view->addEventListener(DiagramEvent::LINK_SCOPECHANGED, stage.get(), [&](DiagramEvent& event) {
        events << nameOf(event.diagramelement()) + ' ' + event.property + ' ' + textOf(event.oldvalue);
    });
    // The first move takes the sprite to another lane, the second to another panel. Each time the
    // proxy of the scope that the link enters is told which one it left.
    find("a")->setPosition(100, 260);
    find("a")->setPosition(100, 300);
    EXPECT_THAT(*heard, testing::ElementsAre("panellink a-b left lane", "viewlink a-b left panel"));
    EXPECT_THAT(events, testing::ElementsAre("a-b scope lane", "a-b scope panel"));
    EXPECT_TRUE(view->modified());
}

TEST_F(ModelTest, MalformedMappingsAreRefused)
{
    // A second lane entry is refused, unlike a second entry for the same sprite, where the later
    // one counts.
    for (const char* text : {"<map/>", "<mappings><sprite/></mappings>", "<mappings><sprite id=''/></mappings>",
                             "<mappings><lane/><lane/></mappings>", "<mappings><column/></mappings>",
                             "<mappings><panel proxyclass='no.Such'/></mappings>"})
        EXPECT_EQ(errorCodeOf([&] { DiagramModel model(data::parseXml(text)); }), DiagramError::INVALID_MODELFILEFORMAT)
            << text;
    // The message has to carry the class name, so that the faulty entry can be found in the
    // mappings.
    EXPECT_THAT([] { DiagramModel::getProxyClass("no.Such"); },
                testing::ThrowsMessage<DiagramError>(testing::HasSubstr("no.Such")));
}

} // namespace
} // namespace dravlo::diagram
