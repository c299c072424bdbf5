/*
 * Works the input controls as a user would, with clicks, drags and keys, and checks what they
 * report. Each control sits in a panel that is moved and scaled, so points are converted from the
 * control's own coordinates to those of the stage before the pointer goes there. A shared counter
 * records the change events, which lets the tests tell a user's choice from a value set by code.
 * Lists that drop down live on the stage beside the panel, so its number of children shows whether
 * one is still open.
 */
#include "components/controls/CheckBox.h"
#include "components/controls/ComboBox.h"
#include "components/controls/DropDownList.h"
#include "components/controls/Label.h"
#include "components/controls/NumberValidator.h"
#include "components/controls/Panel.h"
#include "components/controls/Slider.h"
#include "runtime/input/MouseEvent.h"
#include "support/StageTest.h"

using namespace components;
using data::Value;
using runtime::Event;
using runtime::make;

namespace {

class ControlsTest : public support::StageTest {
protected:
    // The offset and the scale of 2 make a control that mixes up local and stage coordinates miss
    // its clicks.
    void SetUp() override
    {
        panel->setTitle("Parameters");
        panel->setPosition({40, 30});
        panel->setScale(2);
        panel->setStyle("paddingLeft", 10);
        panel->setSize(200, 300);
    }

    // Settles before returning, so that the control has its size and place when a test aims at it.
    template <class Control>
    std::shared_ptr<Control> add()
    {
        auto control = panel->addContent(make<Control>());
        control->addEventListener(Event::CHANGE, stage.get(), [this] { ++changes; });
        settle();
        return control;
    }

    // The tests rely on these positions: 1 is "WEB1", 3 is "a.web" and 7 is "ftp".
    std::shared_ptr<ComboBox> addComboBox()
    {
        auto combo = add<ComboBox>();
        combo->setDataProvider(Value::list({"db1", "WEB1", "db2", "a.web", "mail", "dns", "proxy", "ftp"}));
        return combo;
    }

    void clickOn(const UIComponent& control)
    {
        click(control.localToGlobal({control.width() / 2, control.height() / 2}));
        settle();
    }

    // The list must be open, as dropDown() is null while it is closed. The row is counted among
    // those shown, which differ from the data once typing has narrowed them.
    void clickRow(const ComboBox& combo, int row)
    {
        click(combo.dropDown()->localToGlobal(combo.dropDown()->rowRect(row).center()));
        settle();
    }

    // The base class is built first, so the stage already exists when this initializer uses it.
    std::shared_ptr<Panel> panel = stage->addChild(make<Panel>());
    int changes = 0;
};

TEST_F(ControlsTest, AComboBoxReportsOnlyAnotherChoiceOfTheUser)
{
    const auto combo = addComboBox();
    // Setting the index from code, and then clicking the row that is already selected, must both
    // leave the counter at 0.
    combo->setSelectedIndex(1);
    clickOn(*combo);
    support::keepPicture(picture(), "combo-box");
    clickRow(*combo, 1);
    EXPECT_EQ(changes, 0);

    clickOn(*combo);
    const QPointF inList = combo->dropDown()->localToGlobal({20, 100});
    // Dragging the rows upwards scrolls the list towards the last item. Its release lands like the
    // end of a click but must neither select nor close.
    drag(inList, inList - QPointF(0, 190));
    ASSERT_NE(combo->dropDown(), nullptr) << "scrolling is no choice";
    clickRow(*combo, 7);
    EXPECT_EQ(combo->selectedItem(), Value("ftp"));
    EXPECT_EQ(changes, 1);
    // Just the panel remains, so the closed list has left the stage.
    EXPECT_EQ(stage->numChildren(), 1);
}

TEST_F(ControlsTest, TheListClosesOnAPressElsewhereAndWithItsComboBox)
{
    const auto combo = addComboBox();
    clickOn(*combo);
    // The panel covers x from 40 to 440 and y from 30 to 630, so this press hits neither it nor
    // the list.
    click({900, 700});
    EXPECT_EQ(combo->dropDown(), nullptr);

    clickOn(*combo);
    // The list is no child of the combo box, so removing the box must take the open list away
    // explicitly.
    combo->removeFromParent();
    settle();
    EXPECT_EQ(stage->numChildren(), 1);
}

TEST_F(ControlsTest, TypingNarrowsTheListLiterallyInAnyCase)
{
    const auto combo = addComboBox();
    combo->setAutoCompleteEnabled(true);
    clickOn(*combo);
    type("web");
    EXPECT_EQ(combo->dropDown()->rows(), QStringList({"WEB1", "a.web"}));
    EXPECT_EQ(changes, 0);
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Return);
    // The index refers to the full data, where "a.web" is 3, and not to its row in the narrowed
    // list, which is 1.
    EXPECT_EQ(combo->selectedIndex(), 3);

    clock.advance(1000);
    clickOn(*combo);
    // As a pattern "d." would match "db1", "db2" and "dns"; taken literally it matches nothing.
    // Return then has no row to choose and must not report a change.
    type("d.");
    EXPECT_TRUE(combo->dropDown()->rows().isEmpty());
    pressKey(Qt::Key_Return);
    EXPECT_EQ(changes, 1);
}

TEST_F(ControlsTest, ASliderReportsWhereItComesToRest)
{
    const auto slider = add<Slider>();
    slider->setRange(0, 250);
    slider->setLabels({"0", "250"});
    slider->setTickInterval(25);
    slider->setStyle("showTrackHighlight", true);
    settle();
    const auto at = [&](double value) { return slider->localToGlobal(slider->pointOf(value)); };

    // The drag aims past the end of the range, so the value must stop at 250.
    drag(at(0), at(400));
    EXPECT_EQ(slider->value(), 250);
    // After a click on the track the value travels to the new place over time. The change is
    // reported on arrival, so the counter is still 1 here and 2 once the clock has moved on.
    click(at(100));
    EXPECT_EQ(changes, 1);
    clock.advance(400);
    EXPECT_NEAR(slider->value(), 100, 1e-6);
    EXPECT_EQ(changes, 2);
    support::keepPicture(picture(), "slider");
}

TEST_F(ControlsTest, ACheckBoxTogglesBeforeItsListenersAndNotWhileDisabled)
{
    const auto box = add<CheckBox>();
    box->setLabel("Keep the order");
    std::vector<bool> seen;
    // Stores the state seen by the listener: true means the box had toggled before the event went
    // out. The click on the disabled box must add no second entry.
    box->addEventListener(runtime::MouseEvent::CLICK, stage.get(), [&] { seen.push_back(box->selected()); });
    clickOn(*box);
    support::keepPicture(picture(), "check-box");
    box->setEnabled(false);
    clickOn(*box);
    EXPECT_THAT(seen, testing::ElementsAre(true));
    EXPECT_TRUE(box->selected());
}

TEST_F(ControlsTest, AValidatorNamesWhatIsWrong)
{
    const auto input = add<TextInput>();
    const NumberValidator validator{input, 1, 10, "low", "high", "empty", "word"};
    // The first pair is spelled out because the types of the others are deduced from it. A lone
    // space counts as empty, "5px" is not read as 5, and the upper limit 10 is itself allowed. It
    // comes last so that success must also clear the error left by "5px".
    for (const auto& [text, error] :
         {std::pair{"0.5", "low"}, {"11", "high"}, {" ", "empty"}, {"5px", "word"}, {"10", ""}}) {
        input->setText(text);
        EXPECT_EQ(validator.validate(), QString(error).isEmpty());
        EXPECT_EQ(input->errorString(), error);
    }
}

TEST_F(ControlsTest, ALabelThatIsTooLongEndsInAnEllipsis)
{
    const auto label = add<Label>();
    label->setText("a rather long host name");
    settle();
    // With no width set the label takes the room its text needs, so nothing is cut.
    EXPECT_EQ(label->shownText(), label->text());
    label->setWidth(50);
    settle();
    EXPECT_TRUE(label->shownText().endsWith(QChar(0x2026)));
}

} // namespace
