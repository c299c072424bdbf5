/*
 * Tests what a link works out from its ends and points: where its line stops, what it hits, its
 * scope, its label and its SVG. Most tests build boxes and a link in the fixture's view, move or
 * reload them, and compare coordinates. The tests of size limits and of reading points use
 * documents generated by withLinks instead. Failures are compared as codes from errorCodeOf, with
 * -1 standing for a load that went through.
 */
#include "DiagramFixture.h"

#include "diagram/layers/DiagramColumn.h"
#include "diagram/view/AnchorPoint.h"
#include "diagram/view/DiagramLinkAnnotation.h"

#include <QLineF>

namespace dravlo::diagram {
namespace {

using support::IsColor;
using support::IsNear;

class LinkTest : public DiagramFixture {
protected:
    /// An orthogonal link from the centre (120, 120) through (420, 120) to the centre (420, 320).
    DiagramLink* addCornerLink() { return addLink(addSprite("a", {100, 100}), addSprite("b", {400, 300})); }
};

TEST_F(LinkTest, StopsOnRoundOutlinesAlsoWhenLoadedHiddenAndScaled)
{
    // A free link between two symbols is one straight line, hence the two points expected below.
    // An orthogonal one would have a corner.
    view->setDefaultlinktype({.behaviour = DiagramLinkType::FREE_BEHAVIOUR});
    addLink(addSprite("a", {100, 100}, "disc"), addSprite("b", {400, 330}, "disc"));
    const QString document = view->toXML().toString();

    for (const double scale : {1.0, 0.05, 4.0}) {
        // Only the first round loads into a visible view; at 0.05 and 4 the route has to be worked
        // out while the view is hidden.
        view->setVisible(scale == 1);
        view->setScale(scale);
        load(document);
        const auto* link = find<DiagramLink>("a-b");
        // A copy made at the scale of loading, which the zooms below then measure. At 0.05 a pixel
        // covers 20 units, as much as the whole radius of the disc, so an outline found only to
        // the pixel there would be far off at zoom 4.
        const Path line = link->route().polyline;
        ASSERT_EQ(line.size(), 2U);
        // In pixels on the stage, also once the hidden view is shown at another zoom.
        view->setVisible(true);
        for (const double zoom : {scale, 4.0}) {
            view->setScale(zoom);
            // How far an end is from the outline in stage pixels: the distance to the centre less
            // the radius of 20, which is 80 pixels at zoom 4. The points of the link still run to
            // the centres; only the polyline stops at the outlines.
            const auto pixelsOff = [&](QPointF end, QPointF centre) {
                return QLineF(link->localToGlobal(end), link->localToGlobal(centre)).length() - 20 * zoom;
            };
            EXPECT_NEAR(pixelsOff(line.front(), link->points().front()), 0, 1) << scale << " " << zoom;
            EXPECT_NEAR(pixelsOff(line.back(), link->points().back()), 0, 1) << scale << " " << zoom;
        }
        EXPECT_FALSE(link->graphics().isEmpty());
    }
}

TEST_F(LinkTest, IsDrawnWithAnArrowAndHitNearItsLine)
{
    DiagramLink* link = addCornerLink();
    link->setLineColor(0xFF0000);
    settle();
    const QImage shown = picture();
    EXPECT_THAT(shown.pixel(250, 120), IsColor(0xFFFF0000));
    // White, yet the hit test below accepts the same spot: a link is hit within a wider band than
    // it is drawn in, which takes in 3 off the line but not 6.
    EXPECT_THAT(shown.pixel(250, 123), IsColor(0xFFFFFFFF));
    // 2 beside the vertical run and 11 above the target's top edge at 300, so the red here comes
    // from the arrow head and not from the line.
    EXPECT_THAT(shown.pixel(418, 289), IsColor(0xFFFF0000, 30));
    EXPECT_TRUE(link->hitTest({250, 123}));
    EXPECT_FALSE(link->hitTest({250, 126}));
    EXPECT_TRUE(link->intersectsRect({400, 200, 40, 10}));
    // The line x = 420 crosses this rectangle from y 200 to 210, and the answer is the middle of
    // that stretch.
    EXPECT_EQ(link->getIntersectionPointWithRectangle({400, 200, 40, 10}), QPointF(420, 205));
    EXPECT_EQ(link->getIntersectionPointWithRectangle({200, 200, 40, 10}), std::nullopt);

    link->setLinktype({.geometry = DiagramLinkType::QUADRICS_GEOMETRY});
    settle();
    EXPECT_FALSE(link->hitTest({420, 120}));
    // With the corner as control point, the curve runs from the outline at (140, 120) to the
    // outline at (420, 300). Halfway it is at x = 140/4 + 420/2 + 420/4 = 350 and y = 120/4 +
    // 120/2 + 300/4 = 165.
    EXPECT_TRUE(link->hitTest({350, 165}));
}

TEST_F(LinkTest, FollowsItsEndsAndKeepsItsCorner)
{
    DiagramLink* link = addCornerLink();
    find("a")->setPosition(100, 130);
    // The box doubles in size, and the end stays at its centre: (20, 20) in a box of 40 becomes
    // (40, 40) in one of 80.
    find("b")->setPlacement({400, 300, 80, 80});
    EXPECT_EQ(link->getLinkPathInParentCoordinates(), Path({{120, 150}, {440, 150}, {440, 340}}));

    // Stored documents may hold an orthogonal link without a corner; its far end must stay on its symbol.
    link->setPoints({link->points().front(), link->points().back()});
    find("a")->setPosition(100, 100);
    EXPECT_EQ(link->getLinkPathInParentCoordinates(), Path({{120, 120}, {440, 120}, {440, 340}}));
}

TEST_F(LinkTest, CoordinatesThatAreNoNumbersDrawNothing)
{
    addCornerLink();
    data::XmlElement document = view->toXML();
    // This text is no number, so the link gets an end whose place is not a number either. Both
    // boxes are then moved, so that the link has to follow them with it.
    document.descendants("anchor").front().setAttribute("dx", "12px");
    load(document.toString());
    find("a")->setPosition(0, 0);
    find("b")->setPosition(500, 500);
    settle();
    EXPECT_TRUE(find<DiagramLink>("a-b")->graphics().isEmpty());
    // The view has to write such a link in a form that it can read again.
    EXPECT_NO_THROW(load(view->toXML().toString()));
}

/// Two boxes, and links between them each of `points` points, in a document. Each link zigzags down from (20, 20) in
/// steps of 10 and comes back to (920, 920); unless `crowded`, the links lie each at a place of their own, a thousand
/// apart, as the links of a large drawing do.
QString withLinks(const std::vector<std::pair<int, int>>& linksOfPoints, bool crowded = false)
{
    QString links;
    QString anchorsOfA;
    QString anchorsOfB;
    int index = 0;
    for (const auto& [count, points] : linksOfPoints) {
        for (int link = 0; link < count; ++link, ++index) {
            const QString id = "l" + QString::number(index);
            // A link needs an anchor at each end that names it: s in box a for its source, t in
            // box b for its target. Offset 20 is the centre of a box of 40.
            anchorsOfA += QString("<anchor id='%1s' dx='20' dy='20' target='%1'/>").arg(id);
            anchorsOfB += QString("<anchor id='%1t' dx='20' dy='20' target='%1'/>").arg(id);
            QString text = "20,20";
            // Odd points are at x 50, even ones at 20, and the loop leaves the last point to the
            // text below. Five points give 20,20 50,30 20,40 50,50 and then 920,920.
            for (int point = 1; point + 1 < points; ++point)
                text += QString(" %1,%2").arg(20 + point % 2 * 30).arg(20 + point * 10);
            // A hundred links to a row: number 205 is at x 5000 and y 2000.
            const int x = crowded ? 0 : index % 100 * 1000;
            const int y = crowded ? 0 : index / 100 * 1000;
            links +=
                QString("<link id='%1' master='%1s' target='%1t' behaviour='1' x='%3' y='%4' points='%2 920,920'/>")
                    .arg(id, text)
                    .arg(x)
                    .arg(y);
        }
    }
    return "<diagram><panels multipanel='false'><panel><lane><links>" + links
           + "</links><sprites><sprite id='a' spriteid='box' box='0,0,40,40'>" + anchorsOfA
           + "</sprite><sprite id='b' spriteid='box' box='900,900,40,40'>" + anchorsOfB
           + "</sprite></sprites><annotations/></lane></panel></panels></diagram>";
}

TEST_F(LinkTest, AnOrdinaryLargeDrawingIsReadAndLongLinksOnlyWithinTheirBounds)
{
    constexpr int longest = DiagramLink::mostPoints;
    // Rounded down, so this many links of the greatest length still fit the allowance for long
    // links. A thousand ordinary links beside them take nothing from it, while one link a single
    // point over the ordinary length is too much.
    constexpr int longOnes = DiagramLink::mostPointsOfLongLinks / longest;
    // The row that divides by 60 is certain to pass the bound on all links: if that were 1000,
    // 1000 / 60 + 1 = 17 links would have 1020 points.
    const struct {
        std::vector<std::pair<int, int>> links;
        bool crowded;
        int code;
    } cases[] = {
        // Links drawn by hand, and by a layout with dozens of bends, count for nothing.
        {{{15'000, 4}, {1'000, DiagramLink::mostPointsOfOrdinaryLink}}, false, -1},
        {{{1, longest}}, false, -1},
        {{{1, longest + 1}}, false, DiagramError::DOCUMENT_TOOLARGE},
        {{{longOnes, longest}, {1'000, DiagramLink::mostPointsOfOrdinaryLink}}, false, -1},
        {{{longOnes, longest}, {1, DiagramLink::mostPointsOfOrdinaryLink + 1}}, false, DiagramError::DOCUMENT_TOOLARGE},
        {{{DiagramLink::mostPointsOfAllLinks / 60 + 1, 60}}, false, DiagramError::DOCUMENT_TOOLARGE},
        // Few points, but every link crosses the same place: a picture of it would draw thousands of times its
        // pixels.
        {{{2'000, 4}}, true, DiagramError::DOCUMENT_TOOLARGE},
        {{{100, 4}}, true, -1},
    };
    for (const auto& [links, crowded, code] : cases) {
        SCOPED_TRACE(testing::Message() << links.front().first << " links of " << links.front().second << " points"
                                        << (crowded ? ", crowded" : ""));
        // The document is built in the capture, before errorCodeOf runs the load, so only an error
        // from loading counts.
        EXPECT_EQ(errorCodeOf([&, document = withLinks(links, crowded)] { load(document); }), code);
        // The second row loads an l0 and the third is refused, so a refusal must not leave the
        // drawing of the row before to be found either.
        EXPECT_EQ(view->getElementById("l0") != nullptr, code < 0);
    }
}

TEST_F(LinkTest, TakesItsPointsFromItsOwnElementWhetherTheyWereReadOrSet)
{
    data::XmlElement document = data::parseXml(withLinks({{3, 5}}));
    // Only the middle link gets other points, and fewer of them, so points taken from a
    // neighbour's element would show on either side.
    document.descendants("link")[1].setAttribute("points", "20,20 70,30 920,920");
    const Path zigzag{{20, 20}, {50, 30}, {20, 40}, {50, 50}, {920, 920}};
    // A second reading of the same elements finds nothing left over from the first.
    for (int reading = 0; reading < 2; ++reading) {
        view->fromXML(document);
        EXPECT_EQ(dynamic_cast<DiagramLink&>(*view->getElementById("l0")).points(), zigzag);
        EXPECT_EQ(dynamic_cast<DiagramLink&>(*view->getElementById("l1")).points(),
                  Path({{20, 20}, {70, 30}, {920, 920}}));
        EXPECT_EQ(dynamic_cast<DiagramLink&>(*view->getElementById("l2")).points(), zigzag);
    }
}

TEST_F(LinkTest, IsSetUpOnlyOnce)
{
    DiagramLink* link = addCornerLink();
    const auto fresh = runtime::make<DiagramLink>(view.get());
    EXPECT_EQ(errorCodeOf([&] {
                  link->init(find("a"), find("b"), {{0, 0}, {1, 1}});
              }),
              DiagramError::LINKALREADYINITIALIZED);
    // One point is too few. The refused call must leave the link unset, because the same object is
    // set up in the next step.
    EXPECT_EQ(errorCodeOf([&] { fresh->init(find("a"), find("b"), {{0, 0}}); }), DiagramError::INTERNAL);
    fresh->init(find("a"), find("b"), {{0, 0}, {100, 50}});
    // The last point is repeated, which gives the orthogonal link the three points it needs for a
    // corner.
    EXPECT_EQ(fresh->points(), Path({{0, 0}, {100, 50}, {100, 50}}));
}

TEST_F(LinkTest, TakesTheScopeAndLookThatItsEndsCallFor)
{
    // Recorded from before the load, because each of the four links in the file reports a change
    // of scope as it is read.
    record({DiagramEvent::LINK_SCOPECHANGED});
    loadFile("plant.xml");
    EXPECT_EQ(events.size(), 4);
    auto* link = find<DiagramLink>("a-b");
    EXPECT_EQ(link->column(), find<DiagramColumn>("edge"));
    EXPECT_EQ(link->drawnColor(), 0xAAAAAAU);

    QStringList left;
    view->addEventListener(DiagramEvent::LINK_SCOPECHANGED, stage.get(), [&](DiagramEvent& event) {
        if (event.diagramelement() == link)
            left << textOf(event.oldvalue);
    });
    // At y 260 the sprite is in lane 1 while the other end stays behind, so the link now spans two
    // lanes of one panel. Its label has to move to the panel's layer with it, and the caption of
    // the sprite to the new lane.
    find("a")->setPosition(100, 260);
    EXPECT_EQ(link->scope(), DiagramLink::PANELSCOPE);
    EXPECT_EQ(link->drawnColor(), 0x8787DEU);
    EXPECT_EQ(link->annotation()->parent(), lane()->panel()->annotationslayer());
    EXPECT_EQ(find("a")->annotation()->lane(), lane(1));

    link->showFeedBack();
    // Another 40 down, the sprite is in a different panel, and only the view as a whole holds both
    // ends.
    find("a")->setPosition(100, 300);
    EXPECT_EQ(link->scope(), DiagramLink::VIEWSCOPE);
    EXPECT_EQ(link->drawnColor(), 0x66FF00U);
    EXPECT_EQ(link->dashOffsets(), std::vector<double>({2, 4, 10, 4}));
    // Compared on the stage, because a link that changes its scope also changes its parent, and
    // with it the origin of its points.
    EXPECT_THAT(link->localToGlobal(link->points().front()), IsNear(stageBox(find("a")).center()));
    EXPECT_EQ(left, QStringList({"lane", "panel"}));
}

TEST_F(LinkTest, ALabelKeepsToItsSegmentAndChangesOverWhenMoved)
{
    DiagramLink* link = addCornerLink();
    const auto label = std::dynamic_pointer_cast<DiagramLinkAnnotation>(view->createAnnotation(link, "1 Gb"));
    EXPECT_THAT(label->innercenter(), IsNear(QPointF(270, 120)));
    // The centre of a is now (20, 70), so the first segment runs from 20 to 420 at y 70, and its
    // middle is (220, 70).
    find("a")->setPosition(0, 50);
    EXPECT_THAT(label->innercenter(), IsNear(QPointF(220, 70)));

    // The centre of the label comes to (450, 208), close to the vertical run at x 420, so it
    // changes over to segment 1.
    label->setPlacement({400, 200, 100, 16});
    EXPECT_EQ(label->segmentindex(), 1);
    // Both points of the first segment go down by 10, so the second one shortens from 70..320 to
    // 80..320. Its middle moves by 5, and the label with it, from y 200 to 205.
    Path rerouted = link->points();
    rerouted[0].ry() += 10;
    rerouted[1].ry() += 10;
    link->setPoints(rerouted);
    EXPECT_THAT(label->position(), IsNear(QPointF(400, 205)));
}

TEST_F(LinkTest, IsExportedAsItIsDrawn)
{
    view->setDefaultlinktype({.geometry = DiagramLinkType::QUADRICS_GEOMETRY});
    view->createLink(addSprite("a", {100, 100}), addSprite("b", {400, 300}),
                     {{120, 120}, {220, 120}, {220, 320}, {420, 320}});
    auto paths = view->toSVG().descendants("path");
    std::erase_if(paths, [](const data::XmlElement& path) { return path.attribute("class") != "lanescope-link"; });
    ASSERT_EQ(paths.size(), 2U);
    // In the link's own coordinates the points are (0, 0), (100, 0), (100, 200) and (300, 200).
    // The bends become control points, and the two curves meet halfway between them at (100, 100).
    // The ends are matched loosely because they stop at the outlines, not at the centres.
    EXPECT_THAT(paths[0].attribute("d").toStdString(),
                testing::MatchesRegex("M[0-9.]+ 0 Q100 0 100 100 100 200 2[0-9.]+ 200"));
    // The second path is the arrow head, a closed shape.
    EXPECT_TRUE(paths[1].attribute("d").endsWith('z'));
}

} // namespace
} // namespace dravlo::diagram
