/*
 * Drives the reshaping of a symbol's outline with simulated clicks, drags and keys, and checks the
 * modifications kept on the sprite, its box on the stage and the rendered picture. Most tests
 * bring up the knobs with a double click and drag one from its stage position; some then end the
 * action with a press elsewhere. The helpers look the sprite up by its id at each use, so they go
 * on working after a written drawing has been loaded back.
 */
#include "DiagramFixture.h"

#include "diagram/actions/ActionsManager.h"
#include "diagram/actions/ActionsManagerEvent.h"
#include "diagram/library/SVGAsset.h"
#include "diagram/library/SVGAssetLibrary.h"
#include "diagram/ui/DiagramObjectUI.h"

namespace dravlo::diagram {
namespace {

using support::IsNear;

/// A symbol of 60 by 40 at (200, 200), whose outline has knobs at (0, 20), (40, 0), (60, 0) and (60, 40).
class ReshapingTest : public DiagramFixture {
protected:
    void SetUp() override
    {
        SVGAssetLibrary::load(data::parseXml(support::readFixture("diagram/fixtures/editable.svg")));
        makeEditable();
        addSprite("a", {200, 200}, "blob");
        // Recording starts last, so the event counts in the tests leave out the setup.
        record({ActionsManagerEvent::ACTION_RUNNING, ActionsManagerEvent::ACTION_STOPPED});
    }

    DiagramSprite* sprite() const { return find("a"); }
    bool knobsShown() const { return sprite()->transformUI() && sprite()->transformUI()->visible(); }

    // A failed ASSERT here leaves this helper only; the calling test goes on.
    void startReshaping()
    {
        doubleClick({220, 220});
        settle();
        ASSERT_TRUE(knobsShown());
    }

    void finishReshaping()
    {
        click({700, 600});
        view->deselectAll();
        settle();
    }

    // Flattens the stored modifications to one line for comparison: the attribute values of an
    // entry are joined by spaces, the entries by "; ", and attribute names are dropped.
    QString modifications() const
    {
        QStringList entries;
        for (const data::XmlElement& entry : sprite()->modifications().children()) {
            QStringList values;
            for (const data::XmlAttribute& attribute : entry.attributes())
                values << attribute.value;
            entries << values.join(' ');
        }
        return entries.join("; ");
    }
};

TEST_F(ReshapingTest, ADoubleClickShowsTheKnobsUntilAPressElsewhere)
{
    startReshaping();
    support::keepPicture(picture(), "reshaping");
    EXPECT_EQ(sprite()->transformUI()->numChildren(), 4);
    click({225, 225});
    EXPECT_TRUE(knobsShown());

    finishReshaping();
    EXPECT_FALSE(knobsShown());
    // One start and one stop. Showing the knobs without dragging any must leave no modification
    // behind.
    EXPECT_EQ(events.size(), 2);
    EXPECT_FALSE(sprite()->modifications());
}

TEST_F(ReshapingTest, ADragInsideTheBoxChangesOnePointAtAnyZoom)
{
    startReshaping();
    view->setChildrenScaleX(2);
    view->setChildrenScaleY(2);
    settle();
    const QRectF box = stageBox(sprite());
    // Both ends are given in the sprite's own units and converted, so the same 20 units are
    // dragged whatever the zoom.
    drag(sprite()->localToGlobal({40, 0}), sprite()->localToGlobal({20, 0}));

    EXPECT_EQ(modifications(), "outline M0 20 L20 0 Q60 0 60 20 C60 40 50 40 30 40 Z; viewport 60 40");
    EXPECT_THAT(stageBox(sprite()), IsNear(box));
}

TEST_F(ReshapingTest, ADragBeyondTheCornerShiftsWholePathsAndLeavesTheDrawingInPlace)
{
    const DiagramAnnotation* caption = view->createAnnotation(sprite()).get();
    startReshaping();
    drag({200, 220}, {185, 220});

    // The knob at (0, 20) goes to (-15, 20), left of the box. Everything is moved right by 15 to
    // start at 0 again, so 40 becomes 55 and 60 becomes 75, and the box moves left by 15 to make
    // up for it. Its right edge stays at 260.
    EXPECT_EQ(modifications(), "outline M0 20 L55 0 Q75 0 75 20 C75 40 65 40 45 40 Z; fixed m45 20 h10 v10 h-10 z; "
                               "badge 59 14; viewport 75 40");
    EXPECT_THAT(stageBox(sprite()), IsNear(QRectF(185, 200, 75, 40)));
    EXPECT_TRUE(sprite()->sprite()->clipRect());

    // What hangs on the sprite follows as it does in a resize to the same box.
    DiagramSprite* twin = addSprite("b", {200, 200}, "blob");
    view->createAnnotation(twin);
    twin->setPlacement(sprite()->innerbox());
    EXPECT_THAT(stageBox(caption), IsNear(stageBox(twin->annotation())));
}

TEST_F(ReshapingTest, AReshapedSymbolFillsItsBoxWhenResized)
{
    // At twice the width, the drag of 30 on the stage covers 15 of the symbol's own units. The
    // later resize must scale the reshaped outline, not the one from the library.
    sprite()->setPlacement({sprite()->position(), QSizeF(120, 40)});
    doubleClick({240, 220});
    drag({200, 220}, {170, 220});
    sprite()->setPlacement({sprite()->position(), QSizeF(75, 80)});

    const SVGAsset& symbol = *sprite()->sprite();
    EXPECT_THAT(symbol.getElementById("outline")->getRect(&symbol), IsNear(QRectF(0, 0, 75, 80), 1e-3));
}

TEST_F(ReshapingTest, AReshapedCurveSurvivesTwoRoundTripsWithAnEditBetween)
{
    // Ends the action first, so that no knobs are in the picture, then writes and reads the
    // drawing. Both the stored text and each pixel must come back the same.
    const auto roundTrip = [&] {
        finishReshaping();
        const QImage before = picture();
        const QString written = modifications();
        load(view->toXML().toString());
        EXPECT_EQ(modifications(), written);
        EXPECT_EQ(support::countDifferences(picture(), before), 0);
    };
    startReshaping();
    drag({260, 200}, {290, 170});
    roundTrip();

    startReshaping();
    drag({200, 220}, {205, 230});
    roundTrip();
    // Outline, the two shifted parts and the viewport: the second edit updates the entries that
    // were read instead of adding to them.
    EXPECT_EQ(sprite()->modifications().children().size(), 4U);
}

TEST_F(ReshapingTest, PartsThatWereOnlyResizedKeepTheirSizeWhenRead)
{
    startReshaping();
    drag({240, 200}, {220, 200});
    finishReshaping();
    sprite()->setPlacement({sprite()->position(), QSizeF(120, 80)});
    load(view->toXML().toString());

    const SVGAsset& symbol = *sprite()->sprite();
    // The part lies at (30, 20) and measures 10 by 10 in the symbol, and the sprite was doubled
    // both ways. Scaling it once more on reading would give 40 by 40.
    EXPECT_THAT(symbol.getElementById("fixed")->getRect(&symbol), IsNear(QRectF(60, 40, 20, 20), 1e-3));
}

TEST_F(ReshapingTest, EscapeInTheMiddleOfADragLeavesNoKnobsBehind)
{
    startReshaping();
    stage->pointer().press({240, 200});
    stage->pointer().move({230, 200});
    pressKey(Qt::Key_Escape);
    // The release arrives after the action has been cancelled and must not revive it.
    stage->pointer().release({230, 200});

    EXPECT_FALSE(knobsShown());
    EXPECT_EQ(view->actionsmanager()->activeaction(), nullptr);
}

TEST_F(ReshapingTest, AFailedStartDoesNotBlockTheNext)
{
    view->actionsmanager()->triggerAction("transform", sprite(), nullptr);
    EXPECT_EQ(view->actionsmanager()->activeaction(), nullptr);
    // Even a start that fails reports both running and stopped, so listeners see a matching pair.
    EXPECT_EQ(events.size(), 2);
    startReshaping();
}

TEST_F(ReshapingTest, TheTransformToolShowsKnobsUnderThePointer)
{
    view->setActivetool(ActionsManager::TRANSFORM_TOOL_ID);
    stage->pointer().move({220, 220});
    EXPECT_TRUE(knobsShown());
    drag({200, 220}, {150, 220});
    // The left edge follows the knob to 150 and the right one stays at 260, hence a width of 110.
    EXPECT_THAT(stageBox(sprite()), IsNear(QRectF(150, 200, 110, 40)));
    stage->pointer().move({600, 600});
    EXPECT_FALSE(knobsShown());
}

} // namespace
} // namespace dravlo::diagram
