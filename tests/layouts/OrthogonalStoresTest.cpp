/*
 * Checks two list containers against a std::vector kept beside them. BlockList is tested for fixed
 * addresses and order over a thousand items, then for reuse after clearing. SmallList goes through
 * one chain for each length: fill, move out, remove, move back and append.
 */
#include "layouts/algorithms/orthogonal/data/BlockList.h"
#include "layouts/algorithms/orthogonal/data/SmallList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dravlo::diagram::layouts {

namespace {

struct Item {
    int number;
    std::string name;
};

} // namespace

// Half-edges and faces point at each other, so nothing may move while the lists grow, across many blocks.
TEST(BlockList, ItemsStayWhereTheyWereMadeAndComeBackInOrder)
{
    BlockList<Item> items;
    // Addresses are taken as each item is made, so any later growth that moved an item shows as a
    // differing pointer.
    std::vector<const Item*> made;
    for (int number = 0; number < 1000; ++number)
        made.push_back(&items.emplace_back(Item{number, std::to_string(number)}));
    ASSERT_EQ(items.size(), 1000u);

    std::vector<int> walked;
    for (const Item& item : items)
        walked.push_back(item.number);
    for (int number = 0; number < 1000; ++number) {
        EXPECT_EQ(walked[number], number);
        EXPECT_EQ(&items[number], made[number]);
        EXPECT_EQ(made[number]->name, std::to_string(number));
    }

    items.clear();
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(items.begin(), items.end());
    EXPECT_EQ(items.emplace_back(Item{7, "again"}).name, "again");
    EXPECT_EQ(items.front().number, 7);
}

TEST(SmallList, GrowsPastItsPlacesAndKeepsItsOrderWhenMovedOrThinned)
{
    // The lengths lie on both sides of the four places given to the template. Values repeat, so at
    // length 5 the list is 0 1 2 0 1 and remove(1) must drop both ones, leaving 0 2 0.
    for (const int count : {0, 3, 4, 5, 40}) {
        SmallList<int, 4> list;
        std::vector<int> expected;
        for (int value = 0; value < count; ++value) {
            list.push_back(value % 3);
            expected.push_back(value % 3);
        }
        EXPECT_THAT(std::vector(list.begin(), list.end()), testing::ElementsAreArray(expected)) << count;

        SmallList<int, 4> moved(std::move(list));
        EXPECT_TRUE(list.empty());
        std::erase(expected, 1);
        moved.remove(1);
        EXPECT_THAT(std::vector(moved.begin(), moved.end()), testing::ElementsAreArray(expected)) << count;

        // The target was moved from above, so it must take new contents and still grow.
        list = std::move(moved);
        list.push_back(9);
        expected.push_back(9);
        EXPECT_THAT(std::vector(list.begin(), list.end()), testing::ElementsAreArray(expected)) << count;
    }
}

} // namespace dravlo::diagram::layouts
