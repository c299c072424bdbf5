/*
 * Checks that redrawing a tree keeps its open items and scroll position, and that a proxy writes
 * to the value it wraps. FakeTree forgets both on new data, so forceTreeRedraw has to restore
 * them, and in the right order.
 */
#include "session/FormControls.h"

#include "data/Json.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace yorvex;
using data::parseJson;
using data::Value;

namespace {

/// A tree that can be scrolled only once it has been laid out with items open.
struct FakeTree final : TreeControl {
    void setData(const Value& newItems) override
    {
        items = newItems;
        open = Value::list();
        position = range = 0;
    }
    Value openItems() const override { return open; }
    void setOpenItems(const Value& newOpen) override { open = newOpen; }
    double verticalScrollPosition() const override { return position; }
    // Clamped as in a real control: asking for 40 before validateNow has run with items open gives
    // 0.
    void setVerticalScrollPosition(double wanted) override { position = std::min(wanted, range); }
    void validateNow() override { range = open.isEmpty() ? 0 : 100; }

    Value items;
    Value open = Value::list({"7"});
    double position = 40;
    double range = 100;
};

} // namespace

TEST(FormControls, ARedrawnTreeGainsItsChildrenAndStaysAsTheUserLeftIt)
{
    FakeTree tree;
    forceTreeRedraw(tree, parseJson(R"([{"id":3},{"id":7},{"id":7}])"), "7", Value::list({"leaf"}));
    // The text "7" matches the number 7, and only the first of the two entries with that id gains
    // the children.
    EXPECT_EQ(tree.items, parseJson(R"([{"id":3},{"id":7,"children":["leaf"]},{"id":7}])"));
    EXPECT_EQ(tree.open, Value::list({"7"}));
    EXPECT_EQ(tree.position, 40);
}

TEST(FormControls, AProxyWritesThroughAndReportsRealChangesOnly)
{
    const Value list = parseJson(R"([{"state":0}])");
    ObjectProxy proxy = applyObjectProxy(list).front();
    int changes = 0;
    proxy.setListener([&](const QString&, const Value&, const Value&) { ++changes; });
    // Setting 0 over 0 is not reported; setting 2 is, hence one change.
    proxy.set("state", 0);
    proxy.set("state", 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list[0]["state"], Value(2));
}
