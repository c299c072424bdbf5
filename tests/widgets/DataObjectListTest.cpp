#include "widgets/proxies/DataObject.h"

#include <gtest/gtest.h>

namespace yorvex {
namespace {

/// What the list needs of an element: its data-object id.
struct Element {
    QString id;
    QString dataobjectid() const { return id; }
};

TEST(DataObjectList, RemovingADrawingAtOnceDropsAsManyRecordsOfAnIdAsItHadElements)
{
    // Two drawings that show the same objects keep a record each; the second drawing also shows "c".
    DataObjectList<YxObject> list;
    for (const char* uid : {"a", "b", "a", "b", "c", "a"}) {
        auto record = std::make_shared<YxObject>();
        record->uid.set(uid);
        list.add(record);
    }
    const std::vector<Element> first{{"a"}, {"b"}, {""}};
    std::vector<const Element*> leaving;
    for (const Element& element : first)
        leaving.push_back(&element);
    list.removeAll(leaving);

    QStringList left;
    for (const auto& record : list.records())
        left << record->uid.get();
    EXPECT_EQ(left, QStringList({"a", "b", "c", "a"}));
}

} // namespace
} // namespace yorvex
