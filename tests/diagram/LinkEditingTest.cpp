/*
 * Drives a selected link with the mouse and keyboard and compares the whole run of its corner
 * points with an expected path. Each test places two boxes, joins them through selectedLink or
 * createLink, acts through the fixture's pull, tap and pressKey, and reads the result back from
 * the same link. The suite runs once per value of zooms(), and the coordinates are the same in
 * each run, so an edit has to come out alike at each zoom.
 */
#include "EditingFixture.h"

#include "diagram/view/AnchorPoint.h"

namespace dravlo::diagram {
namespace {

using support::IsNear;

class LinkEditingTest : public EditingFixture {
protected:
    /// A selected link from the box around (60, 60) to the box around (400, 300).
    DiagramLink* selectedLink(DiagramLinkType::Behaviour behaviour, const Path& points)
    {
        // createLink is given no type, so the behaviour has to be the view's default before the
        // link is made.
        view->setDefaultlinktype({.behaviour = behaviour});
        DiagramLink* link = view->createLink(place("a", {40, 40}), place("b", {380, 280}), points).get();
        link->setSelected(true);
        return link;
    }

    // Five segments that take turns running across and down, starting and ending across. The first
    // and last points are the centres of the two boxes, so a short drag of either end stays on its
    // box.
    const Path stairs{{60, 60}, {160, 60}, {160, 160}, {280, 160}, {280, 300}, {400, 300}};
};

INSTANTIATE_TEST_SUITE_P(Zoom, LinkEditingTest, zooms());

TEST_P(LinkEditingTest, FreePointsAreInsertedMovedAndDeleted)
{
    DiagramLink* link = selectedLink(DiagramLinkType::FREE_BEHAVIOUR, {{60, 60}, {400, 300}});
    // (145, 120) is exactly on the line, a quarter of the way along it: 85 of 340 across and 60 of
    // 240 down. The tap with Shift puts a point there, which the pull then grabs.
    tap({145, 120}, Qt::ShiftModifier);
    pull({145, 120}, {100, 250});
    EXPECT_THAT(link, runsThrough({{60, 60}, {100, 250}, {400, 300}}));
    keepPicture("link-free");

    // The knob just moved is still the selected one, so this key takes out the point and leaves
    // the link.
    pressKey(Qt::Key_Delete);
    EXPECT_THAT(link, runsThrough({{60, 60}, {400, 300}}));
    // With no knob selected, the key goes on to the view.
    pressKey(Qt::Key_Delete);
    EXPECT_TRUE(view->getLinks().empty());
}

TEST_P(LinkEditingTest, AnEndSlidesOverItsOwnObjectOnly)
{
    DiagramLink* link = selectedLink(DiagramLinkType::FREE_BEHAVIOUR, {{60, 60}, {400, 300}});
    pull({400, 300}, {410, 290});
    // (390, 310) is on the target's box, which spans 380 to 420 and 280 to 320. The source end
    // must not jump to that box and stays at (60, 60).
    pull({60, 60}, {390, 310});
    EXPECT_THAT(link, runsThrough({{60, 60}, {410, 290}}));
    // The offset counts from the corner of the target's box: 410 - 380 = 30 and 290 - 280 = 10.
    EXPECT_THAT(link->target()->offset(), IsNear(QPointF(30, 10)));
}

TEST_P(LinkEditingTest, OrthogonalLinksStayOrthogonalUnderEveryDrag)
{
    const Path corner{{60, 60}, {400, 60}, {400, 300}};
    // Moving a bend moves both segments that meet there: the first bend taken to (200, 70) brings
    // the vertical to x 200 and the horizontal to y 70, and the source end slides along to (60,
    // 70). An end gives way only within its box. The last bend pulled to (320, 20) therefore takes
    // the new x, but y stays 300, since 20 is far off the target. Rows without keys are dragged
    // with no modifier.
    const struct {
        const char* what;
        Path before;
        QPointF from;
        QPointF to;
        Path after;
        Qt::KeyboardModifiers keys;
    } cases[] = {
        {"source", stairs, {60, 60}, {70, 50}, {{70, 50}, {160, 50}, {160, 160}, {280, 160}, {280, 300}, {400, 300}}},
        {"first segment",
         stairs,
         {140, 60},
         {130, 70},
         {{60, 70}, {160, 70}, {160, 160}, {280, 160}, {280, 300}, {400, 300}}},
        {"first bend",
         stairs,
         {160, 60},
         {200, 70},
         {{60, 70}, {200, 70}, {200, 160}, {280, 160}, {280, 300}, {400, 300}}},
        {"middle knob",
         stairs,
         {160, 160},
         {120, 200},
         {{60, 60}, {120, 60}, {120, 200}, {280, 200}, {280, 300}, {400, 300}}},
        {"middle segment",
         stairs,
         {220, 160},
         {230, 120},
         {{60, 60}, {160, 60}, {160, 120}, {280, 120}, {280, 300}, {400, 300}}},
        {"last bend, off the target",
         stairs,
         {280, 300},
         {320, 20},
         {{60, 60}, {160, 60}, {160, 160}, {320, 160}, {320, 300}, {400, 300}}},
        {"last segment",
         stairs,
         {340, 300},
         {340, 310},
         {{60, 60}, {160, 60}, {160, 160}, {280, 160}, {280, 310}, {400, 310}}},
        {"only corner", corner, {400, 60}, {410, 50}, {{60, 50}, {410, 50}, {410, 300}}},
        // Both segments run more across than down, so the first one's axis must rule the target end as well.
        {"only corner, stored askew",
         {{60, 60}, {150, 100}, {400, 300}},
         {150, 100},
         {410, 70},
         {{60, 70}, {410, 70}, {410, 300}}},
        {"split",
         corner,
         {400, 200},
         {300, 200},
         {{60, 60}, {300, 60}, {300, 200}, {400, 200}, {400, 300}},
         Qt::ShiftModifier},
    };
    for (const auto& [what, before, from, to, after, keys] : cases) {
        // selectedLink places boxes a and b anew for each row, so those of the row before have to
        // go first.
        view->removeAll();
        const DiagramLink* link = selectedLink(DiagramLinkType::ORTHOGONAL_BEHAVIOUR, before);
        pull(from, to, keys);
        EXPECT_THAT(link, runsThrough(after)) << what;
    }
    keepPicture("link-orthogonal");
}

TEST_P(LinkEditingTest, DeletingAnOrthogonalKnobMergesSegments)
{
    const Path withoutFirstBend{{60, 60}, {60, 160}, {280, 160}, {280, 300}, {400, 300}};
    const Path withoutLastBend{{60, 60}, {160, 60}, {160, 160}, {400, 160}, {400, 300}};
    // Indexed by the knob that is deleted. The ends stay where they are, so deleting an end knob
    // does the same as deleting the bend beside it: 0 as 1, and 5 as 4. An inner knob takes two
    // points out of six: without (160, 160), the first run goes straight on to x 280.
    const Path results[] = {withoutFirstBend,
                            withoutFirstBend,
                            {{60, 60}, {280, 60}, {280, 300}, {400, 300}},
                            {{60, 60}, {160, 60}, {160, 300}, {400, 300}},
                            withoutLastBend,
                            withoutLastBend};
    for (size_t knob = 0; knob < stairs.size(); ++knob) {
        view->removeAll();
        const DiagramLink* link = selectedLink(DiagramLinkType::ORTHOGONAL_BEHAVIOUR, stairs);
        tap(stairs[knob]);
        pressKey(Qt::Key_Backspace);
        EXPECT_THAT(link, runsThrough(results[knob])) << knob;
    }
}

TEST_P(LinkEditingTest, AnOrthogonalLinkOfTwoPointsGetsItsCorner)
{
    DiagramLink* link = view->createLink(place("a", {40, 40}), place("b", {380, 40}), {{60, 60}, {400, 60}}).get();
    // An orthogonal link set up with two points gets a third, so one is taken off again to have a
    // link of only two when it is selected.
    link->points().pop_back();
    link->setSelected(true);
    pull({400, 60}, {400, 75});
    EXPECT_THAT(link, runsThrough({{60, 60}, {400, 60}, {400, 75}}));

    // Without its corner the link is a slanting line from (60, 60) to (400, 75). It is selected
    // already, so updateUI has to bring it up to date with the changed points before the next
    // pull.
    link->points().erase(link->points().begin() + 1);
    link->updateUI();
    pull({400, 75}, {390, 70});
    EXPECT_THAT(link, runsThrough({{60, 60}, {390, 60}, {390, 70}})) << "one that was stored askew";
}

TEST_P(LinkEditingTest, ThePressThatSelectsALinkAlsoGrabsItUnlessDraggingIsOff)
{
    DiagramLink* link = selectedLink(DiagramLinkType::ORTHOGONAL_BEHAVIOUR, stairs);
    view->deselectAll();
    view->setDragenabled(false);
    pull({220, 160}, {220, 100});
    EXPECT_THAT(link, runsThrough(stairs));

    // The first pull may have selected the link, so it is deselected again; the second press then
    // has to select and grab in one go.
    view->deselectAll();
    view->setDragenabled(true);
    pull({220, 160}, {220, 100});
    // Point 2 is the bend at the left end of the dragged segment: its y follows from 160 to 100
    // while its x stays.
    EXPECT_THAT(link->getLinkPathInParentCoordinates()[2], IsNear(QPointF(160, 100)));
    EXPECT_TRUE(isIdle());
}

TEST_P(LinkEditingTest, TheAnnotateButtonMakesALabel)
{
    DiagramLink* link = selectedLink(DiagramLinkType::ORTHOGONAL_BEHAVIOUR, stairs);
    // The middle of the first segment, which runs from 60 to 160 across.
    tap({110, 60});
    ASSERT_NE(link->annotation(), nullptr);
    EXPECT_EQ(link->annotation()->text(), "Name");
}

} // namespace
} // namespace dravlo::diagram
