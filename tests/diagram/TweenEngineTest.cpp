/*
 * Plays box and path tweens on a small drawing and checks positions, links and events at chosen
 * moments. The fixture's clock is moved by hand, so advancing it by less than the duration of 200
 * catches an animation in mid flight. Some tests drive the engine member directly, others go
 * through the view's own animate, and the recorded start, stop and cancel events show the order in
 * which things ended.
 */
#include "DiagramFixture.h"

#include "diagram/anim/BoxTweener.h"
#include "diagram/anim/PathTweener.h"
#include "diagram/anim/TweenEngine.h"
#include "diagram/anim/TweenEngineEvent.h"

namespace dravlo::diagram {
namespace {

using support::IsNear;
using testing::ElementsAre;

class Animation : public DiagramFixture {
protected:
    Animation()
    {
        record({TweenEngineEvent::TWEENENGINE_STARTED, TweenEngineEvent::TWEENENGINE_STOPPED,
                TweenEngineEvent::TWEENENGINE_CANCELLED});
    }

    std::shared_ptr<Tweener> moveB(double left, TweenTiming timing = {}) const
    {
        return std::make_shared<BoxTweener>(b, QRectF(left, 0, 40, 40), std::move(timing));
    }
    QPointF linkEnd() const { return link->localToGlobal(link->points().back()); }

    // The link is made from both boxes, so it has to stay declared after them.
    DiagramSprite* a = addSprite("a", {0, 100});
    DiagramSprite* b = addSprite("b", {100, 0});
    DiagramLink* link = addLink(a, b);
    TweenEngine engine{view.get(), 50, 200};
};

TEST_F(Animation, MovesABoxAfterItsDelayAndTheLinksAtTheEnd)
{
    // Delay and duration add up: at 290 nothing has moved, at 401 the box is halfway from 100 to
    // 300 while the link still ends in its old middle, and at 501 both have arrived.
    const auto tweener = moveB(300, {.delay = 300});
    engine.play({tweener});
    clock.advance(290);
    EXPECT_EQ(b->innerleft(), 100);
    clock.advance(111);
    EXPECT_EQ(b->innerleft(), 200);
    EXPECT_THAT(linkEnd(), IsNear(QPointF(120, 20)));
    engine.setDuration(5);
    EXPECT_EQ(engine.duration(), 200U);

    clock.advance(100);
    EXPECT_THAT(linkEnd(), IsNear(QPointF(320, 20)));
    EXPECT_THAT(events, ElementsAre("tweenenginestarted", "tweenenginestopped"));
    // A tweener that has played to its end is refused a second time.
    EXPECT_EQ(errorCodeOf([&] { engine.play({tweener}); }), DiagramError::INTERNAL);
    // Reading back 62 fits whole milliseconds: 1000 / 60 gives 16, and 1000 / 16 gives 62.
    engine.setFrequency(60);
    EXPECT_EQ(engine.frequency(), 62U);
}

TEST_F(Animation, StopsAtTheEndStateAndCancelsToTheStart)
{
    engine.play({moveB(300)});
    clock.advance(100);
    engine.cancel();
    EXPECT_EQ(b->innerleft(), 100);

    engine.play({moveB(300)});
    clock.advance(100);
    // An empty play brings the running one to its end state and starts nothing: no third start is
    // recorded, and one stop covers this call and the next.
    engine.play({});
    EXPECT_EQ(b->innerleft(), 300);
    engine.stop();
    EXPECT_THAT(events,
                ElementsAre("tweenenginestarted", "tweenenginecancelled", "tweenenginestarted", "tweenenginestopped"));
}

TEST_F(Animation, BlendsPathsOfDifferentLengthsAndEndsOnTheGivenOne)
{
    // The second round starts from the 6 points the first one left, so halfway the link still has
    // 6 and drops to 2 only at the end.
    for (const std::size_t count : {6U, 2U}) {
        Path target(count, QPointF(500, 500));
        target.front() = link->points().front();
        engine.play({std::make_shared<PathTweener>(link, target)});
        clock.advance(100);
        EXPECT_EQ(link->points().size(), 6U);
        finishAnimations();
        EXPECT_EQ(link->points(), target);
    }
}

TEST_F(Animation, TakesCaptionsAlong)
{
    const auto caption = view->createAnnotation(b, "B");
    const auto label = view->createAnnotation(link, "label");
    const QPointF offset = caption->innercenter() - b->innercenter();
    Tweeners tweeners;
    view->pendSpriteToAnimation(b, {300, 300, 40, 40}, tweeners);
    view->pendLinkToAnimation(link, {link->points().front(), link->globalToLocal({320, 320})}, tweeners);
    view->animate(tweeners, 50, 200, {});
    clock.advance(100);
    EXPECT_THAT(caption->innercenter() - b->innercenter(), IsNear(offset));
    finishAnimations();
    EXPECT_THAT(caption->innercenter() - b->innercenter(), IsNear(offset));
    // The x is that of the link's start in a, the y that of its new end in b.
    EXPECT_THAT(label->innercenter(), IsNear(QPointF(20, 320))) << "on the corner";
}

TEST_F(Animation, OutlivesItsObjectsAndEndsWithItsView)
{
    view->animate({moveB(300), std::make_shared<PathTweener>(link, Path{{0, 0}, {9, 9}})}, 50, 200, {});
    clock.advance(50);
    view->removeObject(b);
    finishAnimations();
    EXPECT_FALSE(view->isAnimationPlaying());

    view->animate({std::make_shared<BoxTweener>(a, QRectF(9, 9, 40, 40))}, 50, 200, {});
    view->centeredZoom(2, true);
    // The listener destroys the view from within a step of its own animation, after which the
    // clock may hold no call for it.
    view->addEventListener(TweenEngineEvent::TWEENENGINE_PLAYING, stage.get(), [this] {
        stage->removeAllChildren();
        view.reset();
    });
    clock.advance(100);
    EXPECT_EQ(view, nullptr);
    EXPECT_FALSE(clock.hasPendingWork());
}

} // namespace
} // namespace dravlo::diagram
