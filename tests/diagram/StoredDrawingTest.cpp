// Drawings as other programs write them: terse, oddly spelled, or with numbers that make no sense.

#include "DiagramFixture.h"

#include "diagram/library/SVGAssetLibrary.h"
#include "diagram/view/LinkRoute.h"

#include <QLineF>

namespace dravlo::diagram {
namespace {

using support::IsColor;

// Builds small drawings from text, so that a test can spell attributes in ways the program's own
// writer might not.
class StoredDrawing : public DiagramFixture {
protected:
    // The three parts are filled in by a single arg() call, so a percent sign and digit inside one
    // of them are not taken for another placeholder.
    void loadLane(const QString& links, const QString& sprites, const QString& annotations = {})
    {
        load(QString("<diagram><panels><panel><lane><links>%1</links><sprites>%2</sprites><annotations>%3</annotations>"
                     "</lane></panel></panels></diagram>")
                 .arg(links, sprites, annotations));
    }

    /// Two boxes, centred on (120, 120) and (420, 320), that hold the ends of the link "l".
    const QString ends = "<sprite dataid='a' spriteid='box' box='100,100,40,40'>"
                         "<anchor id='from' target='l' dx='20' dy='20'/></sprite>"
                         "<sprite dataid='b' spriteid='box' box='400,300,40,40'>"
                         "<anchor id='to' target='l' dx='20' dy='20'/></sprite>";

    // The link names its ends by the ids of the anchors, "from" and "to", not by those of the
    // sprites.
    static QString link(const QString& attributes)
    {
        return "<link id='l' dataid='l' master='from' target='to' " + attributes + "/>";
    }
};

TEST_F(StoredDrawing, ALinkTakesItsTypeAndLookFromWhatItSays)
{
    // Numbers that do not parse as integers, such as 1.5 or "curved", fall back to the default
    // type, while the hexadecimal 0x1 is accepted. The class .global-link is read as
    // .panelscope-link, which also changes the colour.
    const struct {
        const char* attributes;
        DiagramLinkType type;
        QRgb color;
    } cases[] = {
        {"", {}, 0xFFAAAAAA},
        {"styleclass='.link' behaviour='1.5' geometry='curved'", {}, 0xFFAAAAAA},
        {"styleclass='.global-link' behaviour='0x1'",
         {.behaviour = DiagramLinkType::FREE_BEHAVIOUR, .styleselector = ".panelscope-link"},
         0xFF8787DE},
        {"styleclass=''", {.styleselector = ""}, 0xFFAAAAAA},
    };
    for (const auto& [attributes, type, color] : cases) {
        SCOPED_TRACE(attributes);
        // The points are relative to x and y, so the line runs from (120, 120) by (420, 120) to
        // (420, 320). Spaces, semicolons and a plus sign must all be understood. The pixel checked
        // below lies on the first stretch, clear of the box that ends at 140.
        loadLane(link(QString("x='120' y='120' points='0 , 0;300,0;+300,200' ") + attributes), ends);
        EXPECT_EQ(find<DiagramLink>("l")->linktype(), type);
        EXPECT_THAT(picture().pixel(250, 120), IsColor(color));
    }
}

TEST_F(StoredDrawing, ACaptionShowsTheTextOfItsFirstNode)
{
    // Without content the caption keeps its default text, whereas an empty CDATA section makes it
    // empty. Blank text before the first node is skipped. An element counts as one node with all
    // the text inside it, so " west" after the paragraph is dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Name"},
        {"Hall &amp; yard", "Hall & yard"},
        {"\n  <![CDATA[<b>Hall</b>]]>\n", "<b>Hall</b>"},
        {"<![CDATA[]]>", ""},
        {"Hall<![CDATA[ 2]]>", "Hall"},
        {"<p>Hall <b>2</b></p> west", "Hall 2"},
        {"<textfield shapeid='annotation'><![CDATA[]]></textfield>", ""},
    };
    for (const auto& [content, text] : cases) {
        loadLane({}, {}, QString("<annotation dataid='n' spriteid='any' box='0,0,99,16'>%1</annotation>").arg(content));
        EXPECT_EQ(find<DiagramAnnotation>("n")->text(), text) << content;
        // Writing must keep the difference between an empty text and the default one, and must
        // escape markup such as <b> again.
        load(view->toXML().toString());
        EXPECT_EQ(find<DiagramAnnotation>("n")->text(), text) << content << " after writing";
    }
}

TEST_F(StoredDrawing, OfTwoAnchorsWithOneIdTheLaterCounts)
{
    // Puts an anchor with the same id but another target in front of the real one. Works on a
    // copy, because replace() changes the string it is called on.
    loadLane(link("points='120,120 420,320'"),
             QString(ends).replace("<anchor id='from'", "<anchor id='from' target='gone'/><anchor id='from'"));
    EXPECT_EQ(find("a")->anchors().size(), 1U);
    EXPECT_EQ(find("a")->outputlinks().size(), 1U);
}

TEST_F(StoredDrawing, AnAnchorThatIsNoEndOfItsLinkTakesNothingAlong)
{
    loadLane(link("points='120,120 420,320'"),
             ends + "<sprite dataid='c' spriteid='box' box='600,20,40,40'><anchor id='stray' target='l'/></sprite>");
    // The anchor of "c" points at the link, but the link names other anchors as its ends, so
    // removing "c" must leave the link in place.
    view->removeObject(find("c"));
    ASSERT_EQ(view->getObjectsByClass(ObjectClass::Link).size(), 1U);
    find("b")->setPosition(300, 300);
    // The true end still leads the link: the anchor sits 20 in and down from the new corner at
    // (300, 300).
    EXPECT_EQ(find<DiagramLink>("l")->localToGlobal(find<DiagramLink>("l")->points().back()), QPointF(320, 320));
}

TEST_F(StoredDrawing, AnEmptyZoneIndexIsZeroAndAnAbsentOneIsNone)
{
    // Reading has to tell a missing attribute from an empty one: converting both to a number alike
    // would give 0 twice and lose the -1 that means no zone.
    loadLane({}, "<sprite dataid='empty' spriteid='box' box='0,0,9,9' compositebounds='' compositionboundindex=''/>"
                 "<sprite dataid='absent' spriteid='box' box='0,0,9,9'/>");
    EXPECT_EQ(find("empty")->compositionBoundIndex(), 0);
    EXPECT_EQ(find("empty")->compositionElements(), 1);
    EXPECT_EQ(find("absent")->compositionBoundIndex(), -1);
    EXPECT_EQ(find("absent")->compositionElements(), 0);
}

TEST_F(StoredDrawing, SenselessNumbersHarmNothingElse)
{
    // A disc of known colour, centred on (620, 40), that shows whether the rest of the drawing
    // still appears beside the bad input.
    const QString witness = "<sprite dataid='witness' spriteid='disc' box='600,20,40,40'/>";
    // The sprites are selected in an editable view, so their frames have to cope with the bad
    // boxes as well.
    const auto sprite = [](const char* box, const char* content = "") {
        return QString("<sprite spriteid='rack' selected='true' box='%1'>%2</sprite>").arg(box, content);
    };
    // The numbers fail in different ways: 1.0e+999 does not fit a double, 9.0e+15 does but is far
    // beyond a 32-bit integer, and 9.0e+200 is finite until it is squared, as in computing a
    // length.
    const std::pair<QString, QString> cases[] = {
        {link("x='left' y='Infinity' points='0,0 9,9'"), ends},
        {link("points='120,120'"), ends},
        {link("points='120,120 1.0e+999,5 420,320'"), ends},
        {link("points='120,120 9.0e+15,120 9.0e+15,320 420,320' styleclass='.viewscope-link'"), ends},
        {link("points='120,120 9.0e+200,120 420,320' styleclass='.viewscope-link' geometry='1'"), ends},
        {link("points='120,120 420,120 420,320'"), QString(ends).replace("dx='20'", "dx='20px'")},
        {{}, sprite("0,0,0,0") + sprite("90,90,-40,-40") + sprite("1.0e+999,0,9,9") + sprite("0,0,1.0e+999,9")},
        {{}, sprite("-9.0e+12,0,9.9e+12,9.9e+12")},
        {{}, sprite("0,0,50,50", "<svgmodifs><viewport id='viewport'/></svgmodifs>")},
        {{}, sprite("0,0,50,50", "<svgmodifs><viewport id='viewport' width='wide' height='-1'/></svgmodifs>")},
        {{}, "<group selected='true' box='0,0,0,0'/><group box='1.0e+999,0,0,0'>" + sprite("0,0,9,9") + "</group>"},
    };
    makeEditable();
    for (const auto& [links, sprites] : cases) {
        SCOPED_TRACE((links + sprites).toStdString());
        // The witness comes last in the lane, so that an enormous sprite before it does not cover
        // it.
        loadLane(links, sprites + witness);
        EXPECT_THAT(picture().pixel(620, 40), IsColor(0xFF33AA55));

        for (DiagramObject* object : view->getObjectsByClass(ObjectClass::Sprite))
            object->setPlacement(object->innerbox().adjusted(0, 0, 5, 5));
        settle();
        EXPECT_THAT(picture().pixel(620, 40), IsColor(0xFF33AA55));
        EXPECT_TRUE(view->toSVG());
        // What was written from such a drawing must load again without raising an error; -1 stands
        // for no error code.
        EXPECT_EQ(errorCodeOf([&] { load(view->toXML().toString()); }), -1);
    }
}

TEST_F(StoredDrawing, ALinkEndsOutsideTheMiddleOfEveryBundledSymbol)
{
    // Nine columns of 210 fit the stage width of 1900. A pair takes 176 by 101, which leaves space
    // between the cells of 210 by 140.
    constexpr int perRow = 9;
    constexpr double side = 56;
    stage->setSize({1900, 1150});
    view->setSize(1900, 1150);
    settle();
    view->setDefaultlinktype({.behaviour = DiagramLinkType::FREE_BEHAVIOUR});

    int index = 0;
    for (const QString& symbol : SVGAssetLibrary::loadBundled().spritenames()) {
        const int row = index / perRow;
        // The row is computed before index goes up, so both use the same value: index 10 gives row
        // 1, column 1 and the corner (220, 150).
        const QPointF corner(10 + 210 * (index++ % perRow), 10 + 140 * row);
        DiagramSprite* from = addSprite("from", corner, symbol);
        DiagramSprite* to = addSprite("to", corner, symbol);
        from->setPlacement({corner, QSizeF(side, side)});
        to->setPlacement({corner + QPointF(120, 45), QSizeF(side, side)});
        const DiagramLink* link = addLink(from, to);

        // An arrow that ends on the anchor lies hidden under the symbol.
        const Path line = link->route().polyline;
        // Guards back() below, which must not be called on an empty path; the failure is recorded
        // and the other symbols are still checked.
        if (line.empty())
            ADD_FAILURE() << "no line for " << symbol.toStdString();
        else
            EXPECT_GT(QLineF(line.back(), link->points().back()).length(), side / 8) << symbol.toStdString();
    }
    settle();
    support::keepPicture(picture(), "linked-symbols");
}

TEST_F(StoredDrawing, ALinkEndsWhereASearchOfItsSymbolsNodeByNodeEndsItAndEqualLinksAlike)
{
    stage->setSize({1900, 1150});
    view->setSize(1900, 1150);
    settle();
    view->setDefaultlinktype({.behaviour = DiagramLinkType::FREE_BEHAVIOUR});
    // Builds the reference test: a point in the link's coordinates is mapped to the shape's and
    // hit-tested there directly. The matrix is taken once, when the test is made, so neither
    // object may move while it is in use.
    const auto nodeByNode = [](const runtime::DisplayObject* shape, const DiagramLink* link) -> Utils::ShapeTest {
        return
            [shape, toShape = link->matrixTo(shape)](QPointF point) { return shape->hitTestLocal(toShape.map(point)); };
    };

    int shared = 0;
    const QStringList symbols = SVGAssetLibrary::loadBundled().spritenames();
    for (const QString& symbol : symbols) {
        SCOPED_TRACE(symbol.toStdString());
        // Destroys the last symbol's links; the vector of plain pointers is therefore made anew in
        // each round.
        view->removeAll();
        // The same pair twice, in places apart, with links across, along and aslant, both ways.
        std::vector<const DiagramLink*> links;
        for (const QPointF origin : {QPointF(10, 10), QPointF(910, 510)}) {
            DiagramSprite* middle = addSprite("middle", origin + QPointF(150, 150), symbol);
            // Four neighbours, each linked in both directions, at two origins make 16 links for a
            // symbol.
            for (const QPointF offset : {QPointF(0, -140), QPointF(130, 0), QPointF(110, 95), QPointF(-75, 120)}) {
                DiagramSprite* other = addSprite("other", origin + QPointF(150, 150) + offset, symbol);
                links.push_back(addLink(middle, other));
                links.push_back(addLink(other, middle));
            }
        }
        for (const DiagramLink* link : links) {
            const auto* from = link->sourceobject()->shape();
            const auto* to = link->targetobject()->shape();
            // Counts the links whose source shape has a drawing with a serial. The final check
            // wants more than 8 of the 16 for a symbol on average; without it the comparison could
            // pass with the search of shared drawings hardly used.
            shared += Utils::shapeTest(from, link).drawing().serial != 0;
            const Path line = link->route().polyline;
            const Path general =
                LinkRoute::between(nodeByNode(from, link), nodeByNode(to, link), link->points(), true).polyline;
            // Has to be fatal, because the loop below indexes both paths with the same i.
            ASSERT_EQ(line.size(), general.size());
            for (std::size_t i = 0; i < line.size(); ++i)
                EXPECT_LT(QLineF(line[i], general[i]).length(), 1e-6) << i;
        }
        // Both origins add their links in the same order, so link i and link i + half join equal
        // pairs. Once the distance between their first points is added, their lines must begin at
        // the same place.
        const std::size_t half = links.size() / 2;
        for (std::size_t i = 0; i < half; ++i) {
            const QPointF shift = links[i + half]->points().front() - links[i]->points().front();
            EXPECT_LT(
                QLineF(links[i]->route().polyline.front() + shift, links[i + half]->route().polyline.front()).length(),
                1e-6);
        }
    }
    // Most symbols are drawn once for all their instances, and so searched.
    EXPECT_GT(shared, 8 * static_cast<int>(symbols.size()));
}

} // namespace
} // namespace dravlo::diagram
