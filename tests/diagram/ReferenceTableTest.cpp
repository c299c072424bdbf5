/*
 * Checks how a table keyed by text ids finds anchor points that it does not own. The tests keep
 * the elements in shared pointers, hand the table a raw pointer together with its owner, and then
 * look ids up while they change what is stored or still alive. An element has to stay in its
 * vector for as long as a lookup is expected to succeed.
 */
#include "diagram/view/ReferenceTable.h"
#include "diagram/view/AnchorPoint.h"

#include <gtest/gtest.h>

namespace dravlo::diagram {
namespace {

std::vector<std::shared_ptr<AnchorPoint>> makeElements(int count)
{
    std::vector<std::shared_ptr<AnchorPoint>> elements;
    for (int index = 0; index < count; ++index)
        elements.push_back(std::make_shared<AnchorPoint>(nullptr));
    return elements;
}

QString idOf(int index)
{
    // The ids share a long tail and differ only in the digits after the E: idOf(7) starts with
    // "E7-".
    return QString("E%1-6B29FC40-CA47-1067-B31D-00DD010662DA").arg(index);
}

TEST(ReferenceTable, FindsEachOfManyIdsAndTheLaterOfTwoUnderOneId)
{
    // Past its first size and then some, reserved or not.
    for (const qsizetype reserved : {0, 10, 5000}) {
        const auto elements = makeElements(3000);
        ReferenceTable table;
        table.reserve(reserved);
        for (int index = 0; index < 2000; ++index)
            table.insert(idOf(index), elements[index].get(), elements[index]);
        for (int index = 0; index < 1000; ++index)
            table.insert(idOf(index), elements[2000 + index].get(), elements[2000 + index]);

        EXPECT_EQ(table.size(), 2000);
        for (int index = 0; index < 2000; ++index) {
            // Ids 0 to 999 were inserted twice, so index 5 must give element 2005, while index
            // 1500 still gives element 1500.
            const int expected = index < 1000 ? 2000 + index : index;
            ASSERT_EQ(table.find(idOf(index)), elements[expected].get()) << index << " " << reserved;
        }
        EXPECT_EQ(table.find(idOf(2000)), nullptr);
        // A mere prefix of stored ids must not match.
        EXPECT_EQ(table.find("E1"), nullptr);
        EXPECT_EQ(table.find(""), nullptr);
    }
}

TEST(ReferenceTable, FindsAnIdWhateverTheEncodingOfTheTextLookedUp)
{
    const auto elements = makeElements(3);
    const QString ascii = "s0>l4000";
    const QString wide = QString::fromUtf16(u"s\u00E9-\u4E2D");
    const QString longId = QString(300, u'x');
    ReferenceTable table;
    table.insert(ascii, elements[0].get(), elements[0]);
    table.insert(wide, elements[1].get(), elements[1]);
    table.insert(longId, elements[2].get(), elements[2]);

    for (int index = 0; const QString& id : {ascii, wide, longId}) {
        const QByteArray utf8 = id.toUtf8();
        EXPECT_EQ(table.find(QUtf8StringView(utf8)), elements[index].get()) << index;
        EXPECT_EQ(table.find(QStringView(id)), elements[index].get()) << index;
        // Without its last byte the text is a prefix of the stored id. For the wide id the cut
        // goes through its three-byte last character, and the malformed UTF-8 must simply miss.
        EXPECT_EQ(table.find(QUtf8StringView(utf8.chopped(1))), nullptr) << index;
        ++index;
    }
    // These are the first three characters of the wide id, so the lookup misses until that shorter
    // text is stored itself.
    EXPECT_EQ(table.find(QLatin1StringView("s\xE9-")), nullptr);
    table.insert(QString::fromUtf16(u"s\u00E9-"), elements[0].get(), elements[0]);
    EXPECT_EQ(table.find(QLatin1StringView("s\xE9-")), elements[0].get());
}

TEST(ReferenceTable, AnElementThatHasEndedIsNotFound)
{
    auto elements = makeElements(2);
    ReferenceTable table;
    table.insert("a", elements[0].get(), elements[0]);
    table.insert("b", elements[1].get(), elements[1]);
    // One that no shared pointer holds cannot be told from one that has ended.
    AnchorPoint unshared(nullptr);
    table.insert("c", &unshared, unshared.weak_from_this());

    // The vector held the last owner, so this also shows that the entry in the table does not keep
    // the element alive.
    elements[0].reset();
    EXPECT_EQ(table.find("a"), nullptr);
    EXPECT_EQ(table.find("b"), elements[1].get());
    EXPECT_EQ(table.find("c"), nullptr);

    table.clear();
    EXPECT_EQ(table.size(), 0);
    EXPECT_EQ(table.find("b"), nullptr);
    table.insert("b", elements[1].get(), elements[1]);
    EXPECT_EQ(table.find("b"), elements[1].get());
}

} // namespace
} // namespace dravlo::diagram
