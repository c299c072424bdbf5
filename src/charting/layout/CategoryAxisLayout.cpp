/*
 * Chooses the ticks of the category axis and adds its grid, bands, line and labels. The
 * constructor and room() work from the model alone, by an estimate of the widest label, while
 * ticks need the finished scale and frame. Ticks are round times for dated rows and evenly strided
 * rows otherwise. addGrid() appends them to m_ticks and so has to run once, before
 * addLineAndLabels() reads them.
 */
#include "charting/layout/CategoryAxisLayout.h"

#include "charting/layout/DateTicks.h"
#include "charting/scene/Labels.h"

#include <QtMath>

namespace charting {
namespace {

constexpr runtime::Rgb ROLL_OVER_COLOR = 0xCC0000;
constexpr double LABEL_GAP = 6;
/// In font sizes: shortened below this, a label would say nothing.
constexpr double READABLE_WIDTH = 5;
/// In font sizes: a label that is cornered keeps this much.
constexpr double LEAST_WIDTH = 3;
/// So many labels are measured to judge them all.
constexpr int SAMPLE_SIZE = 32;
/// Round times do not divide a span at will, so there may be so many times more of them than the grid count asks for.
constexpr double DATE_TICK_LEEWAY = 1.5;

/// A level label that is too wide loses two characters at a time until it fits, then two more for the "..." that it
/// gets; and two at a time again while the "..." does not fit.
runtime::TextLayout shortenedTwoAtATime(const QString& text, const runtime::TextFormat& format, double width)
{
    constexpr qsizetype STEP = 2;
    runtime::TextLayout line = lineOf(text, format);
    if (line.width() <= width || text.size() <= STEP)
        return line;
    const auto cutTo = [&](qsizetype length) {
        // A cut between the two halves of a surrogate pair would leave a broken character, so the
        // second half is kept.
        const bool splitsCharacter = length > 0 && length < text.size() && text[length].isLowSurrogate();
        return text.left(length + splitsCharacter);
    };
    qsizetype length = text.size();
    while (length > STEP && lineOf(cutTo(length), format).width() > width)
        length -= STEP;
    // If ten characters have come down to six that fit, four remain in front of the dots. At least
    // one is kept.
    length = std::max<qsizetype>(length - STEP, 1);
    runtime::TextLayout cut = lineOf(cutTo(length).trimmed() + "...", format);
    while (length > STEP && cut.width() > width) {
        length -= STEP;
        cut = lineOf(cutTo(length).trimmed() + "...", format);
    }
    // For a very short text the dots can take more than they save; it is then left whole, though
    // too wide.
    return cut.width() < line.width() ? cut : line;
}

} // namespace

CategoryAxisLayout::CategoryAxisLayout(SerialPlot& plot, Scene& scene)
    : AxisLayout(plot, scene, *plot.model.categoryAxis,
                 edgeOf(!plot.model.rotate, plot.model.categoryAxis->onFarSide())),
      m_axis(*plot.model.categoryAxis), m_widest(widestLabel()), m_labelWidth(plot.model.bounds.width())
{
    // Labels that point away from the axis get no longer than its room allows.
    const double angle = qDegreesToRadians(std::abs(m_look.labelRotation));
    // How much of a label's length and of its height counts across the axis. For a level label
    // under the plot these are 0 and 1, for an upright one 1 and 0.
    const double lengthShare = isHorizontal() ? std::sin(angle) : std::cos(angle);
    const double heightShare = isHorizontal() ? std::cos(angle) : std::sin(angle);
    // Where the length hardly counts across the axis, shortening would gain nothing and the
    // division would blow up.
    if (extentAcross(m_widest) > mostRoom() && lengthShare > 0.01) {
        // Solves length * lengthShare + height * heightShare = mostRoom() for the length. At 45
        // degrees, with room for 140 and a height of 16, that is about 182.
        m_labelWidth = (mostRoom() - m_widest.text.height() * heightShare) / lengthShare;
        m_widest.text = shortenedToFit(m_widest.text.text(), m_look.text, m_labelWidth);
    }
    // Labels outside the sample may be longer than the widest one measured; held to its width,
    // they stay within what room() reserves.
    if (!labelsLieAlong() && lengthShare > 0.01)
        m_labelWidth = m_widest.text.width();
}

Caption CategoryAxisLayout::widestLabel() const
{
    const SerialModel& model = m_plot.model;
    Caption widest{{}, {}, m_look.labelRotation};
    const auto consider = [&](const QString& text) {
        if (runtime::TextLayout line = lineOf(withinLengthLimit(text), m_look.text);
            line.width() >= widest.text.width())
            widest.text = std::move(line);
    };
    if (model.shown.count() > 0 && model.rows->isDated()) {
        constexpr double HALF_A_YEAR = 183 * 86'400'000.0;
        const double span = model.rows->times()[model.shown.last] - model.rows->times()[model.shown.first];
        consider(span > HALF_A_YEAR ? "May 00, 0000" : "May 00");
        return widest;
    }
    // Looks at 32 rows at most, spread evenly: 100 rows give a step of 100 / 32 + 1 = 4, so 25
    // labels are measured.
    for (int row = model.shown.first; row <= model.shown.last; row += model.shown.count() / SAMPLE_SIZE + 1)
        consider(model.rows->category(row));
    return widest;
}

QString CategoryAxisLayout::withinLengthLimit(const QString& text) const
{
    const int limit = m_axis.maxLabelLength();
    // The dots come on top of the limit: with 5, "Category" becomes "Categ...". A limit of 0 or
    // less means none.
    return limit > 0 && text.size() > limit ? text.left(limit) + "..." : text;
}

double CategoryAxisLayout::room() const
{
    return showsLabels() && m_plot.model.shown.count() > 0 ? extentAcross(m_widest) + labelDistance() : 0;
}

double CategoryAxisLayout::pitchOf(const Caption& label) const
{
    // Labels of one slant are clear of each other side by side, or else end to end.
    const double angle = qDegreesToRadians(std::abs(m_look.labelRotation));
    const double crosswise = isHorizontal() ? std::sin(angle) : std::cos(angle);
    const double endToEnd = extentAlong(label) + LABEL_GAP;
    // For slanted text 16 high at 45 degrees, a pitch of about 23 is enough however long the
    // labels are. Level labels under the plot have no crosswise share and need their full length.
    return crosswise > 0 ? std::min(endToEnd, label.text.height() / crosswise) : endToEnd;
}

void CategoryAxisLayout::chooseRowTicks()
{
    const CategoryScale& scale = m_plot.categories;
    const RowRange shown = scale.shown();
    const int frequency = m_look.labelFrequency;
    const double cell = frequency * scale.cell();

    double pitch = pitchOf(m_widest);
    if (labelsLieAlong()) {
        const double readable = READABLE_WIDTH * m_look.text.size;
        // Where a cell is wide enough to read, each gets its label, shortened if need be.
        // Otherwise labels are spread out: with a length of 600, cells of 10, a readable width of
        // 60, a widest pitch of 150 and a grid count of 6, the pitch is min(150, max(60, 100)) =
        // 100.
        pitch = cell >= readable ? cell : std::min(pitch, std::max(readable, scale.length() / m_look.gridCount));
    }
    const int longestStride = shown.count() / frequency + 1;
    // Rounded up to whole cells: a pitch of 100 over cells of 10 makes each tenth row a tick. The
    // upper limit is just past the shown rows, where the first row alone has a tick.
    const int stride = frequency * int(limited(std::ceil(pitch / cell), 1, longestStride));
    if (labelsLieAlong())
        m_labelWidth = std::min(scale.length(), stride * scale.cell() - LABEL_GAP);

    // Grid lines stand at labels, at as many of them as comes nearest to the grid count.
    const int gridStride = std::max(1, int(std::lround(double(shown.count()) / m_look.gridCount)));
    // Lines can only stand at ticks. With 60 rows, a grid count of 6 and a stride of 3, the wanted
    // 10 rows make 10 / 3, rounded to 3 labels, so a line comes every 9 rows.
    const int labelsToALine = std::max(1, int(std::lround(double(gridStride) / stride)));
    for (int row = shown.first, index = 0; row <= shown.last; row += stride, ++index)
        m_ticks.push_back({row, scale.position(row), m_plot.model.rows->category(row), index % labelsToALine == 0});
}

void CategoryAxisLayout::chooseDateTicks()
{
    const CategoryScale& scale = m_plot.categories;
    const std::vector<double>& times = m_plot.model.rows->times();
    // What fits side by side, but at least one and at most 1.5 times the grid count: 9 for a count
    // of 6.
    const double most =
        limited(scale.length() / (pitchOf(m_widest) + LABEL_GAP), 1, m_look.gridCount * DATE_TICK_LEEWAY);
    int index = 0;
    for (const DateTick& tick :
         dateTicks(times[scale.shown().first], times[scale.shown().last], int(std::ceil(most)))) {
        // Ticks in between keep their grid line, but their empty text makes addLineAndLabels()
        // pass over them.
        const bool labelled = index % m_look.labelFrequency == 0;
        m_ticks.push_back({index++, scale.positionOfTime(tick.time), labelled ? tick.label : QString(), true});
    }
}

void CategoryAxisLayout::addGrid()
{
    // With no row shown there is no first or last time to look up.
    if (m_plot.model.shown.count() <= 0)
        return;
    if (m_plot.model.rows->isDated())
        chooseDateTicks();
    else
        chooseRowTicks();

    const PlotFrame& frame = m_plot.frame;
    for (const Tick& tick : m_ticks) {
        if (tick.hasGridLine)
            addCrossLine({frame.point(tick.position, 0), frame.point(tick.position, frame.breadth())}, m_look.grid);
    }
}

void CategoryAxisLayout::addBands()
{
    if (!m_plot.model.rows->isDated() || m_plot.model.shown.count() <= 0)
        return;
    const CategoryScale& scale = m_plot.categories;
    const std::vector<double>& times = m_plot.model.rows->times();
    for (const DateBand& band : m_axis.bands()) {
        // A band may be given with its end before its start.
        const auto [start, end] = std::minmax(band.start, band.end);
        // Negated as a whole, so that a band whose times are not numbers is skipped as well.
        if (!(end >= times[scale.shown().first] && start <= times[scale.shown().last]))
            continue;
        const QRectF area =
            m_plot.frame.area(scale.positionOfTime(start), 0, scale.positionOfTime(end), m_plot.frame.breadth());
        m_scene.add(Box{area.translated(m_plot.frame.depth), runtime::toColor(band.color, band.alpha)});
        m_plot.regions.push_back({HitRegion::Kind::Band, area.translated(m_plot.frame.depth), band.balloonText,
                                  runtime::toColor(band.color)});
    }
}

void CategoryAxisLayout::addLineAndLabels()
{
    addAxisLine();
    // The label last added, not the last tick: a dropped label must not crowd out the next one.
    std::optional<Caption> previous;
    for (const Tick& tick : m_ticks) {
        if (showsLabels() && !tick.text.trimmed().isEmpty())
            addLabel(tick, previous);
    }
}

void CategoryAxisLayout::addLabel(const Tick& tick, std::optional<Caption>& previous)
{
    runtime::TextFormat format = m_look.text;
    if (m_plot.model.hoveredLabel == tick.id)
        format.color = ROLL_OVER_COLOR;

    const QPointF place = m_plot.frame.point(tick.position, 0);
    // A slanted label near the chart's edge is cut to the room there, but not below three font
    // sizes, which is 36 for a font of 12. putBeside() then moves it inside.
    const double width = std::min(m_labelWidth, std::max(longestLabelAt(place), LEAST_WIDTH * format.size));
    const QString text = withinLengthLimit(tick.text);
    const bool level = m_look.labelRotation == 0;
    // Dates are not cut to the width, since a shortened date could be misread.
    Caption label{m_plot.model.rows->isDated() ? lineOf(text, format)
                  : level                      ? shortenedTwoAtATime(text, format, width)
                                               : shortenedToFit(text, format, width),
                  {},
                  m_look.labelRotation};
    putBeside(label, place);
    // The earlier label wins. The later one gets neither text nor region, so it cannot be tapped.
    if (previous && !areApart(*previous, label))
        return;

    // Compared with the full text, so that a cut by the length limit counts as much as one by the
    // width. Such a label tells its whole text in a balloon.
    const bool shortened = label.text.text() != tick.text;
    m_plot.regions.push_back({HitRegion::Kind::CategoryLabel, runtime::inflated(label.bounds(), LABEL_GAP / 2),
                              shortened ? tick.text : QString(), runtime::toColor(m_look.text.color), tick.text,
                              tick.id});
    m_scene.add(label);
    previous = std::move(label);
}

} // namespace charting
