/*
 * Checks the layout of serial charts, pies and legends by filling a model, running the layout
 * function and examining the marks in the scene and the geometry it returns. The serial tests
 * share a fixture whose model lives through the test, so a test can change one setting, call
 * layOut again and compare. Positions are mostly turned back into values or held against the
 * frame, which keeps font sizes and margins out of the expected numbers. Captions go through one
 * common check for collisions and for leaving the bounds.
 */
#include "charting/layout/LegendLayout.h"
#include "charting/layout/PieLayout.h"
#include "charting/layout/SerialLayout.h"
#include "charting/scene/Labels.h"
#include "data/Json.h"
#include "support/Matchers.h"

#include <QPainter>

namespace charting {
namespace {

using data::Value;
using Kind = Graph::Kind;
using Stacking = ValueAxis::Stacking;

// The order is that of the marks in the scene; the test of shortened category labels relies on it
// to pair labels with names.
QStringList textsOf(const Scene& scene)
{
    QStringList texts;
    for (const Caption& caption : scene.marksOf<Caption>())
        texts.append(caption.text.text());
    return texts;
}

/// The ink of a caption, as it is turned.
QPolygonF outlineOf(const Caption& caption)
{
    // A line of text is higher than its letters, so only 0.7 of the height counts: a caption of 50
    // by 20 has ink of 50 by 14. The rectangle is centred on the origin, turned, and then moved to
    // the caption's centre. The angle is negated because QTransform turns clockwise where y points
    // down.
    const QSizeF ink(caption.text.width(), 0.7 * caption.text.height());
    return QTransform()
        .translate(caption.center.x(), caption.center.y())
        .rotate(-caption.rotation)
        .map(QPolygonF(QRectF(QPointF(-ink.width(), -ink.height()) / 2, ink)));
}

void expectCaptionsClearAndInside(const Scene& scene, const QRectF& bounds)
{
    const std::vector<Caption> captions = scene.marksOf<Caption>();
    for (auto caption = captions.begin(); caption != captions.end(); ++caption) {
        const std::string text = caption->text.text().toStdString();
        EXPECT_TRUE(runtime::inflated(bounds, 0.01).contains(caption->bounds())) << text;
        // Slanted neighbours can have overlapping upright boxes without touching, so pairs are
        // compared by their turned outlines. Starting at the next caption takes each pair once.
        for (auto other = caption + 1; other != captions.end(); ++other)
            EXPECT_FALSE(outlineOf(*caption).intersects(outlineOf(*other)))
                << text << " / " << other->text.text().toStdString();
    }
}

class SerialLayoutTest : public testing::Test {
protected:
    SerialLayoutTest() { model.bounds = {0, 0, 400, 300}; }

    void setRows(const Value& rows, bool dated = false)
    {
        model.rows = std::make_shared<SerialData>(rows, "label", dated);
        // Has to be renewed with the rows, or the range of an earlier set would be applied to this
        // one.
        model.shown = model.rows->all();
    }
    Graph& addGraph(const QString& field, Kind kind)
    {
        // The model holds the graph by shared pointer, so the returned reference stays good when
        // more graphs are added.
        Graph& graph = *model.graphs.emplace_back(std::make_shared<Graph>());
        graph.valueField = field;
        graph.kind = kind;
        graph.fillAlphas = {kind == Kind::Column ? 1.0 : 0.0};
        return graph;
    }
    void layOut()
    {
        // Starts from an empty scene, so that the counts in the tests cover this layout alone.
        scene = {};
        plot = layOutSerial(model, scene);
    }
    double valueAt(double y) const
    {
        // The inverse of the first value axis: on a scale from 0 to 100 over a breadth of 200, a
        // point 50 above the bottom gives 25. It holds only for an upright chart, where values run
        // along y.
        const ValueScale& scale = plot.scales[0];
        return scale.minimum()
               + (plot.frame.rect.bottom() - y) / plot.frame.breadth() * (scale.maximum() - scale.minimum());
    }

    SerialModel model;
    Scene scene;
    SerialPlot plot;
};

TEST_F(SerialLayoutTest, MissingValuesMakeGapsAndRepeatedCategoriesKeepTheirRows)
{
    // The values form the runs 1, 2 and 0, 4 and a lone 3. The text "2" counts as a number and 0
    // as a value, while null, an empty text and an absent member are gaps. That makes two lines
    // and one dot; connected, the five values make one line.
    setRows(data::parseJson(R"([{"label":"a","v":1},{"label":"a","v":"2"},{"label":"a","v":null},{"label":"b","v":0},
                                {"label":"b","v":4},{"label":"c","v":""},{"label":"c","v":3},{"label":"d"}])"));
    Graph& graph = addGraph("v", Kind::Line);
    layOut();
    EXPECT_EQ(scene.marksOf<Polyline>().size(), 2U);
    EXPECT_EQ(scene.marksOf<Figure>().size(), 1U) << "a value between two gaps is a dot";

    graph.connect = true;
    layOut();
    ASSERT_EQ(scene.marksOf<Polyline>().size(), 1U);
    EXPECT_EQ(scene.marksOf<Polyline>()[0].points.size(), 5);
}

TEST_F(SerialLayoutTest, ColumnsStandSideBySideStackedOrBehindEachOther)
{
    setRows(data::parseJson(R"([{"label":"x","a":10,"b":-5,"c":30}])"));
    for (const char* field : {"a", "b", "c"})
        addGraph(field, Kind::Column);
    // Reads the plot at the time of the call, so after each layOut it gives the new boxes.
    const auto box = [&](int graph) { return plot.graphs[graph].boxes[0]; };

    model.columnSpacing = 2;
    model.maxColumnWidth = 20;
    layOut();
    EXPECT_DOUBLE_EQ(box(0).width(), 20);
    EXPECT_DOUBLE_EQ(box(1).left(), box(0).right() + 2);
    // A negative column hangs from zero, so zero is at its top.
    EXPECT_NEAR(valueAt(box(1).top()), 0, 1e-9);

    model.valueAxes[0]->setStacking(Stacking::Regular);
    layOut();
    // Stacked columns share one place, and the two signs pile up apart: 10 fills 0 to 10, -5 goes
    // from 0 down to -5, and 30 stands on the 10 and ends at 40.
    EXPECT_DOUBLE_EQ(box(2).left(), box(0).left());
    EXPECT_NEAR(valueAt(box(1).bottom()), -5, 1e-9);
    EXPECT_NEAR(valueAt(box(2).bottom()), 10, 1e-9);
    EXPECT_NEAR(valueAt(box(2).top()), 40, 1e-9);

    model.valueAxes[0]->setStacking(Stacking::Depth);
    model.depth3D = 30;
    model.angle = 30;
    layOut();
    // Three graphs divide the depth into three steps, and the first and third are two steps apart.
    EXPECT_THAT(box(0).bottomLeft() - box(2).bottomLeft(), support::IsNear(plot.frame.depth * 2 / 3));
}

TEST_F(SerialLayoutTest, LinesNeitherOvershootNorLoseASpike)
{
    // Twelve rows show whether the smoothing swings past 10 or 90. With 20,000 rows on a chart 400
    // wide many rows share a pixel, and the thinned line, held under 1,000 points, must still
    // reach the single 90.
    for (const int count : {12, 20'000}) {
        Value rows = Value::list();
        for (int i = 0; i < count; ++i)
            rows.append(Value::map({{"v", i == 7 ? 90 : 10}}));
        setRows(rows);
        // addGraph appends, so the graph of the previous round has to go first.
        model.graphs.clear();
        addGraph("v", Kind::SmoothedLine);
        layOut();
        const QPolygonF line = scene.marksOf<Polyline>().at(0).points;
        EXPECT_NEAR(valueAt(line.boundingRect().top()), 90, 1e-6);
        EXPECT_NEAR(valueAt(line.boundingRect().bottom()), 10, 1e-6);
        EXPECT_LT(line.size(), 1000);
    }
}

TEST_F(SerialLayoutTest, CandlesSpanTheirLowAndHigh)
{
    setRows(data::parseJson(R"([{"o":20,"c":30,"h":48,"l":5}])"));
    Graph& graph = addGraph("c", Kind::Candlestick);
    std::tie(graph.openField, graph.highField, graph.lowField) = std::tuple("o", "h", "l");
    layOut();
    // The plot's box spans the whole candle from low to high. The drawn box is its body, whose
    // lower edge is the open value of 20, as the close of 30 lies above it.
    EXPECT_NEAR(valueAt(plot.graphs[0].boxes[0].top()), 48, 1e-9);
    EXPECT_NEAR(valueAt(plot.graphs[0].boxes[0].bottom()), 5, 1e-9);
    EXPECT_NEAR(valueAt(scene.marksOf<Box>().at(0).rect.bottom()), 20, 1e-9);
}

TEST_F(SerialLayoutTest, DatesAreOrderedAndSpacedByTimeOrEqually)
{
    Value rows = Value::list();
    // The hours come out of order and must be sorted to 0, 1, 4. The second row then lies at 1/4
    // of the length when spaced by time, and at 1/2 when spaced equally.
    for (const int hour : {4, 0, 1})
        rows.append(Value::map({{"label", Value::date(hour * 3.6e6)}, {"v", hour}}));
    setRows(rows, true);
    addGraph("v", Kind::Line);
    // The first band covers the first hour and so has the same share as the second row's position.
    // The other starts at 1e9 ms, far beyond the last row at 1.44e7 ms, and must draw no box.
    model.categoryAxis->setBands({{0, 3.6e6}, {1e9, 2e9}});
    for (const auto& [equal, share] : {std::pair(false, 0.25), std::pair(true, 0.5)}) {
        model.categoryAxis->setEqualSpacing(equal);
        layOut();
        EXPECT_DOUBLE_EQ(plot.categories.position(1), share * plot.frame.length());
        ASSERT_EQ(scene.marksOf<Box>().size(), 1U);
        EXPECT_NEAR(scene.marksOf<Box>()[0].rect.width(), share * plot.frame.length(), 1e-9);
    }
}

TEST_F(SerialLayoutTest, TemplatesTakeTheItemThenItsRow)
{
    // The category is itself a placeholder and must come out as it stands, which shows that
    // inserted text is not expanded again. The total is 1234.5 + 3703.5 = 4938, of which the first
    // graph has 25 percent. "warning" comes from the row, an unknown name gives nothing, and
    // unpaired brackets stay.
    setRows(data::parseJson(R"([{"label":"[[value]]","a":1234.5,"b":3703.5,"warning":80}])"));
    const Graph& graph = addGraph("a", Kind::Column);
    addGraph("b", Kind::Column);
    const QString pattern = "[[category]] [[value]] [[total]] [[percents]] [[warning]][[nothing]] ]] [[";
    EXPECT_EQ(model.itemText(pattern, graph, 0), "[[value]] 1,234.5 4,938 25.0 80 ]] [[");
    model.usePrefix = true;
    EXPECT_EQ(model.itemText("[[value]]", graph, 0), "1.2k");
}

TEST_F(SerialLayoutTest, LabelsNeverCollideOrLeaveTheChart)
{
    addGraph("v", Kind::Column);
    // With 200 rows the values reach 8,000, so guides 10 apart fall within one pixel, and their
    // labels would lie on each other if nothing moved or dropped them.
    model.valueAxes[0]->setGuides({{5000, 0, 1, "Warning: 5,000"},
                                   {5010, 0, 1, "Critical: 5,010"},
                                   {2000, 0, 1, "Min", false},
                                   {2010, 0, 1, "Avg", false}});
    for (const int count : {1, 7, 200}) {
        Value rows = Value::list();
        for (int i = 0; i < count; ++i)
            rows.append(Value::map({{"label", QString("host-%1").arg(i).repeated(i % 4 + 1)}, {"v", 1000 * (i % 9)}}));
        setRows(rows);
        for (const int rotation : {0, 30, -45, 90}) {
            for (const int variant : {0, 1, 2, 3}) {
                SCOPED_TRACE(testing::Message() << count << " rows, " << rotation << " degrees, variant " << variant);
                // The two bits of the variant give the four combinations: 1 turns the chart, 2
                // moves the category axis to the far side, 3 does both.
                model.rotate = variant & 1;
                model.categoryAxis->setOnFarSide(variant & 2);
                model.categoryAxis->setStyle("labelRotation", rotation);
                layOut();
                expectCaptionsClearAndInside(scene, model.bounds);
                // Only the category names contain an "h", so this proves that some of them are
                // left. Dropping them all would satisfy the collision check too.
                EXPECT_FALSE(textsOf(scene).filter("h").isEmpty());
            }
        }
    }
}

TEST_F(SerialLayoutTest, ALevelCategoryLabelLosesTwoCharactersAtATime)
{
    // The names have 30, 29, 28 and 27 characters, while four categories in a width of 320 get at
    // most 80 each, so all of them must be cut.
    const QString alphabet = "abcdefghijklmnopqrstuvwxyz0123";
    QStringList names;
    Value rows = Value::list();
    for (int i = 0; i < 4; ++i) {
        names.append(alphabet.left(alphabet.size() - i));
        rows.append(Value::map({{"label", names.back()}, {"v", i}}));
    }
    setRows(rows);
    addGraph("v", Kind::Column);
    model.bounds = {0, 0, 320, 200};
    layOut();
    const QStringList labels = textsOf(scene).filter("abc");
    ASSERT_EQ(labels.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        const QString& label = labels[i];
        ASSERT_TRUE(label.endsWith("...")) << label.toStdString();
        // The three dots are not part of the name: if 30 characters become 8 and the dots, the
        // label has 11, and 30 - (11 - 3) = 22 is even.
        EXPECT_EQ((names[i].size() - (label.size() - 3)) % 2, 0) << label.toStdString();
        EXPECT_LE(lineOf(label, model.text).width(), plot.categories.cell());
    }
}

TEST_F(SerialLayoutTest, AGuidesLabelStandsWhereNoGraphRunsIfThereIsSuchAPlace)
{
    enum Place { Left, Between, Right };
    // Lays out one row per number and returns the box of the guide's caption, or an empty
    // rectangle when it was not drawn.
    const auto labelOf = [&](const char* values, bool onRight) {
        Value rows = Value::list();
        for (const QString& value : QString(values).split(' '))
            rows.append(Value::map({{"v", value.toDouble()}}));
        setRows(rows);
        model.valueAxes[0]->setOnFarSide(onRight);
        layOut();
        for (const Caption& caption : scene.marksOf<Caption>()) {
            if (caption.text.text() == "Warning")
                return caption.bounds();
        }
        return QRectF();
    };
    // The fixed scale puts the guide at 70 in every case, so a graph at 74 runs just above its
    // line, where the label would stand.
    addGraph("v", Kind::Line);
    model.valueAxes[0]->setGuides({{70, 0, 1, "Warning"}});
    model.valueAxes[0]->setMinimum(0);
    model.valueAxes[0]->setMaximum(100);
    // With both ends free the label keeps to the side of the axis. A graph at 74 on the left sends
    // it right, and one at both ends sends it between them. Where 74 runs all along, it goes below
    // the line at the left; where the graph crosses everywhere, it stays above at the left.
    const struct {
        const char* values;
        bool onRight;
        Place place;
        bool above;
    } cases[] = {
        {"0 10 0 10 0 10 0 10", false, Left, true},
        {"0 10 0 10 0 10 0 10", true, Right, true},
        {"74 74 0 10 0 10 0 10", false, Right, true},
        {"74 74 0 10 0 10 74 74", false, Between, true},
        {"74 74 74 74 74 74 74 74", false, Left, false},
        {"100 0 100 0 100 0 100 0 100 0 100 0 100 0 100 0", false, Left, true},
    };
    for (const auto& [values, onRight, place, above] : cases) {
        const QRectF label = labelOf(values, onRight);
        SCOPED_TRACE(values);
        const QRectF& frame = plot.frame.rect;
        const Place found = label.left() < frame.left() + 10     ? Left
                            : label.right() > frame.right() - 10 ? Right
                                                                 : Between;
        EXPECT_EQ(found, place);
        // y grows downwards, so a smaller y than that of the value 70 means above the line.
        EXPECT_EQ(label.bottom() < plot.frame.point(0, plot.across(0, 70)).y(), above);
    }

    // The first two columns reach 74 and cover the guide's line on the left, so the label must
    // move past the middle.
    model.graphs[0]->kind = Kind::Column;
    EXPECT_GT(labelOf("74 74 0 10 0 10 0 10", false).left(), plot.frame.rect.center().x()) << "a column is in the way";
}

TEST_F(SerialLayoutTest, NonsenseStillGivesAFinitePicture)
{
    const double odd[] = {data::notANumber, data::infinity, -1e308, 0, 1e308};
    for (const Kind kind : {Kind::SmoothedLine, Kind::Column, Kind::Ohlc}) {
        // Labels and bullets are switched on for each kind, so that their sizes and positions meet
        // the odd numbers too.
        Graph& graph = addGraph("v", kind);
        graph.fillAlphas = {1};
        graph.labelText = "[[value]]";
        graph.bullet = Graph::Bullet::Bubble;
    }
    // Stacking makes the sums overflow: three graphs at 1e308 add up to more than a double can
    // hold.
    model.valueAxes[0]->setStacking(Stacking::Regular);
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (const char* json : {"[]", "[1,null,[]]", R"([{"v":1e308},{"v":-1e308},{"v":"x"},{"v":7}])", R"([{"v":7}])"}) {
        setRows(data::parseJson(json));
        for (const double number : odd) {
            model.columnWidth = model.columnSpacing = model.angle = model.depth3D = number;
            model.margins = {number, 0, 0, number};
            model.valueAxes[0]->setMinimum(number);
            // Equal ends leave the scale no range of its own, which a careless division would turn
            // into something not finite.
            model.valueAxes[0]->setMaximum(number);
            for (const auto& graph : model.graphs)
                graph->lineThickness = graph->dashLength = graph->bulletSize = graph->bulletOffset = number;
            for (const char* style : {"gridCount", "labelFrequency", "labelRotation", "fontSize"})
                model.categoryAxis->setStyle(style, number);
            layOut();
            // An assertion rather than an expectation, so that a picture that is not finite never
            // gets to the painter.
            ASSERT_TRUE(runtime::isFinite(scene.bounds().value())) << json << ' ' << number;
            EXPECT_FALSE(scene.marksOf<Rule>().empty());
            // Nothing is compared afterwards; the painting only has to come to an end.
            scene.paint(painter);
        }
    }
}

TEST(PieLayout, SharesTheCircleAmongTheDrawnSlices)
{
    // Only the values 1 and 3 count, so "a" takes a quarter and "b" the rest. A region's index is
    // the place in the whole list, gaps included, which is why "b" is 2.
    PieModel model{
        .slices = {{"a", 1}, {"gap", data::notANumber}, {"b", 3}, {"off", 9, {}, false, true}, {"negative", -2}},
        .bounds = {0, 0, 200, 200},
        .innerShare = 0.5};
    const auto sliceAt = [&](QPointF point) {
        Scene scene;
        for (const SliceRegion& region : layOutPie(model, scene)) {
            if (region.face.contains(point))
                return region.index;
        }
        return -1;
    };
    // The centre is (100, 100) and "a" fills the upper right quarter. The points lie just beside
    // its two edges, and (110, 90) falls into the hole in the middle.
    EXPECT_EQ(sliceAt({170, 95}), 0);
    EXPECT_EQ(sliceAt({170, 105}), 2);
    EXPECT_EQ(sliceAt({95, 30}), 2);
    EXPECT_EQ(sliceAt({110, 90}), -1);

    // A pull of 20 along the middle of the quarter moves "a" by about 14 to the right and 14 up.
    // That bares (105, 40), while (160, 40) stays covered.
    model.slices[0].pulled = true;
    model.pullOutRadius = 20;
    EXPECT_EQ(sliceAt({105, 40}), -1);
    EXPECT_EQ(sliceAt({160, 40}), 0);
}

TEST(PieLayout, LabelsStayClearOfEachOtherAndInside)
{
    PieModel model{.bounds = {0, 0, 300, 180}};
    // The values fall from 100 to 0.0625, so the last slices are slivers whose labels all want the
    // same place.
    for (int i = 1; i <= 40; ++i)
        model.slices.push_back({.value = 100.0 / (i * i), .label = QString("Slice number %1").arg(i)});
    for (const double radius : {30, 0, -50}) {
        model.labelRadius = radius;
        Scene scene;
        layOutPie(model, scene);
        expectCaptionsClearAndInside(scene, model.bounds);
        // Without this, a layout that drops all labels would pass.
        EXPECT_GE(textsOf(scene).size(), 2);
    }
}

TEST(Labels, DrawEveryCharacterOfJapaneseAndEmojiWithInk)
{
    const runtime::TextFormat format{.font = "Verdana", .size = 32};
    const auto drawn = [&](const QString& text) {
        const runtime::TextLayout label = lineOf(text, format);
        QImage picture(label.size().toSize() + QSize(2, 2), QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        label.paint(painter);
        return picture;
    };
    // No font has a glyph for an unassigned code point, so this is the empty box of a missing one.
    const QImage missing = drawn(QChar(0x0378));

    const QString text = QString::fromUtf8("監視サーバー😀🔥");
    // An emoji takes two UTF-16 units, a surrogate pair, and has to be drawn as a whole.
    for (int index = 0; index < text.size(); index += text[index].isHighSurrogate() ? 2 : 1) {
        const bool isEmoji = text[index].isHighSurrogate();
        const QString character = text.mid(index, isEmoji ? 2 : 1);
        const QImage picture = drawn(character);
        EXPECT_FALSE(picture == missing) << character.toStdString();
        int inked = 0;
        int coloured = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                // Dark pixels count as ink. Colour needs both saturation and brightness, so black
                // and grey do not count as colour.
                inked += pixel.lightness() < 160;
                coloured += pixel.hsvSaturation() > 100 && pixel.value() > 100;
            }
        }
        const int area = picture.width() * picture.height();
        // In a picture of 1,600 pixels more than 40 have to be marked, and for an emoji more than
        // 320 coloured, which a plain black glyph cannot reach.
        EXPECT_GT(inked + coloured, area / 40) << character.toStdString();
        if (isEmoji) {
            EXPECT_GT(coloured, area / 5) << character.toStdString() << " in colour";
        }
    }
}

TEST(LegendLayout, TakesAsManyColumnsAsFitAndCutsOffTheRowsItsBoxCannotHold)
{
    LegendModel model{.entries = {{0, "first", "1"}, {1, "the second", "22"}, {2, "third", "333"}},
                      .showsValues = true};
    // Three entries fit in one row at 600, take two rows at 320 and three at 20. The last case has
    // the width for one row but is held to a single column; a maximum of 0 sets no limit.
    const struct {
        double width;
        int maxColumns;
        int rows;
    } cases[] = {{600, 0, 1}, {320, 0, 2}, {20, 0, 3}, {600, 1, 3}};
    for (const auto& [width, maxColumns, rows] : cases) {
        model.size = {width, 0};
        model.maxColumns = maxColumns;
        Scene scene;
        const LegendPlot plot = layOutLegend(model, scene);
        EXPECT_NEAR(plot.size.height(), rows * plot.regions[0].label.height(), 1e-9) << width;
        expectCaptionsClearAndInside(scene, {{}, plot.size});

        // A height of 0 let the legend grow to its rows; a height of 5 is kept, and what does not
        // fit is reported as overflow.
        model.size = {width, 5};
        Scene boxed;
        const LegendPlot cut = layOutLegend(model, boxed);
        EXPECT_EQ(cut.size, QSizeF(plot.size.width(), 5));
        EXPECT_NEAR(cut.overflow, plot.size.height() - 5, 1e-9);
        // Rounding up gives the number of columns, thus the entries of the first row: 3 for one
        // row, 2 for two, 1 for three.
        EXPECT_EQ(cut.regions.size(), std::size_t((3 + rows - 1) / rows)) << "the first row only";
    }
}

TEST_F(SerialLayoutTest, ATinyChartGivesUpItsLabelsRatherThanItsPlot)
{
    setRows(data::parseJson(R"([{"label": "Monday", "v": 1000000}, {"label": "Tuesday", "v": 6000000}])"));
    addGraph("v", Kind::Line);
    // One chart is too low for category labels and the other too narrow for labels of values in
    // the millions; the plot must keep more than half of each side.
    for (const QSizeF size : {QSizeF(200, 24), QSizeF(60, 200)}) {
        model.bounds = {QPointF(), size};
        layOut();
        EXPECT_GT(plot.frame.rect.width(), size.width() / 2);
        EXPECT_GT(plot.frame.rect.height(), size.height() / 2);
    }
}

} // namespace
} // namespace charting
