#include "charting/layout/DateTicks.h"
#include "charting/layout/ValueScale.h"
#include "support/Matchers.h"

#include <QDateTime>

namespace charting {
namespace {

using data::notANumber;

QStringList labelsOf(const ValueScale& scale, bool usePrefix = false)
{
    QStringList labels;
    for (const double tick : scale.ticks())
        labels.append(ValueScale::tickText(tick, usePrefix, std::max(-scale.minimum(), scale.maximum())));
    return labels;
}

TEST(ValueScale, ChoosesRoundTicks)
{
    const struct {
        ValueScale::Wish wish;
        bool usePrefix;
        const char* labels;
    } cases[] = {
        {{{3, 97}}, false, "0 20 40 60 80 100"},
        {{{-0.12, 0.3}}, false, "-0.2 -0.1 0 0.1 0.2 0.3"},
        {{{0, 2400}}, false, "0 500 1,000 1,500 2,000 2,500"},
        {{{0, 2400}}, true, "0 500 1k 1.5k 2k 2.5k"},
        {{{0, 0.001}}, true, "0 200μ 400μ 600μ 800μ 1m"},
        {{{0, 500}, 15, 65}, false, "20 30 40 50 60"},
        {{.values = {0, 55}, .intervals = 4, .exact = true}, false, "0 15 30 45 60"},
        {{{9.2e14, 1.12e15}}, false, "9e+14 9.5e+14 1e+15 1.05e+15 1.1e+15 1.15e+15"},
    };
    for (const auto& [wish, usePrefix, labels] : cases)
        EXPECT_EQ(labelsOf(ValueScale(wish), usePrefix).join(' '), QString(labels));
}

TEST(ValueScale, IsSoundForAnyValuesAndLimits)
{
    const double numbers[] = {notANumber, 0, 5, -5, 1e15, 1e15 + 0.125, 1e300, -1e300, 5e-324, 1e-200};
    const double limits[] = {notANumber, 0, 5, 1e15, 1.7e308, -1.7e308, data::infinity};
    for (const double a : numbers) {
        for (const double b : numbers) {
            Extent values;
            values.include(a);
            values.include(b);
            for (const double minimum : limits) {
                for (const double maximum : limits) {
                    const ValueScale scale({values, minimum, maximum, 5, a < b});
                    SCOPED_TRACE(testing::Message() << a << ' ' << b << ' ' << minimum << ' ' << maximum);
                    ASSERT_LT(scale.minimum(), scale.maximum());
                    ASSERT_TRUE(std::isfinite(scale.maximum() - scale.minimum()));
                    ASSERT_THAT(scale.ticks().size(), testing::AllOf(testing::Ge(2U), testing::Le(12U)));
                    ASSERT_EQ(labelsOf(scale).removeDuplicates(), 0);
                }
            }
        }
    }
}

TEST(DateTicks, FallOnRoundTimesWithLabelsThatSuitTheirDistance)
{
    const auto labels = [](const char* from, const char* to) {
        const auto time = [](const char* text) {
            return double(QDateTime::fromString(text, Qt::ISODate).toMSecsSinceEpoch());
        };
        QStringList texts;
        for (const DateTick& tick : dateTicks(time(from), time(to), 4))
            texts.append(tick.label);
        return texts.join('|');
    };
    EXPECT_EQ(labels("2024-01-07T09:07", "2024-01-07T10:02"), "09:15|09:30|09:45|10:00");
    EXPECT_EQ(labels("2024-01-07T17:00", "2024-01-08T04:00"), "18:00|21:00|Jan 08|03:00");
    EXPECT_EQ(labels("2024-01-03T12:00", "2024-01-24T12:00"), "Jan 08|Jan 15|Jan 22");
    EXPECT_EQ(labels("2023-11-20T00:00", "2024-02-10T00:00"), "Dec 01, 2023|Jan 01, 2024|Feb 01, 2024");
    EXPECT_EQ(labels("1995-06-01T00:00", "2024-02-10T00:00"), "2000|2010|2020");
    EXPECT_EQ(labels("2024-01-07T09:07:10", "2024-01-07T09:07:40"), "09:07");
    EXPECT_LE(dateTicks(-8.64e15, 8.64e15, 5).size(), 8U);
}

} // namespace
} // namespace charting
