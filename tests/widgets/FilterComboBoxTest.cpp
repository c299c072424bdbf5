/*
 * Drives a filter combo box with clicks, new lists and a test clock, and checks which entry stays
 * chosen. The fixture fills the box with three hosts, choose() picks a row as a user would, and
 * shown() turns the list and its selection into one string to compare. Putting a choice back can
 * wait on the clock, so several tests advance it before they look at the result.
 */
#include "components/controls/DropDownList.h"
#include "widgets/WidgetTest.h"
#include "widgets/YxComboBox.h"

namespace yorvex {
namespace {

using data::Value;

Value hosts(const QStringList& names)
{
    Value items = Value::list();
    for (const QString& name : names)
        items.append(Value::map({{"label", name}, {"host_id", name}}));
    return items;
}

class FilterComboBoxTest : public WidgetTest {
protected:
    void SetUp() override
    {
        combo = show<YxComboBox>(200, 30);
        combo->setDataProvider(hosts({"a", "b", "c"}));
    }

    // Row 0 is the default entry, so choose(2) picks "b" from a, b, c. The tap has to come first,
    // because it opens the drop-down list whose row is then clicked.
    void choose(int row)
    {
        tap({50, 15});
        click(combo->dropDown()->localToGlobal(combo->dropDown()->rowRect(row).center()));
    }

    /// The labels, with the chosen one in brackets.
    QString shown() const
    {
        QStringList labels;
        for (int index = 0; index < combo->dataProvider().size(); ++index)
            labels << QString(index == combo->selectedIndex() ? "[%1]" : "%1")
                          .arg(combo->itemToLabel(combo->dataProvider()[index]));
        return labels.join(',');
    }

    std::shared_ptr<YxComboBox> combo;
};

TEST_F(FilterComboBoxTest, TheDefaultEntryIsNamedByTheListTheAuthorOrTheBundle)
{
    EXPECT_EQ(shown(), "[ -- Default -- ],a,b,c");
    combo->setDefaultText("All");
    combo->setDataProvider(hosts({"a"}));
    clock.advance(2000);
    EXPECT_EQ(shown(), "[All],a") << "the old default is no choice to restore";
    EXPECT_FALSE(combo->hasFilter());

    Value items = hosts({"a"});
    // The list's own "Any" entry takes the default's place: it moves from last to first, and no
    // other default is added.
    items.append(Value::map({{"label", "Any"}, {"value", ""}}));
    combo->setDataProvider(items);
    EXPECT_EQ(shown(), "[Any],a");
}

TEST_F(FilterComboBoxTest, AChoiceOutlastsNewListsAndOnlyItIsReported)
{
    choose(2);
    combo->setDataProvider(hosts({"x", "a", "b"}));
    EXPECT_EQ(shown(), " -- Default -- ,x,a,[b]");
    // The new list lacks "b", so the chosen entry is added at its end and the filter stays.
    // Putting it back doesn't count as another choice, which keeps the number reported at 1.
    combo->setDataProvider(hosts({"x"}));
    clock.advance(2000);
    EXPECT_EQ(shown(), " -- Default -- ,x,[b]");
    EXPECT_TRUE(combo->hasFilter());
    EXPECT_EQ(application->choices, 1);

    EXPECT_EQ(combo->set_filter(""), 0);
    EXPECT_FALSE(combo->hasFilter());
    EXPECT_EQ(combo->set_filter(Value::map({{"value", "stranger"}})), -1);
}

TEST_F(FilterComboBoxTest, ADelayedReselectionGivesWayToANewerChoiceOrList)
{
    choose(1);
    combo->setDataProvider(hosts({"a", "b", "c"}));
    choose(3);
    clock.advance(2000);
    EXPECT_EQ(shown(), " -- Default -- ,a,b,[c]");

    // Row 3 of the new list is "a", so a reselection that still ran after the list changed would
    // replace "c".
    combo->reselectLater(3, 2000);
    combo->setDataProvider(hosts({"c", "b", "a"}));
    clock.advance(3000);
    EXPECT_EQ(shown(), " -- Default -- ,[c],b,a");
}

TEST_F(FilterComboBoxTest, ItTakesItsColourAndIsInertWhileEditing)
{
    combo->setStyle("backgroundColor", 0x00FF00);
    combo->setEditMode(true);
    tap({150, 15});
    EXPECT_EQ(combo->dropDown(), nullptr);
    EXPECT_EQ(combo->styleColor("backgroundColor"), 0x00FF00U);
    EXPECT_THAT(pixelAt({150, 15}), support::IsColor(0xFF00FF00));
}

} // namespace
} // namespace yorvex
