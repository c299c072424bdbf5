/*
 * Registers listeners that append marks to one string, so that a single comparison shows which of
 * them ran and in what order. The dispatcher tests change the list between and during dispatches,
 * and let owners die while their listeners are registered. The last two tests send no events and
 * check when weak pointers to a Trackable become empty.
 */
#include "runtime/events/EventDispatcher.h"

#include "runtime/display/Sprite.h"

#include <gmock/gmock.h>

using namespace runtime;

namespace {

// Owns listeners and keeps their log. One handler takes the event and the other does not, so both
// shapes of member function get registered.
struct Recorder : Trackable {
    void first() { log += "1"; }
    void second(Event& /*event*/) { log += "2"; }

    std::string log;
};

TEST(EventDispatcher, CallsByPriorityThenRegistrationAndCollapsesDuplicates)
{
    EventDispatcher source;
    Recorder recorder;
    source.addEventListener("e", &recorder, &Recorder::first);
    source.addEventListener("e", &recorder, &Recorder::second);
    // This owner and member function are already registered, so the call is dropped together with
    // its priority 5: had it moved the listener, the log would begin with 1 instead of high.
    source.addEventListener("e", &recorder, &Recorder::first, 5);
    source.addEventListener(
        "e", &recorder, [&] { recorder.log += "low"; }, -1);
    source.addEventListener(
        "e", &recorder, [&] { recorder.log += "high"; }, 1);
    source.dispatchEvent(Event("e"));
    source.dispatchEvent(Event("other"));
    EXPECT_EQ(recorder.log, "high12low");

    recorder.log.clear();
    source.removeEventListener("e", &recorder, &Recorder::first);
    source.dispatchEvent(Event("e"));
    EXPECT_EQ(recorder.log, "high2low");
}

TEST(EventDispatcher, ListenersMayChangeTheListAndDispatchAgain)
{
    EventDispatcher source;
    Recorder recorder;
    Trackable once;
    // The nested dispatch logs 2, then end follows. Back in the outer dispatch, first is skipped
    // because it was removed, and second does not run again because it was added after that
    // dispatch began.
    source.addEventListener("e", &once, [&] {
        // Must come before the nested dispatch, which would otherwise enter this lambda again
        // without end.
        source.removeEventListeners(&once);
        source.removeEventListener("e", &recorder, &Recorder::first);
        source.addEventListener("e", &recorder, &Recorder::second);
        source.dispatchEvent(Event("e"));
        recorder.log += "end";
    });
    source.addEventListener("e", &recorder, &Recorder::first);
    source.dispatchEvent(Event("e"));
    EXPECT_EQ(recorder.log, "2end");
}

TEST(EventDispatcher, ALongListKeepsItsOrderAsOwnersComeAndGo)
{
    EventDispatcher source;
    std::vector<std::unique_ptr<Recorder>> owners;
    for (int i = 0; i < 300; ++i) {
        Recorder* owner = owners.emplace_back(std::make_unique<Recorder>()).get();
        source.addEventListener("e", owner, &Recorder::first);
        source.addEventListener("e", owner, &Recorder::first);
        // Of each three owners the first is destroyed, the second takes its listener back and the
        // third keeps it. The survivors thus alternate, and those at odd positions log 1; a
        // duplicate that was kept would make it 11.
        if (i % 3 == 0)
            owners.pop_back();
        else if (i % 3 == 1)
            source.removeEventListener("e", owner, &Recorder::first);
    }
    source.dispatchEvent(Event("e"));
    for (std::size_t i = 0; i < owners.size(); ++i)
        EXPECT_EQ(owners[i]->log, i % 2 ? "1" : "") << i;

    owners.clear();
    EXPECT_FALSE(source.hasEventListener("e"));
}

TEST(EventDispatcher, TellsApartTypesThatShareTheirQuickAnswer)
{
    // "focusIn" and "open" share a bit of the dispatcher's summary of its types, "resize" does not.
    EventDispatcher source;
    Recorder recorder;
    EXPECT_FALSE(source.hasEventListener(""));
    source.addEventListener("focusIn", &recorder, &Recorder::first);
    source.addEventListener("", &recorder, &Recorder::second);
    for (const std::string_view type : {"open", "resize", "focusI", "ocusIn"}) {
        EXPECT_FALSE(source.hasEventListener(type)) << type;
        source.dispatchEvent(Event(type));
    }
    EXPECT_EQ(recorder.log, "");
    EXPECT_TRUE(source.hasEventListener("focusIn"));
    EXPECT_TRUE(source.hasEventListener(""));
    source.dispatchEvent(Event("focusIn"));
    source.dispatchEvent(Event(""));
    EXPECT_EQ(recorder.log, "12");

    source.removeEventListeners(&recorder);
    EXPECT_FALSE(source.hasEventListener("focusIn"));
    EXPECT_FALSE(source.hasEventListener(""));
}

TEST(EventDispatcher, BubblesAlongTheRouteItStartedOnUntilStopped)
{
    const auto root = make<Sprite>();
    Sprite* const middle = root->addChild(make<Sprite>()).get();
    Sprite* const leaf = middle->addChild(make<Sprite>()).get();
    Recorder recorder;
    // In this test the tree alone owns middle and leaf, and this takes them out of it while the
    // event is under way; middle must still be reached.
    leaf->addEventListener("e", &recorder, [&] { root->removeAllChildren(); });
    middle->addEventListener("e", &recorder, [&](Event& event) {
        EXPECT_EQ(event.target(), leaf);
        EXPECT_EQ(event.currentTarget(), middle);
        // The other listeners of middle still get their turn, so still is logged, but root gets
        // none. The next listener stops even its own node's remaining ones, which keeps 1 out of
        // the log.
        event.stopPropagation();
    });
    middle->addEventListener("e", &recorder, [&](Event& event) {
        recorder.log += "still";
        event.stopImmediatePropagation();
        event.preventDefault();
    });
    middle->addEventListener("e", &recorder, &Recorder::first);
    root->addEventListener("e", &recorder, &Recorder::second);

    const Weak<Sprite> watched = leaf;
    EXPECT_FALSE(leaf->dispatchEvent(Event("e", true)));
    EXPECT_EQ(recorder.log, "still");
    EXPECT_FALSE(watched);
}

TEST(Trackable, ALifetimeEndsWithTheLastOwner)
{
    auto shared = std::make_shared<Recorder>();
    const Weak<Recorder> before = shared.get();
    auto pinned = shared->pin();
    const Weak<Recorder> after = shared.get();
    shared.reset();
    EXPECT_TRUE(before && after);
    EXPECT_EQ(after->pin(), pinned);
    pinned.reset();
    EXPECT_FALSE(before || after);
}

TEST(Trackable, AnObjectLentToSharedPointersFollowsTheLoanOfTheMoment)
{
    Recorder onStack;
    // The deleter does nothing because the object lives on the stack, so a loan can end without
    // ending the object.
    const auto lend = [&] { return std::shared_ptr<Recorder>(&onStack, [](Recorder*) {}); };
    Weak<Recorder> whileLent;
    {
        const auto loan = lend();
        whileLent = &onStack;
        EXPECT_EQ(onStack.pin(), loan);
    }
    // A weak pointer made during a loan ends with that loan though the object is still there;
    // ownLife below, made between loans, follows the object itself.
    EXPECT_FALSE(whileLent);
    EXPECT_EQ(onStack.pin(), nullptr);
    const Weak<Recorder> ownLife = &onStack;
    EXPECT_EQ(ownLife.get(), &onStack);

    const auto again = lend();
    EXPECT_EQ(onStack.pin(), again);
    EXPECT_EQ(Weak<Recorder>(&onStack).get(), &onStack);
}

} // namespace
