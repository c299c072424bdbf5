/*
 * Turns one value axis of a plot into a scale, grid lines, guides and labels in the scene. The
 * constructor gathers the extent of the values, and chooseScale() widens it, picks the scale and
 * prepares the tick labels. The caller has to store the returned scale in the plot at this axis's
 * index, since room() and the drawing steps read it from there. The labels of guides inside the
 * plot claim their places first, then those beside the axis, and tick labels give way to the
 * latter.
 */
#include "charting/layout/ValueAxisLayout.h"

#include "charting/scene/Labels.h"

namespace charting {
namespace {

// In font sizes.
constexpr double LEAST_VERTICAL_INTERVAL = 2.2;
constexpr double LEAST_HORIZONTAL_INTERVAL = 5;
constexpr double VALUE_LABEL_HEIGHT = 1.8;
constexpr double VALUE_LABEL_WIDTH = 4.5;
constexpr double SHORTEST_LABELLED_AXIS = 4;

// Used twice: it widens the region in which a guide responds, and it caps the thickness that
// counts when a label is set off from its line.
constexpr double GUIDE_REACH = 5;
constexpr QSizeF PLATE_PADDING(3, 0);
constexpr double PLATE_DISTANCE = 2;
constexpr double PLATE_ALPHA = 0.8;

// Only the first axis's own side counts. Any other axis gets the opposite edge, whatever its
// onFarSide() says.
Qt::Edge edgeOfAxis(const SerialModel& model, int index)
{
    return edgeOf(model.rotate, model.valueAxes.front()->onFarSide() == (index == 0));
}

/// Whether the segment passes through the box.
bool crosses(const QLineF& segment, const QRectF& box)
{
    // Catches a segment that lies wholly inside and so meets none of the sides.
    if (box.contains(segment.p1()) || box.contains(segment.p2()))
        return true;
    // A level or upright segment gives a rectangle without height or width, for which
    // QRectF::intersects() is false, hence the comparisons by hand.
    const QRectF reach = QRectF(segment.p1(), segment.p2()).normalized();
    if (reach.right() < box.left() || reach.left() > box.right() || reach.bottom() < box.top()
        || reach.top() > box.bottom())
        return false;
    const QLineF sides[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    return std::any_of(std::begin(sides), std::end(sides), [&](const QLineF& side) {
        return segment.intersects(side, nullptr) == QLineF::BoundedIntersection;
    });
}

/// Whether the line, columns or candles of a graph run through the box. An area's fill does not count: text on a
/// plate reads well over it.
bool runsThrough(const SerialPlot& plot, const PlottedGraph& plotted, const QRectF& box)
{
    // Only the rows beside the box, and one more at either end for the segments that lead into it.
    const RowRange shown = plot.model.shown;
    // Clamped to the shown rows because the boxes are indexed from shown.first.
    const int first = std::max(shown.first, plot.categories.rowAt(plot.frame.along(box.topLeft())) - 1);
    const int last = std::min(shown.last, plot.categories.rowAt(plot.frame.along(box.bottomRight())) + 1);
    if (!plotted.boxes.empty()) {
        for (int row = first; row <= last; ++row) {
            if (plotted.boxes[row - shown.first].intersects(box))
                return true;
        }
        return false;
    }
    // The last point that a segment can start from; empty at the start and after a gap.
    std::optional<QPointF> previous;
    for (int row = first; row <= last; ++row) {
        const PlotItem item{&plotted, row};
        if (!plot.hasValue(item)) {
            if (!plotted.graph->connect)
                previous.reset();
            continue;
        }
        const QPointF point = plot.anchor(item);
        // A point with nothing before it has no segment yet, so it is tested by itself.
        if (previous ? crosses({*previous, point}, box) : box.contains(point))
            return true;
        previous = point;
    }
    return false;
}

/// A backing on which text of this colour can be read, whatever graph runs behind it.
QColor plateFor(runtime::Rgb text)
{
    // For example, text of 0x333333 has a grey of 51 and gets a white plate, while white text has
    // 255 and gets the dark one.
    constexpr int MID_GREY = 128;
    return runtime::toColor(qGray(text) < MID_GREY ? 0xFFFFFF : 0x14181F, PLATE_ALPHA);
}

} // namespace

// extentOfValues() reads m_index and the plot's graphs, so m_values must stay declared after
// m_index, and the graphs must be filled in before the layout is made.
ValueAxisLayout::ValueAxisLayout(SerialPlot& plot, int index, Scene& scene)
    : AxisLayout(plot, scene, *plot.model.valueAxes[index], edgeOfAxis(plot.model, index)),
      m_axis(*plot.model.valueAxes[index]), m_index(index), m_values(extentOfValues())
{
}

Extent ValueAxisLayout::extentOfValues() const
{
    Extent extent;
    bool standsOnZero = false;
    for (const PlottedGraph& plotted : m_plot.graphs) {
        if (plotted.axis != m_index)
            continue;
        const Graph& graph = *plotted.graph;
        for (const double value : plotted.tops)
            extent.include(value);
        if (graph.isRange()) {
            for (const QString& field : {graph.openField, graph.highField, graph.lowField}) {
                for (const double value : m_plot.model.rows->values(field, m_plot.model.shown))
                    extent.include(value);
            }
        }
        // The size of a column or an area is true only when it starts at zero.
        standsOnZero |= graph.kind == Graph::Kind::Column || (graph.isLine() && graph.fill().style() != Qt::NoBrush);
    }
    // Including zero in an empty extent would make it {0, 0}, and hasValues() would then be true
    // for an axis without values.
    if (standsOnZero && !extent.isEmpty())
        extent.include(0);
    return extent;
}

// Widens the extent so that the value labels of graphs find room past the outermost values. With a
// font size of 10, level labels on a vertical axis ask for 18 pixels; on a breadth of 180 that is
// a tenth, so 0 to 50 becomes 0 to 55. A side grows only if it points away from zero: 20 to 50
// becomes 20 to 53. The extent must not be empty.
Extent ValueAxisLayout::withHeadroom(Extent extent) const
{
    double pixels = 0;
    for (const PlottedGraph& plotted : m_plot.graphs) {
        const Graph& graph = *plotted.graph;
        if (plotted.axis == m_index && !graph.labelText.isEmpty()) {
            // Text that runs along the axis needs its width as headroom, other text only its
            // height.
            const bool lengthwise = isHorizontal() == (graph.labelRotation == 0);
            const double fontSize = graph.labelFontSize.value_or(m_plot.model.text.size);
            pixels = std::max(pixels, fontSize * (lengthwise ? VALUE_LABEL_WIDTH : VALUE_LABEL_HEIGHT));
        }
    }
    const double headroom = (extent.high - extent.low) * limited(pixels / m_plot.frame.breadth(), 0, 0.5);
    return {extent.low < 0 ? extent.low - headroom : extent.low,
            extent.high > 0 ? extent.high + headroom : extent.high};
}

// Goes by the model's bounds and not by the frame, so the answer does not shift with the room that
// labels take from the plot.
bool ValueAxisLayout::showsLabels() const
{
    const double length = isHorizontal() ? m_plot.model.bounds.width() : m_plot.model.bounds.height();
    return hasValues() && m_axis.labelsEnabled() && length >= SHORTEST_LABELLED_AXIS * m_look.text.size;
}

double ValueAxisLayout::overhang() const
{
    return showsLabels() ? m_look.text.size * (isHorizontal() ? 1 : 0.5) : 0;
}

// Appends to m_tickLabels without emptying it first, so it may run only once for each layout.
ValueScale ValueAxisLayout::chooseScale()
{
    ValueScale::Wish wish{m_values, m_axis.minimum(), m_axis.maximum()};
    if (hasValues() && m_axis.stacking() != ValueAxis::Stacking::Percent)
        wish.values = withHeadroom(m_values);
    // Guides stretch the scale so that they can be seen, but fixed limits still win in ValueScale,
    // which is why isOnScale() is asked later.
    for (const ValueGuide& guide : m_axis.guides()) {
        if (hasValues() && std::isfinite(guide.value))
            wish.values.include(guide.value);
    }

    const double least = m_look.text.size * (isHorizontal() ? LEAST_HORIZONTAL_INTERVAL : LEAST_VERTICAL_INTERVAL);
    // A vertical axis with a breadth of 200 and a font size of 10 has room for 200 / 22, so 9
    // intervals, which a gridCount of 5 cuts to 5. Limiting comes before the cast, which
    // truncates.
    wish.intervals = int(limited(m_plot.frame.breadth() / least, 1, m_look.gridCount));
    // Further axes copy the interval count of the first, so that their ticks fall on the same grid
    // lines: 6 ticks make 5 intervals. endsOnTicks() also guarantees two ticks, so the count is at
    // least 1.
    if (m_index > 0 && m_plot.scales.front().endsOnTicks()) {
        wish.intervals = int(m_plot.scales.front().ticks().size()) - 1;
        wish.exact = true;
    }

    ValueScale scale(wish);
    const double largest = std::max(std::abs(scale.minimum()), std::abs(scale.maximum()));
    for (std::size_t i = 0; showsLabels() && i < scale.ticks().size(); ++i) {
        const QString text = m_axis.withUnit(ValueScale::tickText(scale.ticks()[i], m_plot.model.usePrefix, largest));
        // The caption's place stays open until addTickLabels(), which pairs label i with tick i.
        m_tickLabels.push_back({lineOf(text, m_look.text), {}, m_look.labelRotation});
    }
    // One label without room removes them all, and room() then counts guides only.
    if (!std::all_of(m_tickLabels.begin(), m_tickLabels.end(), [this](auto& label) { return hasRoomFor(label); }))
        m_tickLabels.clear();
    return scale;
}

// Guide labels beside the axis count as well as tick labels. Without either the result is 0, with
// no distance added.
double ValueAxisLayout::room() const
{
    double widest = 0;
    for (const Caption& label : m_tickLabels)
        widest = std::max(widest, extentAcross(label));
    for (const ValueGuide& guide : m_axis.guides()) {
        if (!guide.inside && !guide.label.isEmpty() && isOnScale(guide))
            widest = std::max(widest, extentAcross(guideLabel(guide)));
    }
    return widest > 0 ? widest + labelDistance() : 0;
}

// A NaN guide fails both comparisons and so counts as off the scale.
bool ValueAxisLayout::isOnScale(const ValueGuide& guide) const
{
    const ValueScale& scale = m_plot.scales[m_index];
    return hasValues() && guide.value >= scale.minimum() && guide.value <= scale.maximum();
}

QLineF ValueAxisLayout::lineAt(double value) const
{
    const double across = m_plot.across(m_index, value);
    return {m_plot.frame.point(0, across), m_plot.frame.point(m_plot.frame.length(), across)};
}

// Leaves the caption's centre and rotation at their defaults; the caller has to place it.
Caption ValueAxisLayout::guideLabel(const ValueGuide& guide) const
{
    const double width = guide.inside || isHorizontal() ? m_plot.frame.rect.width() : mostRoom();
    return {shortenedToFit(guide.label, m_look.text, width)};
}

void ValueAxisLayout::addGrid()
{
    const ValueScale& scale = m_plot.scales[m_index];
    for (const double tick : scale.ticks())
        addCrossLine(lineAt(tick), m_look.grid);
    // At a limit of the scale, zero is the edge of the plot and gets no line of its own.
    if (scale.minimum() < 0 && scale.maximum() > 0) {
        constexpr double ZERO_LINE_ALPHA = 0.35;
        addCrossLine(lineAt(0), {runtime::toColor(m_look.text.color, ZERO_LINE_ALPHA)});
    }
}

void ValueAxisLayout::addLine()
{
    // The first axis keeps its line even without values; the others vanish.
    if (m_index == 0 || hasValues())
        addAxisLine();
}

void ValueAxisLayout::addGuides()
{
    for (const ValueGuide& guide : m_axis.guides()) {
        if (!isOnScale(guide))
            continue;
        const QLineF line = lineAt(guide.value);
        const QColor color = runtime::toColor(guide.color);
        m_scene.add(Rule{line, {color, guide.thickness}});
        // The line's own rectangle has no height or no width, so it must be inflated to be hit at
        // all.
        const QRectF reach = runtime::inflated(QRectF(line.p1(), line.p2()).normalized(), GUIDE_REACH);
        m_plot.regions.push_back({HitRegion::Kind::Guide, reach, guide.balloonText, color});
    }
}

void ValueAxisLayout::addLabels(std::vector<QRectF>& taken)
{
    for (const ValueGuide& guide : m_axis.guides()) {
        if (guide.inside && !guide.label.isEmpty() && isOnScale(guide))
            addInsideLabel(guide, taken);
    }
    // Worked out before the tick labels, which are left out where they would meet one of these.
    const std::vector<Caption> outside = outsideLabels();
    addTickLabels(outside);
    for (const Caption& label : outside)
        m_scene.add(label);
}

void ValueAxisLayout::addInsideLabel(const ValueGuide& guide, std::vector<QRectF>& taken)
{
    // It starts beside its line, at the end where its axis is, and moves along the line past other labels.
    Caption label = guideLabel(guide);
    const QRectF& plot = m_plot.frame.rect;
    const QLineF line = lineAt(guide.value);
    const bool fromEnd = edge() == Qt::RightEdge;
    // A thickness of 1 gives 2.5, and anything from 5 up gives 4.5.
    const double offset = limited(guide.thickness, 0, GUIDE_REACH) / 2 + PLATE_DISTANCE;

    QRectF box({}, label.size() + 2 * PLATE_PADDING);
    if (isHorizontal()) {
        const bool fitsRight = line.x1() + offset + box.width() <= plot.right();
        box.moveTopLeft({fitsRight ? line.x1() + offset : line.x1() - offset - box.width(), plot.top()});
    } else {
        box = placeBesideLine(box.size(), line.y1(), offset, taken);
    }
    // Holds the box by reference, so each call tests it where it stands now.
    const auto blocker = [&] {
        return std::find_if(taken.begin(), taken.end(), [&](auto& t) { return t.intersects(box); });
    };
    // Each move goes the same way and clears the blocker for good, so the loop ends after at most
    // one move for each taken place. It may carry the box out of bounds, which is checked
    // afterwards.
    for (auto other = blocker(); other != taken.end(); other = blocker()) {
        if (isHorizontal())
            box.moveTop(other->bottom() + PLATE_DISTANCE);
        else if (fromEnd)
            box.moveRight(other->left() - PLATE_DISTANCE);
        else
            box.moveLeft(other->right() + PLATE_DISTANCE);
    }
    // A label without a free place is left to the guide's balloon.
    if (!taken.empty() && !m_plot.model.bounds.contains(box))
        return;
    // Only matters when nothing was taken yet, as the check above lets such a label through even
    // if it sticks out.
    box = movedInside(box, m_plot.model.bounds);
    taken.push_back(box);
    label.center = box.center();
    addPlated(m_scene, std::move(label), plateFor(m_look.text.color), PLATE_PADDING);
}

QRectF ValueAxisLayout::placeBesideLine(QSizeF size, double lineY, double offset,
                                        const std::vector<QRectF>& taken) const
{
    // Above the line at the end where the axis is comes first, then the other end, then the places between them
    // from the axis on, and all that again below the line. Of those where no graph runs, the first wins.
    constexpr int MOST_STEPS = 80;
    const QRectF& plot = m_plot.frame.rect;
    const double leftmost = plot.left() + PLATE_DISTANCE;
    // A label wider than the plot gets a single position, at the left.
    const double rightmost = std::max(leftmost, plot.right() - size.width() - PLATE_DISTANCE);
    const bool fromRight = edge() == Qt::RightEdge;
    std::vector<double> lefts{fromRight ? rightmost : leftmost, fromRight ? leftmost : rightmost};
    // With 400 pixels to travel and a height of 16 the step is 16, which gives 24 places between
    // the ends. The minimum of 1 keeps the loop below from standing still.
    const double step = std::max({size.height(), (rightmost - leftmost) / MOST_STEPS, 1.0});
    for (double left = leftmost + step; left < rightmost; left += step)
        lefts.push_back(fromRight ? rightmost + leftmost - left : left);

    const double above = lineY - offset - size.height();
    std::vector<double> tops;
    // The place below the line is offered in any case, so the list is never empty and front() is
    // valid.
    if (above >= m_plot.model.bounds.top())
        tops.push_back(above);
    tops.push_back(lineY + offset);
    std::vector<QRectF> places;
    for (const double top : tops) {
        for (const double left : lefts)
            places.emplace_back(QPointF(left, top), size);
    }

    const auto isFree = [&](const QRectF& place) {
        return std::none_of(taken.begin(), taken.end(), [&](const QRectF& other) { return other.intersects(place); });
    };
    const auto isClear = [&](const QRectF& place) {
        return std::none_of(m_plot.graphs.begin(), m_plot.graphs.end(),
                            [&](const PlottedGraph& plotted) { return runsThrough(m_plot, plotted, place); });
    };
    for (const QRectF& place : places) {
        if (isFree(place) && isClear(place))
            return place;
    }
    // Nothing suits, so the preferred place is returned even if taken; addInsideLabel() then
    // slides it past other labels.
    return places.front();
}

std::vector<Caption> ValueAxisLayout::outsideLabels() const
{
    // Spreading works downward, so the labels of a horizontal axis are mirrored in the diagonal for it.
    const auto upright = [this](const QRectF& r) {
        return isHorizontal() ? QRectF(r.y(), r.x(), r.height(), r.width()) : r;
    };
    std::vector<Caption> labels;
    std::vector<QRectF> boxes;
    for (const ValueGuide& guide : m_axis.guides()) {
        if (guide.inside || guide.label.isEmpty() || !isOnScale(guide))
            continue;
        labels.push_back(guideLabel(guide));
        putBeside(labels.back(), lineAt(guide.value).p1());
        boxes.push_back(upright(labels.back().bounds()));
    }
    const QRectF room = upright(m_plot.model.bounds);
    spreadVertically(boxes, room.top(), room.bottom(), isHorizontal() ? labelDistance() : 0);
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i].center = upright(boxes[i]).center();
    // Drops labels that spreading pushed more than a pixel past the end, which is the right edge
    // on a horizontal axis.
    std::erase_if(labels, [&](const Caption& label) { return upright(label.bounds()).bottom() > room.bottom() + 1; });
    return labels;
}

// Moves the labels into the scene, so room() must not be asked afterwards.
void ValueAxisLayout::addTickLabels(const std::vector<Caption>& others)
{
    const std::vector<double>& ticks = m_plot.scales[m_index].ticks();
    for (std::size_t i = 0; i < m_tickLabels.size(); ++i)
        putBeside(m_tickLabels[i], lineAt(ticks[i]).p1());

    const auto collides = [&](std::size_t stride) {
        for (std::size_t i = stride; i < m_tickLabels.size(); i += stride) {
            if (!areApart(m_tickLabels[i - stride], m_tickLabels[i]))
                return true;
        }
        return false;
    };
    std::size_t stride = m_look.labelFrequency;
    // Ends at the latest when the stride passes the last label, provided that labelFrequency is at
    // least 1. A frequency of 2 tries 2, 4, 6 and so on.
    while (collides(stride))
        stride += m_look.labelFrequency;

    for (std::size_t i = 0; i < m_tickLabels.size(); i += stride) {
        if (std::all_of(others.begin(), others.end(), [&](auto& other) { return areApart(other, m_tickLabels[i]); }))
            m_scene.add(std::move(m_tickLabels[i]));
    }
}

} // namespace charting
