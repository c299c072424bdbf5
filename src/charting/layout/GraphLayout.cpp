/*
 * Draws the graphs of a plot in two passes over the shared SerialPlot. addShapes() must come
 * first: besides drawing lines, areas, columns and candles, it stores the box of each column and
 * candle in its PlottedGraph, and addBulletsAndLabels() places column labels by those boxes. Index
 * i in a graph's tops, bases and boxes stands for row shown.first + i, and a NaN top leaves that
 * row without a shape. Positions are worked out along and across the category axis, then the frame
 * turns them into scene points, for upright and rotated plots alike.
 */
#include "charting/layout/GraphLayout.h"

#include "charting/layout/LineShapes.h"
#include "charting/scene/Labels.h"

#include <tuple>
#include <utility>

namespace charting {
namespace {

// The width keeps labels off a point at their side, the height off one above or below them.
constexpr QSizeF LABEL_DISTANCE(4, 1);
constexpr double LONE_POINT_RADIUS = 1.5;
// Also caps line thickness for lone points and the bullet offset, so that extreme settings cannot
// produce huge shapes.
constexpr double MAX_BULLET_SIZE = 200;
/// Times the bullet size.
constexpr double LARGEST_BUBBLE = 3;
/// Percentages for QColor::lighter() and darker().
constexpr int TOP_LIGHT = 118;
constexpr int SIDE_SHADE = 135;

Stroke strokeOf(const Graph& graph)
{
    return {runtime::toColor(graph.mainColor(), graph.lineAlpha), graph.lineThickness, graph.dashLength};
}

QPainterPath bulletShape(Graph::Bullet bullet, QPointF center, double size)
{
    const QRectF box(center.x() - size / 2, center.y() - size / 2, size, size);
    switch (bullet) {
    case Graph::Bullet::Square:
        return polygonPath(box);
    case Graph::Bullet::TriangleUp:
        return polygonPath({box.bottomLeft(), {center.x(), box.top()}, box.bottomRight()});
    case Graph::Bullet::TriangleDown:
        return polygonPath({box.topLeft(), {center.x(), box.bottom()}, box.topRight()});
    default:
        // Bubbles end up here as well; they differ from round bullets only in the size that
        // addBullet() works out.
        return circlePath(center, size / 2);
    }
}

} // namespace

void GraphLayout::addShapes()
{
    // Only across the values can anything run over, and a line along the edge keeps its whole width.
    constexpr double SPARE = 1.5;
    const QRectF& front = m_plot.frame.rect;
    // The clip covers the front of the plot and the same area moved back by the depth, or the top
    // and side faces of columns would be cut off.
    m_scene.add(Clip{runtime::inflated(front.united(front.translated(m_plot.frame.depth)), SPARE)});
    if (!m_plot.model.columnsAboveLines)
        addColumns();
    addLines(true);
    addLines(false);
    if (m_plot.model.columnsAboveLines)
        addColumns();
    m_scene.add(Clip{});
}

double GraphLayout::baseOf(const PlottedGraph& plotted, std::size_t index) const
{
    // Without bases of its own a graph stands on the value 0. When 0 lies outside the scale, the
    // limit puts the base on the nearer edge of the frame.
    return limited(m_plot.across(plotted.axis, plotted.bases.empty() ? 0 : plotted.bases[index]), 0,
                   m_plot.frame.breadth());
}

// Areas come before plain lines, which they would hide.
void GraphLayout::addLines(bool areas)
{
    for (const PlottedGraph& plotted : m_plot.graphs) {
        const Graph& graph = *plotted.graph;
        if (!graph.isLine() || (graph.fill().style() != Qt::NoBrush) != areas)
            continue;
        QPolygonF tops;
        QPolygonF bases;
        tops.reserve(qsizetype(plotted.tops.size()));
        for (std::size_t i = 0; i < plotted.tops.size(); ++i) {
            if (!std::isnan(plotted.tops[i])) {
                const double along = m_plot.categories.position(m_plot.model.shown.first + int(i));
                tops.append({along, m_plot.across(plotted.axis, plotted.tops[i])});
                // Plain lines leave this empty, which is how addLine() tells them from areas.
                if (areas)
                    bases.append({along, baseOf(plotted, i)});
            } else if (!graph.connect) {
                // A missing value ends the run and starts an empty one. The values 3, NaN, 5, 6
                // give a lone point and a line of two points; with connect the NaN is merely
                // skipped, and one line runs through all three.
                addLine(plotted, std::exchange(tops, {}), std::exchange(bases, {}));
            }
        }
        // Draws the last run, which no gap has ended. It may be empty, as after a trailing gap,
        // and addLine() ignores that.
        addLine(plotted, tops, bases);
    }
}

void GraphLayout::addLine(const PlottedGraph& plotted, const QPolygonF& tops, const QPolygonF& bases)
{
    if (tops.isEmpty())
        return;
    const Graph& graph = *plotted.graph;
    const auto pathOf = [&](const QPolygonF& points) {
        // The line gets its shape in along and across coordinates and is mapped to the scene only
        // afterwards, so the shape does not depend on the plot's rotation.
        QPolygonF path = lineThrough(points, graph.kind);
        for (QPointF& point : path)
            point = m_plot.frame.point(point.x(), point.y());
        return path;
    };

    const QPolygonF path = pathOf(tops);
    if (path.size() == 1) {
        const double radius = LONE_POINT_RADIUS + limited(graph.lineThickness, 0, MAX_BULLET_SIZE) / 2;
        m_scene.add(Figure{circlePath(path.front(), radius), bases.isEmpty() ? strokeOf(graph).color : graph.fill()});
        return;
    }
    if (!bases.isEmpty()) {
        // A common base is straight, so its two ends are enough; bases that vary by row need the
        // same line shape as the tops.
        QPolygonF floor = pathOf(plotted.bases.empty() ? QPolygonF{bases.front(), bases.back()} : bases);
        // The outline goes forward along the tops and must come back along the floor. Without the
        // reversal its sides would cross.
        std::reverse(floor.begin(), floor.end());
        m_scene.add(Figure{polygonPath(path + floor), graph.fill()});
    }
    // Added after the fill, so that the area does not cover half the width of its own line.
    m_scene.add(Polyline{path, strokeOf(graph)});
}

// Gives each graph that is not a line a place within the category, in graph order. Stacked graphs
// on one value axis share a place, while others get their own: with A and B stacked and C not, A
// and B stand at 0 and C at 1. Depth stacking also numbers the layers, counting through all value
// axes.
std::vector<GraphLayout::Slot> GraphLayout::assignSlots()
{
    std::vector<Slot> assigned;
    std::vector<std::optional<int>> sharedPlace(m_plot.scales.size());
    int places = 0;
    int layers = 0;
    for (PlottedGraph& plotted : m_plot.graphs) {
        if (plotted.graph->isLine())
            continue;
        const auto stacking = m_plot.model.valueAxes[plotted.axis]->stacking();
        if (stacking == ValueAxis::Stacking::None || !plotted.graph->stackable || plotted.graph->isRange()) {
            assigned.push_back({&plotted, places++, -1});
            continue;
        }
        std::optional<int>& place = sharedPlace[plotted.axis];
        if (!place)
            place = places++;
        assigned.push_back({&plotted, *place, stacking == ValueAxis::Stacking::Depth ? layers++ : -1});
    }
    // Widths depend on the final number of places, so no column can be placed before all graphs
    // have their slot.
    for (const Slot& slot : assigned)
        placeColumns(slot, places);
    return assigned;
}

void GraphLayout::placeColumns(const Slot& slot, int placeCount)
{
    const SerialModel& model = m_plot.model;
    const double group = m_plot.categories.cell() * limited(model.columnWidth, 0, 1);
    // Spacing may take at most half of each place's share, so the gaps use less than half of the
    // group and the width stays positive.
    const double spacing = limited(model.columnSpacing, 0, group / placeCount / 2);
    const double width = std::min((group - spacing * (placeCount - 1)) / placeCount, model.maxColumnWidth);
    // Centres the whole group on the row's position. With a group of 80, two places and a spacing
    // of 4, each column is 38 wide and the offsets are -40 and 2, so the columns span -40 to -2
    // and 2 to 40.
    const double offset = (slot.place - (placeCount - 1) / 2.0) * (width + spacing) - width / 2;

    PlottedGraph& plotted = *slot.plotted;
    plotted.boxes.resize(plotted.tops.size());
    for (std::size_t i = 0; i < plotted.tops.size(); ++i) {
        if (std::isnan(plotted.tops[i]))
            continue;
        const double along = m_plot.categories.position(model.shown.first + int(i)) + offset;
        const double top = limited(m_plot.across(plotted.axis, plotted.tops[i]), 0, m_plot.frame.breadth());
        // Base and top are both held within the frame, so a column that leaves the scale ends at
        // the edge, and its label is placed by the visible part.
        plotted.boxes[i] = m_plot.frame.area(along, baseOf(plotted, i), along + width, top);
    }
}

void GraphLayout::addColumns()
{
    struct Column {
        int layer;
        QRectF box;
        const Graph* graph;
        QBrush fill;
    };
    // This computes all boxes afresh, so the shifts for depth below do not add up when columns are
    // laid out again.
    const std::vector<Slot> assigned = assignSlots();
    const auto layerCount =
        double(std::count_if(assigned.begin(), assigned.end(), [](auto& s) { return s.layer >= 0; }));
    const QPointF depth = m_plot.frame.depth;

    std::vector<Column> columns;
    for (const auto& [plotted, place, layer] : assigned) {
        const QBrush fill = plotted->graph->fill();
        for (std::size_t i = 0; i < plotted->tops.size(); ++i) {
            if (std::isnan(plotted->tops[i]))
                continue;
            if (plotted->graph->isRange()) {
                // Candles go straight into the scene, ahead of the columns collected here, and
                // take no part in the sorting.
                addCandle(*plotted, m_plot.model.shown.first + int(i));
                continue;
            }
            if (layer >= 0)
                plotted->boxes[i].translate(depth * (layerCount - 1 - layer) / layerCount);
            columns.push_back({layer, plotted->boxes[i], plotted->graph.get(), fill});
        }
    }

    // The eye is above and to the right: back layers come first, then left before right and low before high.
    const auto rank = [&](const Column& c) {
        const QPointF center = c.box.center();
        // Columns that take the whole depth rank after all layers. The y coordinates are negated
        // below because they grow downwards in the scene.
        const double layer = c.layer < 0 ? layerCount : c.layer;
        return m_plot.frame.rotated ? std::tuple(layer, -center.y(), center.x())
                                    : std::tuple(layer, center.x(), -center.y());
    };
    // A flat plot keeps the order of the graphs. With depth the sort is stable, so columns of
    // equal rank keep theirs.
    if (!depth.isNull())
        std::stable_sort(columns.begin(), columns.end(), [&](auto& a, auto& b) { return rank(a) < rank(b); });
    for (const Column& column : columns)
        addColumn(column.box, *column.graph, column.fill, column.layer < 0 ? depth : depth / layerCount);
}

void GraphLayout::addColumn(const QRectF& box, const Graph& graph, const QBrush& fill, QPointF depth)
{
    // A column of no height would be drawn a pixel high, over the one that it stands on.
    const double height = m_plot.frame.rotated ? box.width() : box.height();
    if (depth.isNull()) {
        if (height > 0)
            m_scene.add(Box{box, fill, strokeOf(graph)});
        return;
    }
    // The faces need one plain colour to lighten and darken, so a gradient lends its first stop.
    const QColor color = fill.gradient()               ? fill.gradient()->stops().front().second
                         : fill.style() == Qt::NoBrush ? QColor(Qt::transparent)
                                                       : fill.color();
    const auto addFace = [&](QPointF from, QPointF to, const QColor& shade) {
        m_scene.add(Figure{polygonPath({from, to, to + depth, from + depth}), shade, {shade, 0}});
    };
    addFace(box.topLeft(), box.topRight(), color.lighter(TOP_LIGHT));
    addFace(box.topRight(), box.bottomRight(), color.darker(SIDE_SHADE));
    // The front comes last, so that its outline stays whole where the faces meet it.
    m_scene.add(Figure{polygonPath(box), fill, strokeOf(graph)});
}

void GraphLayout::addCandle(PlottedGraph& plotted, int row)
{
    const Graph& graph = *plotted.graph;
    const PlotFrame& frame = m_plot.frame;
    const int index = row - m_plot.model.shown.first;
    const double close = m_plot.across(plotted.axis, plotted.tops[index]);
    // A field without a usable number falls back to a value already known: open to close, low and
    // high to the ends of the body. A row with only a close thus shrinks to a flat mark.
    const auto read = [&](const QString& field, double fallback) {
        const double value = plottedNumber(m_plot.model.rows->row(row)[field]);
        return std::isnan(value) ? fallback : m_plot.across(plotted.axis, value);
    };
    const double open = read(graph.openField, close);
    const auto [bottom, top] = std::minmax(open, close);
    // The extremes are widened to hold the body, even if the data has a low above the open or
    // close.
    const double low = std::min(read(graph.lowField, bottom), bottom);
    const double high = std::max(read(graph.highField, top), top);

    QRectF& box = plotted.boxes[index];
    // placeColumns() has set the box's extent along the axis, which must be read before the box is
    // overwritten with the full reach from low to high.
    const double start = frame.along(box.topLeft());
    const double end = frame.along(box.bottomRight());
    const double middle = (start + end) / 2;
    box = frame.area(start, low, end, high);

    const Stroke stroke = strokeOf(graph);
    const auto addRule = [&](double along1, double across1, double along2, double across2) {
        m_scene.add(Rule{{frame.point(along1, across1), frame.point(along2, across2)}, stroke});
    };
    if (graph.kind == Graph::Kind::Ohlc) {
        addRule(middle, low, middle, high);
        addRule(start, open, middle, open);
        addRule(middle, close, end, close);
        return;
    }
    // The wick is drawn in two parts that stop at the body, as it would show through an unfilled
    // one.
    addRule(middle, low, middle, bottom);
    addRule(middle, top, middle, high);
    // A candle that falls is solid.
    m_scene.add(Box{frame.area(start, bottom, end, top), close < open ? QBrush(stroke.color) : graph.fill(), stroke});
}

void GraphLayout::addBulletsAndLabels()
{
    // The extra pixel keeps points that lie exactly on the edge, which a rounding error might put
    // outside.
    const QRectF plot =
        runtime::inflated(m_plot.frame.rect.united(m_plot.frame.rect.translated(m_plot.frame.depth)), 1);
    for (const PlottedGraph& plotted : m_plot.graphs) {
        const Graph& graph = *plotted.graph;
        if (graph.bullet == Graph::Bullet::None && graph.labelText.isEmpty())
            continue;
        // The largest absolute value among the shown rows sets the scale for bubbles, so they
        // change size when the range does.
        Extent extent;
        for (const double value : plotted.tops)
            extent.include(std::abs(value));

        for (int row = m_plot.model.shown.first; row <= m_plot.model.shown.last; ++row) {
            const PlotItem item{&plotted, row};
            if (!m_plot.hasValue(item) || !plot.contains(m_plot.anchor(item)))
                continue;
            if (graph.bullet != Graph::Bullet::None)
                addBullet(item, extent.high);
            if (!graph.labelText.isEmpty())
                addValueLabel(item);
        }
    }
}

void GraphLayout::addBullet(PlotItem item, double largestValue)
{
    const Graph& graph = *item.plotted->graph;
    double size = limited(graph.bulletSize, 0, MAX_BULLET_SIZE);
    if (graph.bullet == Graph::Bullet::Bubble && largestValue > 0) {
        // The area follows the value.
        const double share = std::abs(item.plotted->tops[item.row - m_plot.model.shown.first]) / largestValue;
        // With a bullet size of 10, the largest value gets 30 and a quarter of it 3 * 0.5 * 10 =
        // 15. Below 1/36 of the largest the size stays at 5, so that small values remain visible.
        size *= std::max(0.5, LARGEST_BUBBLE * std::sqrt(share));
    }
    const double offset =
        std::isfinite(graph.bulletOffset) ? limited(graph.bulletOffset, -MAX_BULLET_SIZE, MAX_BULLET_SIZE) : 0;
    m_scene.add(Figure{bulletShape(graph.bullet, m_plot.anchor(item) + offset * m_plot.frame.upward(), size),
                       runtime::toColor(graph.bulletColor.value_or(graph.mainColor()), graph.bulletAlpha)});
}

GraphLayout::LabelPlace GraphLayout::labelPlaceOnColumn(PlotItem item) const
{
    using enum Graph::LabelPosition;
    const PlotFrame& frame = m_plot.frame;
    const std::size_t index = item.row - m_plot.model.shown.first;
    const QRectF& box = item.plotted->boxes[index];
    const bool negative = item.plotted->tops[index] < 0;
    // A negative column grows the other way, so its outer end and the direction away from it are
    // both turned round.
    const QPointF outward = negative ? -frame.upward() : frame.upward();
    const QPointF toEnd(outward.x() * box.width() / 2, outward.y() * box.height() / 2);
    const QPointF toSide(box.width() / 2, 0);

    Graph::LabelPosition position = item.plotted->graph->labelPosition;
    // In a rotated plot columns lie on their side, so left and right refer to their ends rather
    // than their flanks.
    if (frame.rotated && (position == Left || position == Right))
        position = position == Left ? Bottom : Top;
    switch (position) {
    case Top: {
        // Past the face that the depth adds to the column's end.
        const QPointF face = frame.rotated ? QPointF(frame.depth.x(), frame.depth.y() / 2)
                                           : QPointF(frame.depth.x() / 2, frame.depth.y());
        return {box.center() + toEnd + (negative ? QPointF() : face), outward};
    }
    case Bottom:
        return {box.center() - toEnd, outward};
    case Inside:
        // Starts at the outer end like Top but points back, which puts the label just within the
        // column.
        return {box.center() + toEnd, -outward};
    case Left:
        return {box.center() - toSide, {-1, 0}};
    case Right:
        return {box.center() + toSide, {1, 0}};
    case Middle:
        break;
    }
    return {box.center(), {}};
}

GraphLayout::LabelPlace GraphLayout::labelPlaceOnPoint(PlotItem item) const
{
    using enum Graph::LabelPosition;
    const Graph& graph = *item.plotted->graph;
    const Graph::LabelPosition position = graph.labelPosition;
    // Each comparison counts as 0 or 1, so Top gives (0, -1) and Right (1, 0). Positions that name
    // no side give (0, 0), which centres the label on the point.
    const QPointF direction((position == Right) - (position == Left), (position == Bottom) - (position == Top));
    const double bullet = graph.bullet == Graph::Bullet::None ? 0 : limited(graph.bulletSize, 0, MAX_BULLET_SIZE);
    return {m_plot.anchor(item) + direction * bullet / 2, direction};
}

void GraphLayout::addValueLabel(PlotItem item)
{
    const Graph& graph = *item.plotted->graph;
    runtime::TextFormat format = m_plot.model.text;
    format.color = graph.labelColor.value_or(format.color);
    format.size = graph.labelFontSize.value_or(format.size);
    Caption label{lineOf(m_plot.model.itemText(graph.labelText, graph, item.row), format),
                  {},
                  std::isfinite(graph.labelRotation) ? graph.labelRotation : 0};

    const auto [point, direction] =
        graph.kind == Graph::Kind::Column ? labelPlaceOnColumn(item) : labelPlaceOnPoint(item);
    // Half the label plus the distance brings its edge, not its centre, next to the point: a label
    // 12 high placed above has its centre 6 + 1 = 7 pixels higher.
    const QSizeF reach = label.size() / 2 + LABEL_DISTANCE;
    label.center = point + QPointF(direction.x() * reach.width(), direction.y() * reach.height());
    // Done last, since it corrects the final centre; near the border a label may therefore move
    // over its point.
    label.keepInside(m_plot.model.bounds);
    m_scene.add(std::move(label));
}

} // namespace charting
