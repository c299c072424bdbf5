/*
 * Drives line, column, bar and pie charts and their legends through a simulated pointer and checks
 * the resulting scenes, zoom ranges and reported taps. A widget is placed in a scaled holder,
 * given data and series, and settled before its geometry is read. Points computed from that
 * geometry are converted to stage coordinates for clicks and drags. Widgets of a test share one
 * recording application, so an unwanted tap from either a chart or its legend shows up in the same
 * list.
 */
#include "data/Json.h"
#include "support/StageTest.h"
#include "svg/SVGSVGElement.h"
#include "widgets/SwfAsset.h"
#include "widgets/charts/YxCartesianChart.h"
#include "widgets/charts/YxLegend.h"
#include "widgets/charts/YxPieChart.h"

namespace yorvex {
namespace {

using charting::RowRange;
using data::Value;
using testing::ElementsAre;

// Returns the captions in the order of the scene's marks, so comparisons check order as well as
// wording.
QStringList textsOf(const charting::Scene& scene)
{
    QStringList texts;
    for (const auto& caption : scene.marksOf<charting::Caption>())
        texts.append(caption.text.text());
    return texts;
}

template <class Series = YxLineSeries>
std::shared_ptr<YxSeries> seriesOf(const QString& field, const QString& unit = {})
{
    // The unit is a plain field, so it is set before setAppendUnit(), the call that works it into
    // the label and balloon texts.
    auto series = std::make_shared<Series>();
    series->setYField(field);
    series->setDisplayName(field);
    series->unit = unit;
    series->setAppendUnit("right");
    return series;
}

/// Row i has the label "row i", or the date i times 20 seconds after 1970; a = i and b = 2 i.
Value numberedRows(int count, int first = 0, bool dated = false)
{
    // Labels and values follow the row number rather than the index, so batches with different
    // values of first overlap like successive replies do.
    Value rows = Value::list();
    for (int i = first; i < first + count; ++i)
        rows.append(
            Value::map({{"label", dated ? Value::date(i * 20e3) : QString("row %1").arg(i)}, {"a", i}, {"b", 2 * i}}));
    return rows;
}

// Stands in for the application and records the kind and text of each tap, so tests can compare
// the full sequence.
struct TapRecorder final : WidgetApplication {
    void customClickEvent(const WidgetClick& click, runtime::DisplayObject&) override
    {
        taps.emplace_back(click.kind, click.text);
    }
    void getObjectToUI(YxComboBox&) override {}

    std::vector<std::pair<WidgetClick::Kind, QString>> taps;
};

/// Widgets stand in a scaled holder, as on a dashboard.
class ChartWidgetTest : public support::StageTest {
protected:
    // The box is in the holder's coordinates; on the stage it is one and a half times as large.
    // Clicks must therefore go through localToGlobal(), and mixing up the two systems would miss
    // the target.
    template <class Kind>
    std::shared_ptr<Kind> place(QRectF box = {0, 0, 400, 250})
    {
        holder->setScale(1.5);
        auto widget = holder->addChild(runtime::make<Kind>());
        widget->move(box.x(), box.y());
        widget->setSize(box.width(), box.height());
        widget->setApplication(application);
        return widget;
    }

    // Builds 100 rows with two series in the same unit, where b is twice a. The chart is returned
    // settled, so its plot can be measured at once.
    std::shared_ptr<YxCartesianChart> zoomableChart(bool dated = false)
    {
        auto chart = place<YxLineChart>();
        chart->categoryAxis().setParseDates(dated);
        chart->setDataProvider(numberedRows(100, 0, dated));
        chart->setSeries({seriesOf("a", "ms"), seriesOf("b", "ms")});
        chart->setShowZoom(true);
        // Switching zoom on is not enough for the cursor while edit mode has not been switched
        // off.
        EXPECT_FALSE(chart->showChartCursor());
        chart->setEditMode(false);
        settle();
        return chart;
    }

    // Gives the stage point over a row at a fixed distance along the other axis. The position
    // comes from the plot as last laid out, so the chart must have settled after any change of
    // data or zoom.
    static QPointF overRow(const YxCartesianChart& chart, int row)
    {
        return chart.localToGlobal(chart.plot().frame.point(chart.plot().categories.position(row), 50));
    }

    // Member initialisers run after the base class is built, so the stage already exists here.
    std::shared_ptr<runtime::Sprite> holder = stage->addChild(runtime::make<runtime::Sprite>());
    std::shared_ptr<TapRecorder> application = std::make_shared<TapRecorder>();
};

// Each case starts from the texts the last one left, so the old unit has to be removed before the
// new one is placed. Going "right" twice must not give "[[value]]msms".
TEST(YxSeries, PutsItsUnitIntoLabelAndBalloonOnce)
{
    const auto series = seriesOf("load", "ms");
    EXPECT_EQ(series->labelText, "");
    series->labelText = "[[value]]";
    const std::pair<const char*, QString> cases[] = {
        {"left", "ms[[value]]"}, {"right", "[[value]]ms"}, {"right", "[[value]]ms"}, {"none", "[[value]]"}};
    for (const auto& [side, text] : cases) {
        series->setAppendUnit(side);
        EXPECT_EQ(series->labelText, text);
        EXPECT_EQ(series->balloonText, "load: " + text);
    }
}

// The first unit takes axis 0 and any other unit takes axis 1, so "%" and "B" share the second
// axis. Only the column series may stack in a column chart; the line series may not, even with the
// same unit.
TEST_F(ChartWidgetTest, UnitsChooseTheAxisAndOnlyTheChartsOwnKindStacks)
{
    const auto chart = place<YxColumnChart>();
    chart->setSeries(
        {seriesOf<YxColumnSeries>("a", "ms"), seriesOf("b", "%"), seriesOf("c", "ms"), seriesOf("d", "B")});
    std::vector<std::pair<int, bool>> placed;
    for (const auto& series : chart->series())
        placed.emplace_back(series->valueAxis, series->stackable);
    EXPECT_THAT(placed, ElementsAre(std::pair(0, true), std::pair(1, false), std::pair(0, false), std::pair(1, false)));

    // "regular" leaves the type at "stacked", while a name the chart does not know is stored as it
    // is.
    chart->setType("regular");
    EXPECT_EQ(chart->type(), "stacked");
    chart->setType("odd");
    EXPECT_EQ(chart->type(), "odd");
}

TEST_F(ChartWidgetTest, DraggingZoomsAndTheButtonZoomsOut)
{
    const auto chart = zoomableChart();
    chart->categoryAxis().setStyle("labelFrequency", 5);
    // The button exists from the start and is only hidden, so this reference stays usable through
    // zooming in and out.
    const runtime::DisplayObject& button = *chart->getChildByName("zoomOutButton");
    EXPECT_FALSE(button.visible());

    // Dragging from right to left still gives an ordered range, 10 to 50.
    drag(overRow(*chart, 50), overRow(*chart, 10));
    settle();
    EXPECT_EQ(chart->plot().model.shown, (RowRange{10, 50}));
    // The label frequency shrinks with the share of rows shown: 5 * 41 / 100 is about 2. Zooming
    // out must bring back the configured 5.
    EXPECT_EQ(chart->categoryAxis().getStyle("labelFrequency"), Value(2));
    EXPECT_TRUE(application->taps.empty());

    click(button.getBounds(nullptr).center());
    settle();
    EXPECT_EQ(chart->plot().model.shown, (RowRange{0, 99}));
    EXPECT_EQ(chart->categoryAxis().getStyle("labelFrequency"), Value(5));
    EXPECT_FALSE(button.visible());
}

// The zoom is remembered as a span of time rather than as row indices, so it follows its rows when
// the data moves on.
TEST_F(ChartWidgetTest, AZoomOnDatesKeepsItsTimesUntilTheyAreGone)
{
    const auto chart = zoomableChart(true);
    chart->categoryAxis().setEqualSpacing(false);
    settle();
    // Rows are 20 seconds apart, three to a minute. Row 31 is at 620 s, in the minute that starts
    // at 600 s with row 30; row 62 is at 1240 s, in the minute that starts at 1200 s with row 60.
    drag(overRow(*chart, 31), overRow(*chart, 62));
    EXPECT_EQ(chart->shownRows(), (RowRange{30, 60})) << "the first rows of those minutes";

    // The data now starts 20 rows later, so the same times are found at indices 10 and 40.
    chart->setDataProvider(numberedRows(100, 20, true));
    chart->setShowZoom(true);
    EXPECT_EQ(chart->shownRows(), (RowRange{10, 40}));

    // These rows start at 4000 s, past the zoomed times, so no range is left to keep and the zoom
    // is given up.
    chart->setDataProvider(numberedRows(100, 200, true));
    settle();
    EXPECT_FALSE(chart->isZoomed());
}

TEST_F(ChartWidgetTest, TheScrollbarZoomsWhenItIsReleased)
{
    const auto chart = zoomableChart();
    chart->setShowChartScrollbar(true);
    settle();
    const QRectF plot = chart->plot().frame.rect;
    // Maps a row to the scrollbar's track, which is as wide as the plot and lies below it; the 99
    // steps between 100 rows span the full width.
    const auto onTrack = [&](int row) { return chart->localToGlobal({plot.left() + plot.width() * row / 99, 234}); };

    // Taking hold of the right end resizes the range. The chart must not zoom while the pointer is
    // still down, only at the release.
    stage->pointer().press(onTrack(99));
    stage->pointer().move(onTrack(40));
    EXPECT_FALSE(chart->isZoomed());
    stage->pointer().release(onTrack(40));
    EXPECT_EQ(chart->shownRows(), (RowRange{0, 40}));

    settle();
    // Pressing inside the range moves it as a whole. Shifting 0 to 40 by 75 rows would end at 115,
    // so it stops at the last row and keeps its length: 59 to 99.
    drag(onTrack(20), onTrack(95));
    EXPECT_EQ(chart->shownRows(), (RowRange{59, 99}));
}

TEST_F(ChartWidgetTest, TheLegendFollowsTheCursorSwitchesGraphsAndHandsOnLabels)
{
    const auto chart = zoomableChart();
    const auto legend = place<YxLegend>({420, 0, 200, 60});
    legend->setDirection("vertical");
    legend->setShowValues(true);
    legend->setDataProvider(chart.get());
    settle();
    // With no cursor over the chart the legend shows the values of the last row: 99 and twice
    // that.
    EXPECT_EQ(textsOf(legend->scene()), QStringList({"a", "99", "b", "198"}));

    stage->pointer().move(overRow(*chart, 30));
    settle();
    EXPECT_EQ(textsOf(legend->scene()), QStringList({"a", "30", "b", "60"}));
    EXPECT_EQ(textsOf(chart->overlay()), QStringList({"row 30", "a: 30ms", "b: 60ms"}));

    // The part to click is chosen by a member pointer, and the regions are read anew for each tap
    // because a switched graph can change the layout.
    const auto tap = [&](QRectF charting::LegendRegion::*part, int entry) {
        click(legend->localToGlobal((legend->regions()[entry].*part).center()));
        settle();
    };
    tap(&charting::LegendRegion::marker, 1);
    EXPECT_FALSE(chart->getGraphsVisibility()["b"]);
    // With b hidden, the axis has to cover only a's maximum of 99 and ends at 100; b would have
    // needed 198.
    EXPECT_EQ(chart->plot().scales[0].maximum(), 100);
    // Tapping the label of the hidden b reports nothing, so the list below holds a alone.
    tap(&charting::LegendRegion::label, 1);
    tap(&charting::LegendRegion::label, 0);
    EXPECT_THAT(application->taps, ElementsAre(std::pair(WidgetClick::Kind::LegendLabel, "a")));
    tap(&charting::LegendRegion::marker, 1);
    EXPECT_TRUE(chart->getGraphsVisibility()["b"]);
}

// Labels are shortened only where they are drawn: four letters are followed by dots, while the
// balloon and the application get the full text.
TEST_F(ChartWidgetTest, TapsShowBalloonsAndReachTheApplication)
{
    const auto chart = place<YxBarChart>();
    chart->setDataProvider(data::parseJson(R"([{"label":"database server","a":1500},{"label":"web","a":3}])"));
    chart->setSeries({seriesOf<YxBarSeries>("a", "ms")});
    chart->categoryAxis().setMaxLabelLength(4);
    settle();
    EXPECT_TRUE(textsOf(chart->scene()).contains("data..."));

    click(chart->localToGlobal(chart->plot().graphs[0].boxes[0].center()));
    // The balloon of a tap outlives the pointer leaving the stage and goes away only after its
    // time has run out.
    stage->pointer().leave();
    EXPECT_EQ(textsOf(chart->overlay()), QStringList{"a: 1,500ms"});
    clock.advance(5000);
    EXPECT_TRUE(chart->overlay().marks().empty());

    // A tap on the axis label is reported as a kind of its own, and its text is the category
    // rather than the series.
    click(chart->localToGlobal(chart->plot().regions.at(0).rect.center()));
    EXPECT_EQ(textsOf(chart->overlay()), QStringList{"database server"});
    EXPECT_THAT(application->taps, ElementsAre(std::pair(WidgetClick::Kind::GraphItem, "a"),
                                               std::pair(WidgetClick::Kind::CategoryLabel, "database server")));
}

TEST_F(ChartWidgetTest, GuidesSkipZeroAndBandsSkipHiddenGraphs)
{
    const auto chart = zoomableChart(true);
    // Three guides go in and two come out, because a value of 0 is skipped. With the prefix
    // switched on, 1500 reads 1.5k before its unit; with the position "none" the text moves to the
    // balloon and the label stays empty.
    chart->valueAxis().createGuides(
        {{0, "Min(cpu)"}, {1500, "Max(cpu)", "ms", true}, {1500, "Avg", "", false, 0, 1, "none"}});
    const auto& guides = chart->valueAxis().guides();
    ASSERT_EQ(guides.size(), 2U);
    EXPECT_EQ(guides[0].label, "Max(cpu): 1.5kms");
    EXPECT_EQ(std::pair(guides[1].label, guides[1].balloonText), std::pair(QString(), QString("Avg: 1,500")));

    // The graph must be hidden before the bands are created, since b's band is then left out. The
    // band without an extent is dropped too, which leaves one of three.
    chart->setEntryHidden(1, true);
    chart->categoryAxis().createGuides({{0, 1e5, 0, "a", BandGuide::Type::Baseline, "over"}, {0, 1e5, 0, "b"}, {0}});
    ASSERT_EQ(chart->categoryAxis().bands().size(), 1U);
    settle();
    // The band spans 1e5 ms, which is 100 seconds. Row 2 lies at 40 seconds and so falls inside
    // it.
    stage->pointer().move(overRow(*chart, 2));
    EXPECT_TRUE(textsOf(chart->overlay()).contains("over"));
}

TEST_F(ChartWidgetTest, APieLabelsItsSlicesAndAHiddenOneStaysHidden)
{
    const char* rows = R"([{"label":"used","value":3000,"unit":"B"},{"label":"free","value":1000,"unit":"B"}])";
    const auto pie = place<YxPieChart>();
    pie->setDataProvider(data::parseJson(rows));
    pie->setStyle("labelPosition", "callout");
    // The unit's side is set once before and once after another use of the styles, and the last
    // call decides: the unit follows the number, as in 3kB.
    pie->setShowUnit("left");
    pie->setStyle("labelTextFormat", "valuepercents");
    pie->setShowUnit("right");
    pie->setUsePrefix(true);
    settle();
    EXPECT_EQ(textsOf(pie->scene()), QStringList({"3kB: 75.0%", "1kB: 25.0%"}));

    // A little up and left of the box's middle at (200, 125), in the last quarter of the circle,
    // which belongs to free.
    click(pie->localToGlobal({180, 105}));
    EXPECT_THAT(application->taps, ElementsAre(std::pair(WidgetClick::Kind::Slice, "free")));

    // Hiding has to survive new data. The remaining slice is then measured against the visible
    // total, so 1000 becomes 100 percent rather than 25.
    pie->setEntryHidden(0, true);
    pie->setDataProvider(data::parseJson(rows));
    settle();
    EXPECT_EQ(textsOf(pie->scene()), QStringList{"1kB: 100.0%"});

    pie->setStyle("labelPosition", "none");
    // The position "none" is stored as labels switched off, which a number as position turns on
    // again in the unit tag test.
    EXPECT_EQ(pie->getStyle("showLabels"), Value(false));
}

// A slice whose label is blank gives no text in either widget. Zeros and nulls leave nothing to
// divide, so the pie says "No data", yet the legend still lists the entries.
TEST_F(ChartWidgetTest, AnEmptyPieShowsADiscWithoutStrayTextsOrTapsAndSaysNoDataForNothingToShare)
{
    const struct {
        const char* rows;
        QStringList pieTexts;
        QStringList legendTexts;
    } cases[] = {
        {R"([{"label":"  ","value":1}])", {}, {}},
        {R"([{"label":"used","value":0},{"label":"free","value":0}])", {"No data"}, {"used", "free"}},
        {R"([{"label":"used","value":0},{"label":"free","value":null}])", {"No data"}, {"used", "free"}},
    };
    for (const auto& [rows, pieTexts, legendTexts] : cases) {
        SCOPED_TRACE(rows);
        const auto pie = place<YxPieChart>({0, 0, 200, 200});
        pie->setStyle("labelPosition", "callout");
        pie->setStyle("labelTextFormat", "titlepercents");
        pie->setDataProvider(data::parseJson(rows));
        const auto legend = place<YxLegend>({220, 0, 150, 80});
        legend->setDataProvider(pie.get());
        settle();
        EXPECT_EQ(textsOf(pie->scene()), pieTexts);
        EXPECT_EQ(pie->scene().marksOf<charting::Figure>().size(), 1U) << "a disc";
        EXPECT_EQ(textsOf(legend->scene()), legendTexts);
        // The middle of the box is on the disc, so this click would hit a slice if the disc were
        // treated as one.
        click(pie->localToGlobal({100, 100}));
        EXPECT_TRUE(pie->overlay().marks().empty()) << "no balloon";
        EXPECT_TRUE(application->taps.empty()) << "no filter";
        // Both widgets leave the holder, or the next row's widgets would be stacked on top of
        // them. The tap list is not emptied, so a stray tap also fails the later rows.
        holder->removeChild(pie.get());
        holder->removeChild(legend.get());
    }
}

TEST_F(ChartWidgetTest, APieKeepsOneUnitTagAndReadsBackItsNamedStyles)
{
    const auto pie = place<YxPieChart>();
    // The default template has only title and percentage, so the unit has nothing to attach to and
    // the text stays as it was.
    pie->setShowUnit("right");
    EXPECT_EQ(pie->getStyle("labelText"), Value("[[title]]: [[percents]]%")) << "no value tag to put it beside";

    const std::pair<const char*, const char*> templates[] = {{"right", "[[title]]: [[value]][[unit]]"},
                                                             {"left", "[[title]]: [[unit]][[value]]"},
                                                             {"", "[[title]]: [[value]]"}};
    pie->setStyle("labelTextFormat", "titlevalue");
    // Going through right, left and none on one pie checks that the old tag is taken out each
    // time, not added to.
    for (const auto& [side, text] : templates) {
        pie->setShowUnit(side);
        EXPECT_EQ(pie->getStyle("labelText"), Value(text)) << side;
    }
    // The unit is still switched on when the format drops the value, and its tag must vanish
    // together with it.
    pie->setShowUnit("right");
    pie->setStyle("labelTextFormat", "percents");
    EXPECT_EQ(pie->getStyle("labelText"), Value("[[percents]]%"));
    EXPECT_EQ(pie->getStyle("labelTextFormat"), Value("percents"));

    // A number as position also sets the label radius, and both styles read back the same 12.
    pie->setStyle("labelPosition", 12);
    EXPECT_EQ(std::pair(pie->getStyle("labelRadius"), pie->getStyle("labelPosition")), std::pair(Value(12), Value(12)));
    EXPECT_EQ(pie->getStyle("showLabels"), Value(true));
}

// Fifty entries cannot fit into a height of 100, so the legend has to clip what it paints and
// offer only the entries in view for tapping.
TEST_F(ChartWidgetTest, ALegendWithMoreEntriesThanItsBoxHoldsStaysInItAndScrolls)
{
    Value rows = Value::list();
    // Values start at 1, so no slice is empty and the entries differ in label and size alike.
    for (int slice = 0; slice < 50; ++slice)
        rows.append(Value::map({{"label", QString("slice %1").arg(slice)}, {"value", 1 + slice}}));
    const auto pie = place<YxPieChart>({0, 150, 200, 150});
    pie->setDataProvider(rows);
    const QRectF box(220, 0, 120, 100);
    const auto legend = place<YxLegend>(box);
    legend->setDirection("vertical");
    legend->setDataProvider(pie.get());
    settle();

    const QRectF inside(QPointF(), box.size());
    // Scenes keep a pixel to spare for snapping.
    const QRectF painted = runtime::inflated(inside, 1);
    EXPECT_TRUE(painted.contains(legend->scene().bounds().value_or(QRectF())));
    const QImage shown = picture();
    // These points lie straight below the legend and to the right of the pie, so anything but
    // white there is an entry that spilled out.
    for (const QPointF below : {QPointF(230, 110), QPointF(280, 200), QPointF(330, 290)})
        EXPECT_EQ(shown.pixel(holder->localToGlobal(below).toPoint()), qRgb(255, 255, 255)) << below.y();

    // The regions cover only what is in view, and each label must lie fully inside the box, so a
    // half-scrolled entry may not be tapped outside it.
    const auto titlesInView = [&] {
        QStringList titles;
        for (const charting::LegendRegion& region : legend->regions()) {
            EXPECT_TRUE(inside.contains(region.label)) << region.entry.title.toStdString();
            titles.append(region.entry.title);
        }
        return titles;
    };
    EXPECT_EQ(titlesInView().first(), "slice 0");
    EXPECT_FALSE(titlesInView().contains("slice 49"));

    // The drag goes far beyond the length of the list, so the scrolling has to stop with the last
    // entry still in view.
    drag(legend->localToGlobal({50, 90}), legend->localToGlobal({50, -2000}));
    settle();
    EXPECT_EQ(titlesInView().last(), "slice 49");
    EXPECT_TRUE(painted.contains(legend->scene().bounds().value_or(QRectF())));
    EXPECT_TRUE(application->taps.empty()) << "a drag is no tap";
}

TEST_F(ChartWidgetTest, TheLensAndTheLegendsSwitchesAreTheProgramsOwnIcons)
{
    const auto chart = zoomableChart();
    const auto legend = place<YxLegend>({420, 0, 200, 60});
    legend->setDataProvider(chart.get());
    drag(overRow(*chart, 50), overRow(*chart, 10));
    settle();
    // Accepts an asset only if its single child is an SVG element, and gives null for anything
    // else, so a placeholder drawing would not pass.
    const auto iconIn = [](const runtime::DisplayObject* holder) -> const runtime::DisplayObject* {
        const auto* asset = dynamic_cast<const SwfAsset*>(holder);
        return asset && asset->numChildren() == 1
                   ? dynamic_cast<const dravlo::svg::SVGSVGElement*>(asset->getChildAt(0))
                   : nullptr;
    };
    // Counts matching pixels in a fresh picture. The area is in stage coordinates and is widened
    // to whole pixels.
    const auto inkIn = [&](QRectF area, auto isInk) {
        const QImage shown = picture();
        int count = 0;
        const QRect pixels = area.toAlignedRect();
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                count += isInk(shown.pixelColor(x, y));
        }
        return count;
    };
    const auto isDark = [](QColor colour) { return qGray(colour.rgb()) < 110; };
    const auto isWhite = [](QColor colour) { return qGray(colour.rgb()) > 240; };

    const runtime::DisplayObject& button = *chart->getChildByName("zoomOutButton");
    // The earlier drag zoomed the chart, and without that the button would be hidden and have no
    // ink to count.
    ASSERT_TRUE(button.visible());
    ASSERT_EQ(button.numChildren(), 1);
    EXPECT_TRUE(iconIn(button.getChildAt(0)));
    EXPECT_GT(inkIn(button.getBounds(nullptr), isDark), 30) << "the lens";

    // Each marker carries a tick while its graph shows, and is an empty box once it is switched off.
    std::vector<runtime::DisplayObject*> icons = legend->switchIcons();
    ASSERT_EQ(icons.size(), 2U);
    EXPECT_TRUE(iconIn(icons[0]) && iconIn(icons[1]));
    // Converts two corners separately, because the holder's scale changes the size of the icon as
    // well as its place.
    const auto marker = [&](int entry) {
        const QRectF icon = legend->regions()[entry].icon;
        return QRectF(legend->localToGlobal(icon.topLeft()), legend->localToGlobal(icon.bottomRight()));
    };
    EXPECT_GT(inkIn(marker(1), isWhite), 3) << "the tick";
    click(legend->localToGlobal(legend->regions()[1].marker.center()));
    settle();
    // Asked for again after settling, since switching the graph may put another icon in place of
    // the old one.
    icons = legend->switchIcons();
    EXPECT_TRUE(iconIn(icons[1]));
    const QRectF off = marker(1);
    // Leaves out three pixels on each side for the frame; at least a quarter of the whole area
    // must then be white.
    EXPECT_GT(inkIn(off.adjusted(3, 3, -3, -3), isWhite), int(off.width() * off.height() / 4)) << "the empty box";
    EXPECT_EQ(inkIn(off, isDark), 0);
}

TEST_F(ChartWidgetTest, ALegendsBorderWidensItsMargins)
{
    const auto legend = place<YxLegend>({0, 0, 200, 60});
    // The margin is 4 plus the thickness, so 2 gives 6. Both steps use the same legend, so a
    // thickness of 0 must also take back the visible border and the wider margin.
    for (const auto& [thickness, alpha, margin] : {std::tuple(2, 1, 6), std::tuple(0, 0, 4)}) {
        legend->setStyle("borderThickness", thickness);
        EXPECT_EQ(legend->getStyle("borderAlpha"), Value(alpha));
        EXPECT_EQ(legend->getStyle("marginLeft"), Value(margin));
        EXPECT_EQ(legend->getStyle("marginBottom"), Value(margin));
    }
}

} // namespace
} // namespace yorvex
