/*
 * Checks the life cycle that components share: creation, validation by frames, geometry events,
 * styles and named properties. A probe component writes each validation step into a log, and the
 * tests compare that log with the expected order. Adding a component to the stage creates it at
 * once, while the other steps wait until the clock advances a frame or validateNow() is called.
 * Style declarations are shared by all components, so the test that sets them also empties them.
 */
#include "components/UIComponent.h"

#include "components/Box.h"
#include "components/Canvas.h"
#include "components/StyleManager.h"
#include "runtime/Trace.h"
#include "support/StageTest.h"

using namespace components;
using data::Value;
using runtime::make;
using testing::ElementsAre;

namespace {

using Log = std::vector<std::string>;

/// Writes down the steps of its validation.
class Probe final : public VBox {
public:
    // The log is held by reference and must outlive the probe.
    Probe(std::string tag, Log& log) : m_tag(std::move(tag)), m_log(log) {}

    // Runs in the middle of a pass, which lets a test invalidate components or throw from there.
    std::function<void()> onDraw;

protected:
    void init() override
    {
        addEventListener(CREATION_COMPLETE, this, [this] { note("complete"); });
    }
    // These overrides do not call the base class, so a probe does no layout of its own and the log
    // shows just the order of the steps.
    void createChildren() override { note("create"); }
    void commitProperties() override { note("commit"); }
    void measure() override { note("measure"); }
    void updateDisplayList(double, double) override
    {
        // Logged before the hook, so the step is on record even if the hook throws.
        note("draw");
        if (onDraw)
            onDraw();
    }
    // The name under which a style declaration reaches all probes.
    QString styleType() const override { return "Probe"; }

private:
    void note(const char* step) { m_log.push_back(m_tag + " " + step); }

    std::string m_tag;
    Log& m_log;
};

class UIComponentTest : public support::StageTest {
protected:
    // Declared before the probes, and so destroyed after them, because they refer to it.
    Log log;
    std::shared_ptr<Probe> outer = make<Probe>("outer", log);
    std::shared_ptr<Probe> inner = make<Probe>("inner", log);
};

TEST_F(UIComponentTest, ValidatesOnceInOrderAndThenRests)
{
    stage->addChild(outer)->addContent(inner);
    outer->callLater([&] { log.push_back("later"); });
    // The display list is already due from the creation, so this must not lead to a second draw.
    inner->invalidateDisplayList();
    EXPECT_THAT(log, ElementsAre("outer create", "inner create"));

    log.clear();
    clock.advanceFrames();
    // Commit and draw run from parent to child, measure and completion from child to parent, since
    // a parent's size depends on its content. Deferred calls come after everything else.
    EXPECT_THAT(log, ElementsAre("outer commit", "inner commit", "inner measure", "outer measure", "outer draw",
                                 "inner draw", "inner complete", "outer complete", "later"));
    // A finished pass must not schedule another frame.
    EXPECT_FALSE(clock.hasPendingWork());
}

TEST_F(UIComponentTest, ValidateNowTouchesOnlyItsOwnTreeAndLeavesCreationToAFrame)
{
    stage->addChild(outer);
    log.clear();
    // The inner probe has no parent here. The outer one is waiting for its frame and must stay
    // untouched, and "complete" is absent because that event is left to a frame.
    inner->validateNow();
    EXPECT_THAT(log, ElementsAre("inner create", "inner commit", "inner measure", "inner draw"));
}

TEST_F(UIComponentTest, APassSurvivesLoopsFailuresAndDeaths)
{
    auto doomed = stage->addChild(make<Probe>("doomed", log));
    stage->addChild(outer)->addContent(inner);
    // The call belongs to the component and must be dropped when it dies.
    doomed->callLater([] { ADD_FAILURE(); });
    // Empties the local pointer first, so that the last reference ends with this statement and not
    // at the end of the test.
    std::exchange(doomed, nullptr)->removeFromParent();

    // Each draw makes the other component invalid again, so the pass would go on forever without a
    // bound. The outer one also throws each time, which must not keep the inner one from
    // completing.
    inner->onDraw = [&] { outer->invalidateDisplayList(); };
    outer->onDraw = [&] {
        inner->invalidateDisplayList();
        throw std::runtime_error("broken");
    };
    int failures = 0;
    runtime::setUncaughtErrorHandler([&](const QString&) { ++failures; });
    clock.advanceFrames();
    // The handler refers to a local counter, so it has to be removed before the test returns.
    runtime::setUncaughtErrorHandler({});

    EXPECT_GT(failures, 0);
    EXPECT_THAT(log, testing::Contains("inner complete"));
}

TEST_F(UIComponentTest, SettersAnnounceTogetherAndNeverScale)
{
    auto component = stage->addChild(make<UIComponent>());
    component->setScale(2);
    std::vector<QPointF> moves;
    std::vector<QSizeF> resizes;
    component->addEventListener(MoveEvent::MOVE, stage.get(),
                                [&](MoveEvent& event) { moves.push_back(event.oldPosition); });
    component->addEventListener(ResizeEvent::RESIZE, stage.get(),
                                [&](ResizeEvent& event) { resizes.push_back(event.oldSize); });

    component->setPosition({5, 6});
    component->setSize(30, 40);
    // The size can be read back at once, and setting it leaves the scale of 2 alone.
    EXPECT_EQ(component->size(), QSizeF(30, 40));
    EXPECT_EQ(component->scaleX(), 2);
    settle();
    // After the settled changes, these two are expected to announce themselves without another
    // settle(). Width and height share one event, which carries the size before the change.
    component->move(7, 8);
    component->setActualSize(50, 60);

    EXPECT_THAT(moves, ElementsAre(QPointF(0, 0), QPointF(5, 6)));
    EXPECT_THAT(resizes, ElementsAre(QSizeF(0, 0), QSizeF(30, 40)));
    // setActualSize() changes the current size to 50 but not the explicit width a layout starts
    // from.
    EXPECT_EQ(component->explicitWidth(), 30);
}

TEST_F(UIComponentTest, StylesComeFromInstanceClassTypeAndThenParent)
{
    outer->addContent(inner);
    outer->setStyle("color", 1);
    outer->setStyle("backgroundColor", 1);
    EXPECT_EQ(inner->getStyle("color"), Value(1));
    // Not every style is inherited: the color comes down from the parent, the background color
    // does not.
    EXPECT_TRUE(inner->getStyle("backgroundColor").isAbsent());

    // From here each source overrides the one before: the type gives 2 over the parent's 1, the
    // class 3 and the instance 0xAB. Clearing the instance style uncovers the class again. Colors
    // may also be strings, with "0x" or "#" in front.
    StyleManager::setStyleDeclaration("Probe", Value::map({{"color", 2}}));
    EXPECT_EQ(inner->styleColor("color"), 2U);
    StyleManager::setStyleDeclaration(".loud", Value::map({{"color", "0x3"}}));
    inner->setStyleName("loud");
    EXPECT_EQ(inner->styleColor("color"), 3U);
    inner->setStyle("color", "#0000aB");
    EXPECT_EQ(inner->styleColor("color"), 0xABU);
    inner->clearStyle("color");
    EXPECT_EQ(inner->styleColor("color"), 3U);

    // Declarations outlast the test, so leaving them would change the styles of probes in later
    // tests.
    StyleManager::setStyleDeclaration("Probe", {});
    StyleManager::setStyleDeclaration(".loud", {});
}

TEST_F(UIComponentTest, PropertiesByNameConvertAndIncludeTheBaseClasses)
{
    const auto canvas = make<Canvas>();
    EXPECT_TRUE(canvas->setProperty("alpha", "0.5"));
    EXPECT_TRUE(canvas->setProperty("horizontalScrollPolicy", "off"));
    // A name the component does not know is reported by the return value.
    EXPECT_FALSE(canvas->setProperty("chartProperties", 1));
    // The text "0.5" was converted on the way in, so a number comes back; "off" likewise became an
    // enum value.
    EXPECT_EQ(canvas->property("alpha"), Value(0.5));
    EXPECT_EQ(canvas->horizontalScrollPolicy(), ScrollPolicy::Off);
}

} // namespace
