/*
 * Checks how a whole diagram document is read, drawn, announced and written again. The tests load
 * XML through the fixture, let pending frames run where it matters, and then look at the view from
 * outside: positions on the stage, pixels of its picture, events and model calls in their order,
 * and the XML or SVG it writes. Written text serves as the yardstick for reading, since a document
 * read again must give the same text at another zoom too. Failed reads are followed up as well:
 * the view has to take back what it announced and remain usable.
 */
#include "DiagramFixture.h"

#include "diagram/DiagramFactory.h"
#include "diagram/layers/DiagramColumn.h"
#include "diagram/layers/DiagramColumnContainer.h"
#include "diagram/layers/DiagramPanelCaption.h"
#include "diagram/view/AnchorPoint.h"
#include "diagram/view/DiagramLinkAnnotation.h"
#include "runtime/display/Renderer.h"
#include "svg/SVGSVGElement.h"

#include <QRegularExpression>

namespace dravlo::diagram {
namespace {

using support::IsColor;
using support::IsNear;
using testing::ElementsAre;

// Opaque ARGB colours in which the box and disc symbols appear in the picture; the pixel checks
// tell the symbols apart by them.
constexpr QRgb boxBlue = 0xFF3366CC;
constexpr QRgb discGreen = 0xFF33AA55;

// Has no columns element, which a document may leave out. The panels may not be left out, as the
// malformed cases below show.
QString inPanel(const QString& content)
{
    return "<diagram><panels multipanel='false'><panel>" + content + "</panel></panels></diagram>";
}

// The three layers stand in the order that a lane requires; with two of them swapped, or one
// missing, the lane is refused.
QString withSprites(const QString& sprites)
{
    return inPanel("<lane><links/><sprites>" + sprites + "</sprites><annotations/></lane>");
}

using DiagramDocument = DiagramFixture;

TEST_F(DiagramDocument, DrawsEverythingInItsPlace)
{
    loadFile("plant.xml");
    const QImage shown = picture();
    support::keepPicture(shown, "plant");

    // The panels lie right of their captions and below the band of the columns.
    EXPECT_THAT(stageBox(find("a")), IsNear(QRectF(131, 80, 40, 40)));
    EXPECT_THAT(stageBox(find("c")), IsNear(QRectF(591, 315, 40, 40)));
    EXPECT_THAT(stageBox(find("f")), IsNear(QRectF(791, 600, 40, 40)));
    for (const char* disc : {"a", "c", "e", "f", "card"})
        EXPECT_THAT(shown.pixel(stageBox(find(disc)).center().toPoint()), IsColor(discGreen)) << disc;
    EXPECT_THAT(shown.pixel(stageBox(find("d")).center().toPoint()), IsColor(boxBlue));

    EXPECT_EQ(find<DiagramLink>("a-b")->scope(), "lane");
    EXPECT_EQ(find<DiagramLink>("b-c")->scope(), "panel");
    EXPECT_EQ(find<DiagramLink>("c-d")->scope(), "view");
    EXPECT_EQ(find("a")->annotation()->text(), "Router A");
    EXPECT_EQ(find<DiagramLink>("a-b")->annotation()->text(), "uplink");
    EXPECT_EQ(find("card")->masterobject(), find("rack"));
    EXPECT_EQ(find("e")->toplevelgroup(), find<DiagramGroup>("outer"));
    EXPECT_EQ(nameOf(find("a")->column()), "edge");
    EXPECT_EQ(nameOf(find("c")->column()), "core");
    EXPECT_THAT(namesOf(view->columns()->getColumns()), ElementsAre("edge", "core", "spare"));
    // Reading and laying out a document must not mark it as modified.
    EXPECT_FALSE(view->modified());
}

TEST_F(DiagramDocument, FinishedDrawingAfterReadingTheFirstPictureIsTheFinalOne)
{
    // As in a viewer, which reads a document in one frame and paints at its end.
    const data::XmlElement document = data::parseXml(support::readFixture("diagram/fixtures/plant.xml"));
    runtime::nextFrame(view.get(), [&] {
        view->fromXML(document);
        view->finishDrawing();
    });
    // A single frame and no settling: the picture taken next has to be complete already.
    clock.advanceFrames(1);
    const QImage first = picture();
    // Forgets the damage of the first paint, so that damage found after settling can come only
    // from later redrawing.
    stage->takeDamage();

    settle();
    EXPECT_FALSE(stage->hasDamage());
    EXPECT_EQ(picture(), first);
}

TEST_F(DiagramDocument, SurvivesWriteReadWriteAtAnyZoom)
{
    loadFile("plant.xml");
    const QString written = view->toXML().toString();
    const QImage shown = picture();
    EXPECT_TRUE(written.startsWith(R"(<diagram version="0" width="1400" height="738" id="plant">)"))
        << qPrintable(written);

    // Calls fromXML() directly and compares the text twice, before the frames have run and after
    // them: neither the read nor the layout that follows may shift a value.
    view->fromXML(data::parseXml(written));
    EXPECT_EQ(view->toXML().toString(), written) << "before the first frame";
    finishAnimations();
    EXPECT_EQ(view->toXML().toString(), written);
    EXPECT_EQ(support::countDifferences(picture(), shown), 0);

    // At half size, a position taken from the stage and not from the document's own coordinates
    // would come out halved in the written text.
    view->setChildrenScaleX(0.5);
    view->setChildrenScaleY(0.5);
    load(written);
    EXPECT_EQ(view->toXML().toString(), written);
}

TEST_F(DiagramDocument, ADocumentHandedOverIsLetGoAsItIsReadAndAKeptOneStaysWhole)
{
    const QString text = support::readFixture("diagram/fixtures/plant.xml");
    const data::XmlElement kept = data::parseXml(text);
    const QString keptText = kept.toString();
    // Passed as an lvalue, so the reader has to leave it whole, although elements share their
    // content with their copies.
    view->fromXML(kept);
    EXPECT_EQ(kept.toString(), keptText);
    const QString drawn = view->toXML().toString();

    data::XmlElement handedOver = data::parseXml(text);
    // The members of a group go with the group.
    std::vector<data::XmlElement> objects;
    // Collects further handles to the elements of the document. They are still there after the
    // move and show whether the reader emptied the content they share.
    for (const data::XmlElement& layer : handedOver.descendants("sprites")) {
        for (const data::XmlElement& object : layer.children())
            objects.push_back(object);
    }
    // With an empty list, the loop at the end would pass without checking anything.
    ASSERT_GT(objects.size(), 5U);
    view->fromXML(std::move(handedOver));
    EXPECT_EQ(view->toXML().toString(), drawn);
    for (const data::XmlElement& object : objects)
        EXPECT_TRUE(object.attributes().empty() && object.nodes().empty()) << qPrintable(object.name());
}

TEST_F(DiagramDocument, AnnouncesContainersAsCreatedAndTheRestAsLoaded)
{
    addSprite("old", {10, 10});
    // Recording starts after old is added, so its creation stays out of the list, while its
    // removal by the next read comes first.
    record({DiagramEvent::ELEMENT_REMOVED, DiagramEvent::ELEMENT_CREATED, DiagramEvent::ELEMENT_LOADED});
    // Neither the capital in the root tag nor the note element, which the view has no use for,
    // stops the read.
    load("<Diagram><note/><panels><panel dataid='p'><lane dataid='l'><links/>"
         "<sprites><sprite dataid='s' spriteid='box' box='0,0,9,9'/></sprites><annotations/>"
         "</lane></panel></panels></Diagram>");
    // The document names one panel p and one lane l and has no columns; the column, panel and lane
    // announced first are not ones it names. A lane comes before the panel that holds it, and a
    // layer after its content: l before p, s before sprites.
    EXPECT_THAT(events,
                ElementsAre("elementRemoved old", "elementCreated column", "elementCreated panel",
                            "elementCreated lane", "elementCreated l", "elementCreated p", "elementLoaded links",
                            "elementLoaded s", "elementLoaded sprites", "elementLoaded annotations", "elementLoaded "));
    EXPECT_EQ(view->docwidth(), 2879);
    EXPECT_EQ(view->did().size(), 36);
}

TEST_F(DiagramDocument, TheModelHearsOfEachLoadedElementInOrderWithOrWithoutListeners)
{
    ModelLog& model = useModel();
    const QString document = withSprites("<sprite id='a' dataid='a' spriteid='box' box='0,0,9,9'/>"
                                         "<sprite id='b' dataid='b' spriteid='disc' box='20,0,9,9'/>");
    // Filters anew at each call, since the list changes between the loads. Other calls that the
    // model logs are left out.
    const auto loaded = [&] { return model.calls.filter(QRegularExpression("^(loaded|heard) ")); };
    load(document);
    EXPECT_THAT(loaded(), ElementsAre("loaded a", "loaded b"));

    model.calls.clear();
    // Writes into the model's own list, which puts both kinds of entry into one sequence. It shows
    // that the model hears of an element before this listener does, and that the layers reach the
    // listener but not the model.
    view->addEventListener(DiagramEvent::ELEMENT_LOADED, stage.get(), [&](runtime::Event& event) {
        model.calls << "heard " + nameOf(static_cast<DiagramEvent&>(event).diagramelement());
    });
    load(document);
    // The panels, which have no data-object id, come last.
    EXPECT_THAT(loaded(), ElementsAre("heard links", "loaded a", "heard a", "loaded b", "heard b", "heard sprites",
                                      "heard annotations", "heard "));
}

TEST_F(DiagramDocument, AnchorsAreMadeByTheMakerRegisteredForTheirTag)
{
    DiagramFactory& factory = DiagramFactory::getInstance();
    int made = 0;
    // The factory is shared through getInstance(), and this maker refers to the local variable
    // made, so it has to be replaced before the test ends. The last statement puts a plain maker
    // in its place.
    factory.addOrReplaceTag("anchor", [&](IDiagramElement* owner) {
        ++made;
        return std::make_shared<AnchorPoint>(dynamic_cast<DiagramObject*>(owner));
    });
    load(withSprites("<sprite id='a' dataid='a' spriteid='box' box='0,0,9,9'>"
                     "<anchor id='a>b' dx='1' dy='1' target='b'/><anchor id='a>c' dx='1' dy='1' target='c'/></sprite>"
                     "<sprite id='b' dataid='b' spriteid='box' box='20,0,9,9'/>"
                     "<sprite id='c' dataid='c' spriteid='box' box='40,0,9,9'/>"));
    find("a")->createAnchor(find("b"));
    // Two anchors come from the document and one from createAnchor(), and both ways go through the
    // registered maker.
    EXPECT_EQ(made, 3);
    EXPECT_EQ(find("a")->anchors().at(1)->target(), find("c"));

    // Without a maker, no anchor can be made.
    factory.addOrReplaceTag("anchor", {});
    EXPECT_EQ(errorCodeOf([&] { find("a")->createAnchor(find("b")); }), DiagramError::INTERNAL);
    factory.addOrReplaceTag("anchor", [](IDiagramElement* owner) {
        return std::make_shared<AnchorPoint>(dynamic_cast<DiagramObject*>(owner));
    });
}

TEST_F(DiagramDocument, AFailedReadTakesBackWhatItAnnounced)
{
    record({DiagramEvent::ELEMENT_REMOVED, DiagramEvent::ELEMENT_CREATED, DiagramEvent::ELEMENT_LOADED});
    // The containers are in order, but the sprite names a master that is nowhere in the document,
    // so the read fails after they have been announced.
    const QString document = "<diagram><columns><column dataid='c'/></columns><panels><panel dataid='p'>"
                             "<lane dataid='l'><links/><sprites><sprite spriteid='box' box='0,0,9,9' master='nobody'/>"
                             "</sprites><annotations/></lane><links/><annotations/></panel></panels></diagram>";
    EXPECT_EQ(errorCodeOf([&] { load(document); }), DiagramError::INVALID_FILEFORMAT);
    // No loaded event appears, although such events are recorded. Six containers come and the same
    // six go in reverse order, so a listener that keeps a list of them has none left when the new
    // ones arrive.
    EXPECT_THAT(events, ElementsAre("elementCreated column", "elementCreated c", "elementCreated panel",
                                    "elementCreated lane", "elementCreated l", "elementCreated p",
                                    // The read is taken back, the last first.
                                    "elementRemoved p", "elementRemoved l", "elementRemoved lane",
                                    "elementRemoved panel", "elementRemoved c", "elementRemoved column",
                                    // What the view holds now.
                                    "elementCreated column", "elementCreated panel", "elementCreated lane"));
    // The column c went with the failed read; the one counted here is announced after it.
    EXPECT_EQ(view->columns()->numColumns(), 1);
}

TEST_F(DiagramDocument, OfTwoAnchorsWithOneIdTheLaterTakesTheEarliersPlace)
{
    // Both a handful of anchors and more than an object mostly holds.
    for (const int count : {3, 40}) {
        QString sprites = "<sprite id='a' dataid='a' spriteid='box' box='0,0,20,20'>";
        for (int index = 0; index < count; ++index)
            sprites += QString("<anchor id='x%1' dx='1' dy='1' target='t%1'/>").arg(index);
        // Repeats the id x1 with a new target. With count 3 the document has x0, x1, x2 and x1
        // again; three anchors remain, and they point to t0, t3 and t2.
        sprites += QString("<anchor id='x1' dx='2' dy='2' target='t%1'/></sprite>").arg(count);
        // Makes one sprite more than count, since the repeated anchor needs its own target: t3
        // when count is 3.
        for (int index = 0; index <= count; ++index)
            sprites +=
                QString("<sprite id='t%1' dataid='t%1' spriteid='box' box='%2,40,9,9'/>").arg(index).arg(index * 10);
        load(withSprites(sprites));

        const auto& anchors = find("a")->anchors();
        ASSERT_EQ(anchors.size(), static_cast<std::size_t>(count)) << count;
        EXPECT_EQ(anchors[0]->target(), find("t0")) << count;
        EXPECT_EQ(anchors[1]->target(), find("t" + QString::number(count))) << count;
        EXPECT_EQ(anchors.back()->target(), find("t" + QString::number(count - 1))) << count;
    }
}

TEST_F(DiagramDocument, MalformedOnesGiveTheirCodeAndLeaveAUsableView)
{
    // Each text stands with the code its load must give. Nesting and number are limited
    // separately: 100 layers inside each other are refused, while 30,000 side by side are not too
    // many. The limits on size hold for tags in another letter case too. In the pair of sprites
    // near the end, the master of a is an anchor of b and the master of b an anchor of a, a ring
    // in which neither can come first.
    const std::pair<QString, int> cases[] = {
        {"<diagrams/>", 7},
        {"<diagram/>", 8},
        {"<diagram><columns/></diagram>", 8},
        {"<diagram><columns/><columns/><panels/></diagram>", 8},
        {"<diagram><panels/><columns/></diagram>", 8},
        {"<diagram><panels/><panels/></diagram>", 8},
        {"<diagram><sprite/><panels/></diagram>", 8},
        {"<diagram><panels><lane/></panels></diagram>", 8},
        {"<diagram><panels><links/><links/></panels></diagram>", 0},
        {inPanel("<annotations/><annotations/>"), 0},
        {inPanel("<sprites/>"), 8},
        {inPanel("<lane><sprites/><links/><annotations/></lane>"), 8},
        {inPanel("<lane><links/><sprites/></lane>"), 8},
        {inPanel("<lane><links/><sprites/><annotations/><layer/></lane>"), 8},
        {withSprites("<lane/>"), 8},
        {withSprites("<anchor/>"), 8},
        {withSprites("<sprite spriteid='unheard of' box='0,0,9,9'/>"), 3},
        {withSprites("<sprite spriteid='box' box='0,0,9,9' master='nobody'/>"), 8},
        {withSprites(QString("<layer>").repeated(100) + QString("</layer>").repeated(100)), 8},
        // Too large is not malformed.
        {withSprites(QString("<layer/>").repeated(30'000)), -1},
        {withSprites(QString("<layer/>").repeated(100'001)), DiagramError::DOCUMENT_TOOLARGE},
        {inPanel(QString("<lane/>").repeated(1000)), DiagramError::DOCUMENT_TOOLARGE},
        {inPanel(QString("<Lane/>").repeated(1000)), DiagramError::DOCUMENT_TOOLARGE},
        {withSprites(QString("<LAYER/>").repeated(100'001)), DiagramError::DOCUMENT_TOOLARGE},
        {withSprites("<link points='" + QString("1,1 ").repeated(20'000) + "'/>"), DiagramError::DOCUMENT_TOOLARGE},
        {withSprites("<sprite id='a' master='b.a' spriteid='box' box='0,0,9,9'><anchor id='a.b' target='b'/></sprite>"
                     "<sprite id='b' master='a.b' spriteid='box' box='0,0,9,9'><anchor id='b.a' target='a'/></sprite>"),
         8},
        {"<diagram><columns><sprite/></columns><panels/></diagram>", -1},
        {"<diagram width='wide' height='1e300'><columns multicolumn='true'><column width='NaN'/><column width='-4'/>"
         "</columns><panels multipanel='true'><panel height='Infinity'/></panels></diagram>",
         -1},
    };
    for (const auto& [xml, code] : cases) {
        SCOPED_TRACE(xml.toStdString());
        // Each case starts from a full view, so that it can show whether the old drawing is still
        // there afterwards.
        loadFile("plant.xml");
        EXPECT_EQ(errorCodeOf([this, &document = xml] { load(document); }), code);
        // Objects remain just where the code is PARSING; after the other outcomes the view has
        // none, be it that the old drawing was cleared or that the new one brought none.
        EXPECT_EQ(view->hasObjects(), code == DiagramError::PARSING);
        settle();
        // The picture itself is not looked at: the view has to get through layout and painting
        // after a failed read.
        picture();
        view->removeAll();
        // Even an emptied view keeps at least one column, and it still writes its two top-level
        // elements.
        EXPECT_GE(view->columns()->numColumns(), 1);
        EXPECT_EQ(view->toXML().children().size(), 2U);
    }
}

TEST_F(DiagramDocument, ASinglePanelFillsItsViewAndHasNoCaption)
{
    stage->setSize({2560, 1536});
    view->setSize(2560, 1536);
    for (const char* size : {"", " width='800' height='600'"}) {
        // Matches the opening tag alone, because the closing one has a slash after the bracket.
        load(withSprites("<sprite dataid='low' spriteid='box' box='2500,1400,40,40'/>")
                 .replace("<diagram", QString("<diagram") + size));
        // The sprite lies far outside the 800 by 600 that the second document states and must be
        // in its place all the same.
        EXPECT_THAT(stageBox(find("low")), IsNear(QRectF(2500, 1400, 40, 40)));
        EXPECT_THAT(picture().pixel(2520, 1420), IsColor(boxBlue));
        // Everything but the box has to be white: 2560 times 1536 less 40 times 40 leaves
        // 3,930,560 pixels. A visible caption or column header would lower the count.
        EXPECT_EQ(support::countPixels(picture(), 0xFFFFFFFF), 2560 * 1536 - 40 * 40);
    }
}

TEST_F(DiagramDocument, LeavingMultiPanelModeEmptiesTheDrawingUnlessAskedNotTo)
{
    loadFile("plant.xml");
    view->setMultipanelKeepingDrawing(false);
    settle();
    EXPECT_FALSE(view->panels()->getPanelAt(0)->caption()->visible());
    EXPECT_EQ(view->columns()->header(), nullptr);
    // With the captions shown, c stood at 591; now it is 31 further left, at the same height.
    EXPECT_THAT(stageBox(find("c")), IsNear(QRectF(560, 315, 40, 40)));
    const auto* link = find<DiagramLink>("c-d");
    // The points of a link are in its own coordinates, so they are converted first. The end of the
    // link must have moved along with c.
    EXPECT_THAT(link->localToGlobal(link->points().front()), IsNear(stageBox(find("c")).center()));

    // Its lanes are still there, and a sprite that is touched stays in its own.
    find("c")->setPosition(500, 80);
    EXPECT_EQ(nameOf(find("c")->lane()), "backbone");

    // Unlike the call above, this change of mode takes the objects with it and leaves a single
    // lane.
    view->setMultipanel(true);
    EXPECT_FALSE(view->hasObjects());
    EXPECT_EQ(view->panels()->getLanes().size(), 1U);
}

TEST_F(DiagramDocument, FitsEachColumnToWhatItHoldsOnce)
{
    load("<diagram><columns multicolumn='true'><column width='450'/><column width='450'/></columns>"
         "<panels multipanel='false'><panel><lane><links/><sprites>"
         "<sprite dataid='left' spriteid='box' box='4,10,40,40'/><sprite dataid='wide' spriteid='box' "
         "box='400,10,200,40'/>"
         "</sprites><annotations/></lane></panel></panels></diagram>");
    // Both sprites move right by 6, from 4 to 10 and from 400 to 406, so the distance between them
    // is kept. The first column grows from 450 to 616, which is the right edge of wide at 606 and
    // 10 more.
    EXPECT_EQ(find("left")->innerleft(), 10);
    EXPECT_EQ(find("wide")->innerleft(), 406);
    EXPECT_EQ(view->columns()->getColumnAt(0)->width(), 616);
    // Nothing is left for a later frame, which could otherwise fit the columns a second time.
    EXPECT_FALSE(clock.hasPendingWork());
}

TEST_F(DiagramDocument, ExportsTheWholeDrawingAsSVGWhateverTheZoom)
{
    loadFile("plant.xml");
    // Positions on the stage, taken before the zoom changes, serve as positions in the exported
    // picture below.
    const QPoint disc = stageBox(find("f")).center().toPoint();
    const QPoint box = stageBox(find("b")).center().toPoint();
    const QPoint onViewLink(611, 420);
    const data::XmlElement exported = view->toSVG();

    const auto root = runtime::make<svg::SVGSVGElement>();
    root->buildFromSVG(exported);
    root->draw();
    const QImage shown = runtime::snapshot(*root, QSize(1100, 700), {}, Qt::white);
    support::keepPicture(shown, "plant-exported");
    EXPECT_EQ(root->width(), 1075);
    EXPECT_THAT(shown.pixel(disc), IsColor(discGreen));
    EXPECT_THAT(shown.pixel(box), IsColor(boxBlue));
    // The patch is 4 by 20, which makes 80 pixels, so fewer than 80 white ones means that
    // something is drawn across that point.
    EXPECT_LT(support::countPixels(shown.copy(QRect(onViewLink - QPoint(2, 10), QSize(4, 20))), 0xFFFFFFFF), 80);
    EXPECT_THAT(exported.toString().toStdString(), testing::HasSubstr("Backbone"));

    view->setChildrenScaleX(2);
    view->setChildrenScaleY(2);
    view->scrollMove(100, 100);
    settle();
    // Zoom and scrolling concern how the view is shown: the export must stay the same text,
    // character for character.
    EXPECT_EQ(view->toSVG().toString(), exported.toString());
}

} // namespace
} // namespace dravlo::diagram
