/*
 * Tests sprites, groups, captions and compositions: how they are read and written, and how they
 * move, resize and go away together. The reading tests hand bare sprite and link markup to
 * loadLane, which wraps it into a document of one lane; reload then writes the view and reads the
 * result, so what is checked after it has survived both. The editing tests build their objects
 * with the fixture and compare boxes in numbers. Malformed input is told apart by the error code
 * that the load gives.
 */
#include "DiagramFixture.h"

#include "diagram/library/SVGAsset.h"
#include "diagram/library/SVGAssetLibrary.h"
#include "diagram/ui/Utils.h"
#include "diagram/view/AnchorPoint.h"
#include "diagram/view/ShapeModifications.h"
#include "runtime/display/Renderer.h"
#include "svg/shape/SVGPathElement.h"
#include "svg/text/SVGTextElement.h"

namespace dravlo::diagram {
namespace {

using support::IsNear;

class ObjectTest : public DiagramFixture {
protected:
    /// Reads a document of one lane.
    void loadLane(const QString& sprites, const QString& links = {})
    {
        // Both texts go in with a single arg call, so a percent sign in the links cannot be taken
        // for the place of the sprites.
        load(QString("<diagram><panels><panel><lane><links>%1</links><sprites>%2</sprites><annotations/></lane>"
                     "</panel></panels></diagram>")
                 .arg(links, sprites));
    }
    void reload() { load(view->toXML().toString()); }
    static void useAssortedSymbols()
    {
        // The library is not tied to one view, so the symbols have to be loaded before a document
        // names them.
        SVGAssetLibrary::load(data::parseXml(support::readFixture("diagram/fixtures/assorted.svg")));
    }

    /// Sprites of which each hangs on the one before; `lastTarget` is what hangs on the last.
    static QString chain(int length, const QString& lastTarget = {})
    {
        QString xml;
        for (int i = 0; i < length; ++i) {
            // Each sprite has an anchor that names the next one, which names that anchor as its
            // master: chain(2) is s0 with anchor a0 for s1, and s1 with master a0. The last sprite
            // has an anchor only if lastTarget is given; chain(3, "s0") closes a ring that way.
            const QString target = i + 1 < length ? QString("s%1").arg(i + 1) : lastTarget;
            xml +=
                QString("<sprite id='s%1' dataid='s%1' spriteid='box' box='0,0,9,9' %2>%3</sprite>")
                    .arg(QString::number(i), i > 0 ? QString("master='a%1'").arg(i - 1) : QString(),
                         target.isEmpty() ? QString() : QString("<anchor id='a%1' target='%2'/>").arg(i).arg(target));
        }
        return xml;
    }
};

TEST_F(ObjectTest, AbsentAttributesHaveTheirDefaultsAndOthersSurvive)
{
    makeEditable();
    // The first sprite leaves out all that can be left out and has its tag in capitals. The second
    // sets each flag in a different way.
    loadLane("<SPRITE dataid='plain' spriteid='box' box='10,20,100,50'/>"
             "<sprite dataid='set' spriteid='box' box='1.0e-7,2,3,4' selected='0' selectable='FALSE' dragenabled='' "
             "resizeenabled='false' compositebounds='0,2' compositionboundindex='1' dy='16'/>");
    reload();

    const DiagramSprite* plain = find("plain");
    EXPECT_EQ(plain->innerbox(), QRectF(10, 20, 100, 50));
    EXPECT_TRUE(plain->selectable() && plain->dragenabled() && plain->resizeenabled() && !plain->selected());
    // One more attribute than the document gave. Flags at their defaults are not written, or the
    // count would be higher.
    EXPECT_EQ(plain->toXML().attributes().size(), 4U) << plain->toXML().toString().toStdString();

    const DiagramSprite* set = find("set");
    EXPECT_EQ(set->x(), 1e-7);
    // The text 0 counts as true, so the sprite is selected, while an empty dragenabled counts as
    // false.
    EXPECT_TRUE(!set->selectable() && !set->dragenabled() && !set->resizeenabled() && set->selected());
    EXPECT_EQ(set->compositionElements(), 2);
    EXPECT_EQ(set->compositionBoundIndex(), 1);
    EXPECT_EQ(set->toXML().attribute("dy"), "16");
}

TEST_F(ObjectTest, ReadsTheDataIdAsWrittenWhetherOrNotItIsTheId)
{
    const QString box = "spriteid='box' box='0,0,9,9'";
    // Each pair of id and data id is close without being equal, or equal in another spelling: one
    // is the start of the other, one is empty, or the same letters are written once as character
    // references and once directly.
    loadLane("<sprite id='same' dataid='same' " + box + "/><sprite id='ab' dataid='a' " + box + "/>"
             + "<sprite id='a2' dataid='a22' " + box + "/><sprite id='blank' dataid='' " + box + "/>"
             + "<sprite id='&#233;t&#233;' dataid='\u00e9t\u00e9' " + box + "/><sprite id='none' " + box + "/>");

    // An empty data id and a missing one are different and have to stay so, hence the optional.
    const std::vector<std::pair<QString, std::optional<QString>>> expected{
        {"same", "same"}, {"ab", "a"}, {"a2", "a22"}, {"blank", ""}, {"\u00e9t\u00e9", "\u00e9t\u00e9"}, {"none", {}}};
    const std::vector<data::XmlElement> written = view->toXML().descendants("sprite");
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(written[index].attribute("id"), expected[index].first);
        EXPECT_EQ(written[index].findAttribute("dataid"), expected[index].second);
    }
}

TEST_F(ObjectTest, EachSpriteKeepsTheSymbolItNames)
{
    // Symbols named again and again share one text, which must stay each sprite's own name.
    const QString box = "box='0,0,9,9'";
    loadLane("<sprite dataid='a' spriteid='box' " + box + "/><sprite dataid='b' spriteid='rack' " + box + "/>"
             + "<sprite dataid='c' spriteid='box' " + box + "/><sprite dataid='d' spriteid='rack' " + box + "/>");
    // The first pair fixes the type for the list, and the plain braces after it are converted to
    // that.
    for (const auto& [id, symbol] : {std::pair("a", "box"), {"b", "rack"}, {"c", "box"}, {"d", "rack"}}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(find(id)->spriteid(), symbol);
    }
}

TEST_F(ObjectTest, MalformedObjectsGiveTheirCodes)
{
    using enum DiagramError::Code;
    const QString box = "spriteid='box' box='0,0,9,9'";
    // Both anchors name link l, so a row is wrong only in what its link says back, or in what it
    // changes here.
    const QString ends = "<sprite " + box + "><anchor id='from' target='l'/><anchor id='to' target='l'/></sprite>";
    // A connection is written from both sides: the anchor names its target, and the target names
    // the anchor. Most rows break one side, give one anchor to two objects or let something hang
    // on itself. The last two have no loop but go too deep, with 200 sprites on each other and 100
    // groups in each other.
    const struct {
        QString sprites;
        QString links;
        DiagramError::Code code;
    } cases[] = {
        {"<sprite box='0,0,9,9'/>", "", INVALID_FILEFORMAT},
        {"<sprite spriteid='box' box='0,0,9'/>", "", INVALID_FILEFORMAT},
        {"<sprite spriteid='unheard of' box='0,0,9,9'/>", "", ASSET_CREATIONFAILED},
        {"<sprite master='nobody' " + box + "/>", "", INVALID_FILEFORMAT},
        {"<sprite id='s' annotation='s' " + box + "/>", "", INVALID_FILEFORMAT},
        {"<sprite " + box + "><anchor/></sprite>", "", INTERNAL},
        {"<sprite " + box + "><anchor id='x' target='x'/></sprite>", "", INVALID_FILEFORMAT},
        {"<sprite id='h' " + box + "><anchor id='a' target='x'/></sprite><sprite id='x' master='a' " + box
             + "/><sprite id='y' master='a' " + box + "/>",
         "", INVALID_FILEFORMAT},
        {"<group box='0,0,9,9'><lane/></group>", "", INVALID_FILEFORMAT},
        {ends, "<link id='l' target='to' points='0,0 1,1'/>", INVALID_FILEFORMAT},
        {ends, "<link id='l' master='from' points='0,0 1,1'/>", INVALID_FILEFORMAT},
        {ends, "<link id='l' master='from' target='l' points='0,0 1,1'/>", INVALID_FILEFORMAT},
        {ends, "<link id='l' master='from' target='from' points='0,0 1,1'/>", INVALID_FILEFORMAT},
        {QString(ends).replace("'to' target='l'", "'to' target='m'"),
         "<link id='l' master='from' target='to' points='0,0 1,1'/><link id='m' master='from' target='to' "
         "points='0,0 1,1'/>",
         INVALID_FILEFORMAT},
        {ends, "<link id='l' master='from' target='to' points=''/>", INVALID_FILEFORMAT},
        {ends, "<link id='l' master='from' target='to' points='0,0 1,1' styleclass='.unknown'/>", INTERNAL},
        {chain(1, "s0"), "", INVALID_FILEFORMAT},
        {chain(3, "s0"), "", INVALID_FILEFORMAT},
        {chain(200), "", INVALID_FILEFORMAT},
        {QString("<group box='0,0,9,9'>").repeated(100) + QString("</group>").repeated(100), "", INVALID_FILEFORMAT},
    };
    for (const auto& row : cases) {
        // Shortened, since the long chain and the nested groups would fill the trace.
        SCOPED_TRACE((row.sprites + row.links).left(200).toStdString());
        EXPECT_EQ(errorCodeOf([&] { loadLane(row.sprites, row.links); }), row.code);
    }

    // After all the refusals the view still has to take a good document, with a chain that is long
    // but within the limit.
    loadLane(chain(10));
    // All ten sprites start at (0, 0), so the last one ends up exactly where the first is put, if
    // each passes the move on.
    find("s0")->setPosition(50, 60);
    EXPECT_EQ(find("s9")->position(), QPointF(50, 60));
}

TEST_F(ObjectTest, TextsAndShapeEditsSurviveWriting)
{
    useAssortedSymbols();
    loadLane(
        "<sprite dataid='sign' spriteid='sign' box='0,0,80,20'><textfield shapeid='title'>Hall 2</textfield></sprite>"
        "<sprite dataid='flag' spriteid='flag' box='0,50,60,40'><svgmodifs><path id='gone' commands='M0 0'/>"
        "<path id='cloth' commands='M0 0 L60 0 L40 40 Z'/><viewport id='viewport' width='60' height='40'/>"
        "</svgmodifs></sprite>");
    // The text contains the mark that ends a CDATA section in XML, so it cannot be written into
    // one as it stands.
    view->createAnnotation(addSprite("a", {200, 200}), "x ]]> y");
    reload();
    EXPECT_EQ(static_cast<svg::SVGTextElement*>(find("sign")->getSVGShape("title"))->text(), "Hall 2");
    EXPECT_EQ(find("a")->annotation()->text(), "x ]]> y");

    svg::SVGElement* pole = find("flag")->sprite()->getElementById("pole");
    // The new x has to be in place before the shape is recorded, since record is what adds the
    // pole to the modifications that get written.
    pole->setX(7);
    find("flag")->shapeModifications().record(*pole);
    find("flag")->shapeModifications().recordViewport();
    reload();
    const SVGAsset* flag = find("flag")->sprite();
    EXPECT_EQ(flag->getElementByClass<svg::SVGPathElement>()->buildCommandsString(), "M0 0 L60 0 L40 40 Z");
    EXPECT_EQ(flag->getElementById("pole")->x(), 7);
    // The document brought gone, cloth and viewport, and the pole makes four. Recording the
    // viewport therefore renews the entry that was there and does not add a second.
    EXPECT_EQ(find("flag")->modifications().children().size(), 4U);

    // The tags of parts are read in any case, and only they.
    loadLane("<sprite dataid='any' spriteid='sign' box='0,0,80,20'><TextField shapeid='title'>Hall 3</TextField>"
             "</sprite><sprite dataid='other' spriteid='sign' box='0,30,80,20'><textfields shapeid='title'>Hall 4"
             "</textfields></sprite>");
    const auto titleOf = [&](const char* name) {
        return static_cast<svg::SVGTextElement*>(find(name)->getSVGShape("title"))->text();
    };
    EXPECT_EQ(titleOf("any"), "Hall 3");
    // The tag textfields is not textfield, so its content is passed over and the symbol keeps its
    // own text.
    EXPECT_EQ(titleOf("other"), "Untitled");
}

TEST_F(ObjectTest, ASpriteReadAtAnySizeLooksAsOneReadAtItsSymbolsSizeAndResized)
{
    useAssortedSymbols();
    const QString title = "<textfield shapeid='title'>Hall 2 north</textfield>";
    const QString cloth = "<svgmodifs><path id='cloth' commands='M0 0 L40 0 L20 40 Z'/></svgmodifs>";
    // The natural size is the symbol's own. Some rows ask for just that size, so the case where
    // nothing has to be scaled is covered too.
    const struct {
        const char* symbol;
        QSizeF natural;
        QString content;
        QSizeF size;
    } cases[] = {
        {"flag", {40, 40}, {}, {80, 30}}, {"flag", {40, 40}, {}, {40, 40}},     {"flag", {40, 40}, cloth, {80, 30}},
        {"sign", {80, 20}, {}, {50, 30}}, {"sign", {80, 20}, title, {160, 40}}, {"sign", {80, 20}, title, {80, 20}},
    };
    for (const auto& [symbol, natural, content, size] : cases) {
        SCOPED_TRACE(testing::Message() << symbol << ' ' << qPrintable(content) << ' ' << size.width() << 'x'
                                        << size.height());
        const auto sprite = [&](const char* name, QSizeF box) {
            return QString("<sprite dataid='%1' spriteid='%2' box='10,10,%3,%4'>%5</sprite>")
                .arg(name, symbol)
                .arg(box.width())
                .arg(box.height())
                .arg(content);
        };
        // Two sprites of the same symbol and content: one is read at the wanted size, the other at
        // the natural size and then resized. They must not differ in any way that is compared
        // below.
        loadLane(sprite("read", size) + sprite("resized", natural));
        find("resized")->setPlacement({10, 10, size.width(), size.height()});

        const SVGAsset& read = *find("read")->sprite();
        const SVGAsset& resized = *find("resized")->sprite();
        EXPECT_EQ(read.sharedContent(), resized.sharedContent());
        EXPECT_EQ(read.writeSVG().toString(), resized.writeSVG().toString());
        EXPECT_EQ(read.getBounds(&read), resized.getBounds(&resized));
        // Ten more than the size each way, because the picture starts at the origin; whatever is
        // drawn past the right or lower edge then shows as well.
        const QSize extent = (size + QSizeF(10, 10)).toSize();
        EXPECT_EQ(runtime::snapshot(read, extent), runtime::snapshot(resized, extent));
    }
}

TEST_F(ObjectTest, WhatHangsOnASpriteFollowsItAtAnyZoom)
{
    DiagramSprite* rack = addSprite("rack", {100, 100}, "rack");
    DiagramSprite* card = addSprite("card", {160, 110});
    const auto caption = view->createAnnotation(rack, "Rack");
    ASSERT_TRUE(view->createComposition(rack, card));
    // The caption starts at the left edge right below the rack, which is 60 high: 100 + 60 = 160.
    EXPECT_THAT(caption->innerbox(), IsNear(QRectF(100, 160, 100, 16)));
    // Joining the rack moves the card from y 110 to 115 and shrinks it from 40 to 30, to fit the
    // zone that it is put into.
    EXPECT_THAT(card->innerbox(), IsNear(QRectF(160, 115, 30, 30)));

    // At half the scale, the boxes are still expected in unscaled units, so the rack's move by
    // (100, 20) must reach the caption and the card in full.
    view->setChildrenScaleX(0.5);
    view->setChildrenScaleY(0.5);
    rack->setPosition(200, 120);
    EXPECT_THAT(caption->innerbox(), IsNear(QRectF(200, 180, 100, 16)));
    EXPECT_THAT(card->innerbox(), IsNear(QRectF(260, 135, 30, 30)));

    // The rack doubles both ways. The card's offset of (60, 15) becomes (120, 30) and its side of
    // 30 becomes 60, while the caption keeps its size and only goes down to the new lower edge,
    // 120 + 120 = 240.
    rack->setPlacement({200, 120, 200, 120});
    EXPECT_THAT(caption->innerbox(), IsNear(QRectF(200, 240, 100, 16)));
    EXPECT_THAT(card->innerbox(), IsNear(QRectF(320, 150, 60, 60)));

    // With true as third argument the rack moves alone, and the caption stays.
    rack->setPosition(0, 0, true);
    EXPECT_THAT(caption->position(), IsNear(QPointF(200, 240)));
}

TEST_F(ObjectTest, ANewSymbolTakesTheOldOnesPlace)
{
    DiagramSprite* sprite = addSprite("a", {100, 100});
    const auto caption = view->createAnnotation(sprite);
    const QRectF captionBox = caption->innerbox();
    sprite->setSpriteid("rack");
    // The failed change comes after a good one, and the sprite has to keep the symbol, box and
    // caption that it had before the failure.
    EXPECT_EQ(errorCodeOf([&] { sprite->setSpriteid("unheard of"); }), DiagramError::ASSET_CREATIONFAILED);

    EXPECT_EQ(sprite->spriteid(), "rack");
    EXPECT_TRUE(sprite->allowcomposite());
    // The rack is fitted into the old box of 40 by 40 and does not bring its own size.
    EXPECT_EQ(sprite->innerbox(), QRectF(100, 100, 40, 40));
    EXPECT_EQ(caption->innerbox(), captionBox);
}

TEST_F(ObjectTest, CompositionNeedsAFreeZoneAndNeverLoops)
{
    DiagramSprite* top = addSprite("top", {100, 100}, "rack");
    DiagramSprite* middle = addSprite("middle", {100, 100}, "rack");
    DiagramSprite* bottom = addSprite("bottom", {400, 100}, "rack");
    ASSERT_TRUE(view->createComposition(top, middle));
    ASSERT_TRUE(view->createComposition(middle, bottom));
    // Bottom hangs on middle and middle on top, so this would close a ring.
    EXPECT_FALSE(view->createComposition(bottom, top));
    EXPECT_EQ(top->masterobject(), nullptr);

    DiagramSprite* card = addSprite("card", {100, 110});
    ASSERT_TRUE(view->createComposition(top, card));
    EXPECT_NE(card->compositionBoundIndex(), middle->compositionBoundIndex());
    // The rack has two zones, and middle and card now fill those of top. The refusal must leave
    // bottom with the host it had.
    EXPECT_FALSE(view->createComposition(top, bottom));
    EXPECT_EQ(bottom->masterobject(), middle);

    view->removeObject(card);
    // With the card gone its zone is free again. Bottom moves over from middle, which is then left
    // with no part.
    EXPECT_TRUE(view->createComposition(top, bottom));
    EXPECT_EQ(middle->compositionElements(), 0);
}

TEST_F(ObjectTest, AHostHighlightsItsFreeZoneUntilTheFeedbackEnds)
{
    DiagramSprite* rack = addSprite("rack", {100, 100}, "rack");
    const int children = rack->numChildren();
    // Ending a feedback that was never shown must change nothing, as the count taken before it is
    // still used below.
    rack->hideFeedBack();
    // showFeedBack is given a point in the view's coordinates, while innercenter is in those of
    // the rack's parent.
    rack->showFeedBack(Utils::convert(rack->parent(), view.get(), rack->innercenter()));
    ASSERT_EQ(rack->numChildren(), children + 1);
    // The zone that the rack would offer now; the highlight, added as the last child, has to cover
    // just that.
    const QRectF zone = *rack->getActionBounds(rack, rack->acceptActionBounds(rack)->index);
    EXPECT_THAT(rack->getChildAt(children)->getRect(rack), IsNear(zone));
    rack->hideFeedBack();
    EXPECT_EQ(rack->numChildren(), children);
}

TEST_F(ObjectTest, RemovalTakesAlongWhatHangsOnTheObjectAndFreesIt)
{
    DiagramSprite* rack = addSprite("rack", {100, 100}, "rack");
    DiagramSprite* other = addSprite("other", {400, 300});
    view->createComposition(rack, addSprite("card", {100, 110}));
    // Held weakly, so that the test itself does not keep the label alive when it looks for it at
    // the end.
    const runtime::Weak<DiagramAnnotation> label = view->createAnnotation(addLink(other, rack), "label");
    // This link has both its ends on the rack and would be reached twice, yet its removal may be
    // reported only once.
    addLink(rack, rack);
    const runtime::Weak<DiagramSprite> watched = rack;
    record({DiagramEvent::ELEMENT_REMOVED});
    // Removing it once more from inside each notice must not repeat any.
    view->addEventListener(DiagramEvent::ELEMENT_REMOVED, stage.get(), [&] { view->removeObject(watched); });

    view->removeObject(rack);
    EXPECT_THAT(events, testing::UnorderedElementsAre("elementRemoved card", "elementRemoved linkannotation",
                                                      "elementRemoved other-rack", "elementRemoved rack-rack",
                                                      "elementRemoved rack"));
    // The other sprite stays, but the anchor that held the removed link has to go.
    EXPECT_TRUE(other->anchors().empty());
    EXPECT_EQ(watched.get(), nullptr);
    EXPECT_EQ(label.get(), nullptr);
}

TEST_F(ObjectTest, ASpriteHasOneOwner)
{
    DiagramSprite* first = addSprite("first", {0, 0});
    DiagramSprite* second = addSprite("second", {100, 0});
    DiagramSprite* owned = addSprite("owned", {200, 100});
    // The second round has to take the sprite away from its first owner, and the third must not
    // enter it twice with the same one.
    for (DiagramSprite* owner : {first, second, second})
        owned->setOwnerSprite(owner);
    EXPECT_TRUE(first->affilatedSprites().empty());
    EXPECT_EQ(namesOf(second->affilatedSprites()), QStringList{"owned"});
    // The box around both: from (100, 0) to the far corner of the owned sprite at (240, 140).
    EXPECT_EQ(second->getAffilationBounds(), QRectF(100, 0, 140, 140));
}

TEST_F(ObjectTest, ResizingAGroupScalesItsMembersAndKeepsLinksOnTheirEnds)
{
    DiagramSprite* a = addSprite("a", {100, 100});
    DiagramSprite* b = addSprite("b", {260, 160});
    DiagramLink* inner = addLink(a, b);
    DiagramLink* outer = addLink(addSprite("c", {600, 500}), b);
    DiagramGroup* group = addGroup("group", {a, b});
    // The link comes into the group from c outside; the one between a and b is not external.
    EXPECT_EQ(namesOf(group->getExternalLinks(true)), QStringList{"c-b"});
    EXPECT_TRUE(group->getExternalLinks(false).empty());

    // At size zero there are no proportions left to scale from, so the group has to remember those
    // of its members.
    group->setPlacement({0, 0, 0, 0});
    // The members span 200 by 100, so this doubles the widths and keeps the heights. Sprite b was
    // 160 right of a and is now 320, hence x 50 + 320 = 370.
    group->setPlacement({50, 100, 400, 100});
    // Measured on the stage both times, since dissolving the group gives its members another
    // parent but must not move them.
    for (const bool dissolved : {false, true}) {
        EXPECT_THAT(stageBox(a), IsNear(QRectF(50, 100, 80, 40))) << dissolved;
        EXPECT_THAT(stageBox(b), IsNear(QRectF(370, 160, 80, 40)));
        EXPECT_THAT(inner->localToGlobal(inner->points()[1]), IsNear(QPointF(410, 120)));
        EXPECT_THAT(outer->localToGlobal(outer->points().back()), IsNear(QPointF(410, 180)));
        if (!dissolved)
            group->ungroup();
    }
    EXPECT_EQ(inner->parent(), lane()->linkslayer());
    EXPECT_FALSE(a->grouped() || inner->grouped());
}

TEST_F(ObjectTest, DissolvingAGroupDropsMembersOverNoLaneButNotACaptionAtTheEdge)
{
    view->setMultipanel(true);
    settle();
    DiagramSprite* edge = addSprite("edge", {100, 100});
    view->createAnnotation(edge, "kept");
    // The second sprite is 800 to the right of the first, which matters for where the group is put
    // next.
    DiagramGroup* group = addGroup("group", {edge, addSprite("lost", {900, 100})});
    // The first sprite is now 200 before the right edge of the lane and sticks out 10 below it, so
    // its caption is wholly outside. The second is 600 past the right edge, over no lane at all.
    group->setPosition(lane()->width() - 200, lane()->height() - 30);
    record({DiagramEvent::ELEMENT_REMOVED});
    group->ungroup();
    // The member that has no lane goes first, then the group itself. The caption is not reported,
    // as it stays with its sprite.
    EXPECT_EQ(events, QStringList({"elementRemoved lost", "elementRemoved group"}));
    EXPECT_EQ(edge->annotation()->parent(), lane()->annotationslayer());
}

} // namespace
} // namespace dravlo::diagram
