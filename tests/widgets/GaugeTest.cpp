/*
 * Checks two gauge dials by probing pixels at given angles, and the class that turns a metric into
 * dial numbers by comparing its results with a table. showDial() prepares a dial with three
 * coloured bands and settles it, and dialPixel() then reads a point on it by angle and radius. The
 * pointer moves over time, so its test advances the clock step by step and finally expects no work
 * to be left pending.
 */
#include "data/Json.h"
#include "widgets/WidgetTest.h"
#include "widgets/gauge/YxDegrafaGauge.h"
#include "widgets/gauge/YxDegrafaHalfGauge.h"
#include "widgets/gauge/YxGaugeValue.h"

#include <QLineF>

namespace yorvex {
namespace {

using data::notANumber;
using data::Value;
using support::IsColor;

constexpr QRgb red = 0xFFFF0000;
constexpr QRgb green = 0xFF00FF00;
constexpr QRgb blue = 0xFF0000FF;

class GaugeTest : public WidgetTest {
protected:
    // Both kinds of dial get the same scale, 0 to 100, and bands that each start where the one
    // before ends. The ticks are made transparent so that they can't colour a probed pixel.
    template <class Dial>
    std::shared_ptr<Dial> showDial(const Value& bandEnds)
    {
        auto gauge = show<Dial>(300, 300);
        gauge->setThemeSkin("simple");
        gauge->setMaximum(100);
        gauge->setValue(0);
        gauge->setStyle("ticksAlpha", 0);
        gauge->setStyle("alertValues", bandEnds);
        gauge->setStyle("alertColors", Value::list({0xFF0000, 0x00FF00, 0x0000FF}));
        gauge->setStyle("alertAlphas", Value::list({1, 1, 1}));
        settle();
        return gauge;
    }

    /// At degrees counter-clockwise from three o'clock; the band lies at a radius of 108.
    QRgb dialPixel(double degrees, double radius = 108) const
    {
        return pixelAt(QPointF(150, 150) + QLineF::fromPolar(radius, degrees).p2());
    }
};

TEST_F(GaugeTest, BandsOfTheFullDialLieAtTheirAngles)
{
    // The probes fit a band that runs 240 degrees clockwise from 210 to -30: red ends at 210 - 96
    // = 114 for 40, and green at 210 - 192 = 18 for 80.
    showDial<YxDegrafaGauge>(Value::list({40, 80, 100}));
    for (const auto& [degrees, color] :
         {std::pair{205, red}, {116, red}, {112, green}, {20, green}, {16, blue}, {-28, blue}})
        EXPECT_THAT(dialPixel(degrees), IsColor(color)) << degrees;
    EXPECT_THAT(dialPixel(-33), testing::Not(IsColor(blue, 100)));
}

TEST_F(GaugeTest, BandsOfTheHalfDialStopAtItsEndWhateverTheThresholds)
{
    // This band runs from 180 down to 0 degrees, so 50 lies at 90. The threshold 400 is cut to the
    // dial's end, which leaves the third band no room.
    showDial<YxDegrafaHalfGauge>(Value::list({50, 400, 100}));
    for (const auto& [degrees, color] : {std::pair{175, red}, {92, red}, {88, green}, {2, green}})
        EXPECT_THAT(dialPixel(degrees), IsColor(color)) << degrees;
    EXPECT_THAT(dialPixel(-90), IsColor(0xFFFFFFFF));
    EXPECT_EQ(support::countPixels(picture(), blue, 30), 0);
}

TEST_F(GaugeTest, AThresholdThatIsNoNumberLeavesBothItsBandsOut)
{
    // The first threshold both ends red and starts green, so neither can be placed. Blue needs
    // just 90 and 100, which lie at -6 and -30 degrees.
    showDial<YxDegrafaGauge>(Value::list({notANumber, 90, 100}));
    EXPECT_EQ(support::countPixels(picture(), red, 30) + support::countPixels(picture(), green, 30), 0);
    EXPECT_THAT(dialPixel(-20), IsColor(blue));
}

TEST_F(GaugeTest, ThePointerSettlesAtItsAngleAndThenAllRests)
{
    const auto gauge = showDial<YxDegrafaGauge>(Value::list());
    gauge->setStyle("pointerColor", 0xFF00FF);
    gauge->setMinimum(20);
    // Rotation is -121 + 241 * value / 100. The minimum of 20 limits the value but doesn't shift
    // the scale: 60 gives 23.6, 5 is raised to 20 and gives -72.8, and 150 is cut to 100 and gives
    // 120. NaN rests at the start, -121.
    for (const auto& [value, rotation] : {std::pair{60.0, 23.6}, {150.0, 120.0}, {5.0, -72.8}, {notANumber, -121.0}}) {
        gauge->setValue(value);
        gauge->invalidateDisplayList();
        clock.advance(400);
        EXPECT_NEAR(gauge->pointerRotation(), rotation, 1e-9) << value;
        // Rotation counts clockwise from twelve o'clock and dialPixel() counter-clockwise from
        // three, hence 90 - rotation.
        EXPECT_THAT(dialPixel(90 - rotation + 1, 40), IsColor(0xFFFF00FF, 40)) << value;
    }
    EXPECT_EQ(gauge->labelText(), "");
    EXPECT_FALSE(clock.hasPendingWork());

    gauge->setValue(50);
    gauge->rotatePointer();
    clock.advance(250);
    // The pointer swings about 20 degrees past its goal of -0.5 before it comes to rest there.
    EXPECT_NEAR(gauge->pointerRotation(), 19.5, 0.5);
    clock.advance(2000);
    EXPECT_NEAR(gauge->pointerRotation(), -0.5, 1e-9);

    const auto half = showDial<YxDegrafaHalfGauge>(Value::list());
    EXPECT_EQ(half->calculateAngleFromValue(0), -91);
    EXPECT_EQ(half->calculateAngleFromValue(100), 90);
}

TEST_F(GaugeTest, TheLabelPrefersTheDisplayText)
{
    const auto gauge = show<YxDegrafaGauge>(200, 150);
    // The dial stays square and takes the shorter side.
    EXPECT_EQ(gauge->size(), QSizeF(150, 150));
    // A minimum equal to the maximum would leave no range to divide by; it is refused and the old
    // one stays.
    gauge->setMinimum(gauge->maximum());
    EXPECT_EQ(gauge->minimum(), 0);

    gauge->setUsePrefix(true);
    for (const auto& [display, label] :
         {std::pair{"", "5"}, {"85%", "85"}, {"down", "down"}, {"12345", "12.3k"}, {"0.0005", "1m"}}) {
        gauge->setDisplayvalue(display);
        EXPECT_EQ(gauge->labelText(), label);
    }
    // The formatter gets the number read from the last display text, 0.0005, and its result
    // replaces the prefixed form.
    gauge->setValueFormatter([](double number) { return QString("%1 s").arg(number); });
    EXPECT_EQ(gauge->labelText(), "0.0005 s");
}

TEST(YxGaugeValueTest, MapsAMetricOntoTheDial)
{
    // Results are percentages of the metric's range. Without min and max it runs from the value to
    // the critical mark: (80 - 42) / (90 - 42) = 79.167%. A value_max of 50 widens a range of 0 to
    // 10, so 5 gives 10, but with autoscale off 5 gives 50. The critical mark is held between 1
    // and 99, while a value may pass 100.
    const struct {
        const char* metric;
        double value, warning, critical;
    } cases[] = {
        {R"({"value": 42, "min": 0, "max": 100, "warning": 80, "critical": 90})", 42, 80, 90},
        {R"({"value": 42, "warning": 80, "critical": 90})", 0, 79.167, 99},
        {R"({"value": "150", "min": 0, "max": 100, "warning": 0, "critical": 0})", 150, 1, 1},
        {R"({"value": 30, "min": 0, "max": 0, "warning": 50})", 60, 100, notANumber},
        {R"({"value": 5, "min": 0, "max": 10, "value_max": 50})", 10, notANumber, notANumber},
        {R"({"value": 5, "min": 0, "max": 10, "value_max": 50, "autoscale": "0", "dmaxvalue": "auto", "dminvalue": "auto"})",
         50, notANumber, notANumber},
        {R"({"value": 5, "min": 0, "max": 10, "value_min": -5, "critical": 15, "autoscale": false})", 50, notANumber,
         99},
        {R"({"value": 0, "min": 0, "max": 0})", 0, notANumber, notANumber},
        {R"({"min": 0, "max": 100})", notANumber, notANumber, notANumber},
    };
    for (const auto& [metric, value, warning, critical] : cases) {
        SCOPED_TRACE(metric);
        const YxGaugeValue scaled(data::parseJson(metric));
        // NaN marks a number the metric doesn't yield, and this matcher lets NaN equal NaN, which
        // plain comparison never does.
        EXPECT_THAT(scaled.value, testing::NanSensitiveDoubleNear(value, 1e-3));
        EXPECT_THAT(scaled.warning, testing::NanSensitiveDoubleNear(warning, 1e-3));
        EXPECT_THAT(scaled.critical, testing::NanSensitiveDoubleNear(critical, 1e-3));
    }
    EXPECT_EQ(YxGaugeValue(Value::map({{"value", 5}, {"min", 0}, {"max", 10}, {"value_max", notANumber}})).value, 50);
    EXPECT_EQ(YxGaugeValue(Value::map({{"value", "7.0"}})).display_value, "7");
}

TEST_F(GaugeTest, ALabelSentFarAwayTakesNothingElseWithIt)
{
    const auto gauge = show<YxDegrafaGauge>(150, 150);
    settle();
    // The pixel is read before the label moves and serves as the reference, so the test doesn't
    // depend on the face's actual colour.
    const auto face = pixelAt({45, 75});
    gauge->setStyle("labelXOffset", -1e300);
    gauge->setStyle("labelYOffsetRatio", -1e300);
    settle();
    EXPECT_EQ(pixelAt({45, 75}), face);
}

} // namespace
} // namespace yorvex
