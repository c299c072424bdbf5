/*
 * Checks how numbers and dates become display text, mostly through tables of an input and its
 * exact expected text. A number that is not a number and an invalid date both give an empty text.
 */
#include "data/DateFormat.h"
#include "data/NumberFormat.h"
#include "data/Numbers.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace data {
namespace {

// Decimals are cut, not rounded, yet 0.29 must stay 0.29 although 0.29 * 100 is 28.999999999999996
// in doubles. Without a count of decimals the number keeps the digits it has.
TEST(NumberFormat, GroupsThousandsAndCutsFixedDecimals)
{
    const struct {
        double number;
        std::optional<int> decimals;
        const char* text;
    } cases[] = {
        {0, {}, "0"},
        {0.5, {}, "0.5"},
        {-1234567.125, {}, "-1,234,567.125"},
        {999, {}, "999"},
        {1e-7, {}, "0.0000001"},
        {1e30, {}, "1e+30"},
        {1234.5, 2, "1,234.50"},
        {0.299, 2, "0.29"},
        {0.29, 2, "0.29"},
        {-0.001, 2, "0.00"},
        {12.9, 0, "12"},
        {notANumber, {}, ""},
    };
    for (const auto& [number, decimals, text] : cases)
        EXPECT_EQ(formatNumber(number, decimals).toStdString(), text);
}

// Here digits are rounded, and 1250 keeps one decimal even at precision 0. Numbers from 1 up to
// 1000 take no prefix, and past the largest prefix the figure itself grows, as in 3000Y.
TEST(NumberFormat, ShortensWithPrefixes)
{
    const struct {
        double number;
        int precision;
        const char* text;
    } cases[] = {
        {0, 1, "0"},          {1234, 1, "1.2k"},   {1234, 2, "1.23k"},        {1250, 0, "1.3k"},
        {-1.5e6, 2, "-1.5M"}, {1000, 1, "1k"},     {999.25, 1, "999.25"},     {0.5, 1, "0.5"},
        {0.001, 1, "1m"},     {0.0002, 1, "0.2m"}, {0.0007, 1, "1m"},         {0.0004, 1, "0.4m"},
        {4e-8, 1, "0.04μ"},   {3e27, 1, "3000Y"},  {infinity, 1, "Infinity"}, {notANumber, 1, ""},
    };
    for (const auto& [number, precision, text] : cases)
        EXPECT_EQ(formatWithPrefix(number, precision).toStdString(), text);
}

TEST(DateFormat, FillsInThePattern)
{
    // Day, hour, minute and second are below ten, so JJ and J differ: 09 against 9.
    const QDateTime time(QDate(2024, 3, 7), QTime(9, 5, 7));
    EXPECT_EQ(formatDate(time, u"MMM DD, YY - JJ:NN:SS").toStdString(), "Mar 07, 24 - 09:05:07");
    EXPECT_EQ(formatDate(time, u"YYYY/MM J:NN").toStdString(), "2024/03 9:05");
    EXPECT_TRUE(formatDate({}, u"YYYY").isEmpty());
}

} // namespace
} // namespace data
