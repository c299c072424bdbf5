/*
 * Pins the ticks that value and date axes put on round places, and the text of their labels. Value
 * scales are built from a wish and read back as one joined string, or swept over extreme numbers
 * where just the basic guarantees are asserted. Date ticks are asked for in milliseconds since the
 * epoch and compared as local-time labels. Since those labels depend on the zone of the process,
 * the clock-change cases swap it for a moment and put it back.
 */
#include "charting/layout/DateTicks.h"
#include "charting/layout/ValueScale.h"
#include "support/Matchers.h"

#include <QDateTime>

#include <ctime>

namespace charting {
namespace {

using data::notANumber;

// The third argument is the largest absolute value on the scale, as the minimum is below the
// maximum: -0.2 to 0.3 gives 0.3, and 20 to 60 gives 60. Every label of a scale is thus formatted
// against the same magnitude.
QStringList labelsOf(const ValueScale& scale, bool usePrefix = false)
{
    QStringList labels;
    for (const double tick : scale.ticks())
        labels.append(ValueScale::tickText(tick, usePrefix, std::max(-scale.minimum(), scale.maximum())));
    return labels;
}

TEST(ValueScale, ChoosesRoundTicks)
{
    // Without limits the ends move out to round steps, so 3 to 97 becomes 0 to 100. Given limits
    // stay put and the ticks fall between them: 15 to 65 yields 20 to 60. The exact case must have
    // just four intervals, so 0 to 55 is cut into steps of 15 and ends at 60.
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
    // 1e15 + 0.125 is the very next double after 1e15, so no tick fits between the two, and 5e-324
    // is the smallest positive double.
    const double numbers[] = {notANumber, 0, 5, -5, 1e15, 1e15 + 0.125, 1e300, -1e300, 5e-324, 1e-200};
    // The span from -1.7e308 to 1.7e308 overflows a double, although both ends are finite.
    const double limits[] = {notANumber, 0, 5, 1e15, 1.7e308, -1.7e308, data::infinity};
    for (const double a : numbers) {
        for (const double b : numbers) {
            Extent values;
            values.include(a);
            values.include(b);
            for (const double minimum : limits) {
                for (const double maximum : limits) {
                    // Each pair of different numbers comes up in both orders, so `a < b` runs it
                    // once with the last flag set and once without. Comparisons with notANumber
                    // are false and leave it unset.
                    const ValueScale scale({values, minimum, maximum, 5, a < b});
                    SCOPED_TRACE(testing::Message() << a << ' ' << b << ' ' << minimum << ' ' << maximum);
                    // The strict comparison also fails if either end is not a number.
                    ASSERT_LT(scale.minimum(), scale.maximum());
                    ASSERT_TRUE(std::isfinite(scale.maximum() - scale.minimum()));
                    ASSERT_THAT(scale.ticks().size(), testing::AllOf(testing::Ge(2U), testing::Le(12U)));
                    // removeDuplicates() returns how many entries it dropped, so 0 means that no
                    // two ticks share a label.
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
            // The texts carry no offset, so Qt reads them as local time, the same time the
            // expected labels are in.
            return double(QDateTime::fromString(text, Qt::ISODate).toMSecsSinceEpoch());
        };
        QStringList texts;
        for (const DateTick& tick : dateTicks(time(from), time(to), 4))
            texts.append(tick.label);
        return texts.join('|');
    };
    EXPECT_EQ(labels("2024-01-07T09:07", "2024-01-07T10:02"), "09:15|09:30|09:45|10:00");
    // The tick at midnight shows the new day in place of 00:00.
    EXPECT_EQ(labels("2024-01-07T17:00", "2024-01-08T04:00"), "18:00|21:00|Jan 08|03:00");
    // Weekly ticks fall on Mondays, not on multiples of seven days from the start, which is a
    // Wednesday.
    EXPECT_EQ(labels("2024-01-03T12:00", "2024-01-24T12:00"), "Jan 08|Jan 15|Jan 22");
    EXPECT_EQ(labels("2023-11-20T00:00", "2024-02-10T00:00"), "Dec 01, 2023|Jan 01, 2024|Feb 01, 2024");
    EXPECT_EQ(labels("1995-06-01T00:00", "2024-02-10T00:00"), "2000|2010|2020");
    // No full minute lies within these 30 seconds, yet one labelled tick must come back.
    EXPECT_EQ(labels("2024-01-07T09:07:10", "2024-01-07T09:07:40"), "09:07");
    // This is 100 million days on each side of the epoch; the number of ticks must stay small even
    // then.
    EXPECT_LE(dateTicks(-8.64e15, 8.64e15, 5).size(), 8U);
}

/// Local time is that of `zone` while it lives.
class ZoneScope final {
public:
    // Both members read TZ before the body overwrites it. The variable belongs to the whole
    // process, and tzset() makes the C library take up the new value.
    explicit ZoneScope(const char* zone) : m_saved(qgetenv("TZ")), m_wasSet(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneScope()
    {
        // An unset TZ must be unset again, because an empty one is a different setting.
        if (m_wasSet)
            qputenv("TZ", m_saved);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_saved;
    // Needed because qgetenv() returns an empty array both for an unset and for an empty variable.
    bool m_wasSet;
};

TEST(DateTicks, RunThroughASkippedAndARepeatedHour)
{
    const struct {
        const char* zone;
        const char* from;
        const char* to;
        // The labels on either side of the clock change, then the last one. In spring 01:50 is
        // followed by 03:00; in autumn the hour starts again, so Berlin goes from 02:50 back to
        // 02:00.
        const char* someLabels;
    } cases[] = {
        {"Europe/Berlin", "2024-03-31T00:30:00+01:00", "2024-03-31T04:30:00+02:00", "01:50|03:00|04:30"},
        {"Europe/Berlin", "2024-10-27T01:30:00+02:00", "2024-10-27T03:30:00+01:00", "02:50|02:00|03:30"},
        {"America/New_York", "2024-03-10T00:30:00-05:00", "2024-03-10T04:30:00-04:00", "01:50|03:00|04:30"},
        {"America/New_York", "2024-11-03T00:30:00-04:00", "2024-11-03T02:30:00-05:00", "01:50|01:00|02:30"},
    };
    constexpr double TEN_MINUTES = 600'000;
    for (const auto& [zone, fromText, toText, someLabels] : cases) {
        SCOPED_TRACE(testing::Message() << zone << ' ' << fromText);
        const ZoneScope scope(zone);
        const auto from = double(QDateTime::fromString(fromText, Qt::ISODate).toMSecsSinceEpoch());
        const auto to = double(QDateTime::fromString(toText, Qt::ISODate).toMSecsSinceEpoch());
        // Each case lasts three real hours, though the wall clock moves on by four in spring and
        // by two in autumn.
        ASSERT_EQ(to - from, 3 * 6 * TEN_MINUTES);

        const std::vector<DateTick> ticks = dateTicks(from, to, 18);
        ASSERT_EQ(ticks.size(), 19U);
        QStringList labels;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            // Ticks must stay evenly spaced in real time across the change. Whole milliseconds of
            // this size are exact in a double, so plain equality holds.
            EXPECT_EQ(ticks[i].time, from + double(i) * TEN_MINUTES) << i;
            labels.append(ticks[i].label);
        }
        for (const QString& label : QString(someLabels).split('|'))
            EXPECT_TRUE(labels.contains(label)) << label.toStdString() << " in " << labels.join(' ').toStdString();
        EXPECT_EQ(labels.back(), QString(someLabels).section('|', -1));
    }
}

} // namespace
} // namespace charting
