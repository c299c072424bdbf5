/*
 * Checks the conversions between texts, doubles and 32-bit integers. The readers share one table,
 * which shows where they part on the same text; the writers and the rounding functions are held to
 * values at their limits and at exact halves.
 */
#include "data/Numbers.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace data;
using testing::NanSensitiveDoubleEq;

// The columns are for toNumber, which needs the whole text to be a number, and for parseFloat and
// parseInt, which stop at the first character that does not fit. So 0x1A gives 26, 0 and 26. NaN
// equals nothing, itself included, hence the matcher.
TEST(Numbers, ReadsWholeTextsAndLeadingNumbers)
{
    const double nan = notANumber;
    const struct {
        const char* text;
        double whole, leading, leadingInteger;
    } cases[] = {
        {"", 0, nan, nan},      {" \t12\n", 12, 12, 12},
        {"12px", nan, 12, 12},  {"+.5", 0.5, 0.5, nan},
        {"-5.", -5, -5, -5},    {".", nan, nan, nan},
        {"1e3", 1000, 1000, 1}, {"1e+", nan, 1, 1},
        {"1 2", nan, 1, 1},     {"0x1A", 26, 0, 26},
        {"0x", nan, 0, nan},    {"-0x10", nan, 0, -16},
        {"1,5", nan, 1, 1},     {"nan", nan, nan, nan},
        {"inf", nan, nan, nan}, {"1e999", infinity, infinity, 1},
        {"1e-999", 0, 0, 1},    {"-Infinity", -infinity, -infinity, nan},
        {"007", 7, 7, 7},       {"-", nan, nan, nan},
        {"--1", nan, nan, nan}, {"-99", -99, -99, -99},
    };
    for (const auto& [text, whole, leading, leadingInteger] : cases) {
        EXPECT_THAT(toNumber(text), NanSensitiveDoubleEq(whole)) << text;
        EXPECT_THAT(parseFloat(text), NanSensitiveDoubleEq(leading)) << text;
        EXPECT_THAT(parseInt(text), NanSensitiveDoubleEq(leadingInteger)) << text;
    }
    EXPECT_EQ(parseInt("ffz", 16), 255);
    // -0 compares equal to 0, so only the sign bit can tell them apart.
    EXPECT_TRUE(std::signbit(toNumber("-0")));
    // Whole numbers are exact up to 15 digits; past them the nearest double is taken.
    EXPECT_EQ(toNumber("-123456789012345"), -123456789012345.0);
    // 2^53 + 1 lies halfway between two doubles and goes to the even one.
    EXPECT_EQ(toNumber("9007199254740993"), 9007199254740992.0);
}

TEST(Numbers, WritesTheFewestDigits)
{
    const std::pair<double, const char*> cases[] = {
        {-0.0, "0"},
        {-3, "-3"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-6, "0.000001"},
        {1e-7, "1e-7"},
        {1e20, "100000000000000000000"},
        {1.5e21, "1.5e+21"},
        {123.45, "123.45"},
        {notANumber, "NaN"},
        {-infinity, "-Infinity"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(toString(number).toStdString(), text);
}

// toFixed rounds halves away from zero, roundHalfUp towards positive infinity: -2.5 gives -3 and
// -2. The double nearest 1.005 lies just below it, so that is no half.
TEST(Numbers, RoundsHalvesAndWrapsIntegers)
{
    EXPECT_EQ(toFixed(70, 2).toStdString(), "70.00");
    EXPECT_EQ(toFixed(0.125, 2).toStdString(), "0.13");
    EXPECT_EQ(toFixed(-2.5, 0).toStdString(), "-3");
    EXPECT_EQ(toFixed(1.005, 2).toStdString(), "1.00");
    EXPECT_EQ(roundHalfUp(-2.5), -2);
    // Adding 0.5 and taking the floor would give 1, because the sum itself rounds up to 1.
    EXPECT_EQ(roundHalfUp(0.49999999999999994), 0);
    EXPECT_EQ(toInt32(-3.9), -3);
    // Three full turns of 2^32 drop out; the 2^31 left over is one past the largest int and wraps
    // to the smallest.
    EXPECT_EQ(toInt32(4294967296.0 * 3 + 2147483648.0), -2147483647 - 1);
    EXPECT_EQ(toInt32(notANumber), 0);
    EXPECT_EQ(toUInt32(1e300), 0U);
    EXPECT_EQ(toUInt32(-1), 0xFFFFFFFFU);
}
