/*
 * Works out where boxes go when they are aligned, distributed or evenly spaced within the box
 * around them all. A table turns the mode into a method, an axis and a line; each finite box is
 * reduced to its span on that axis, the method moves the spans, and their new starts go into
 * copies of the boxes. Sizes and positions on the other axis stay as they were.
 */
#include "diagram/view/Alignment.h"

#include "runtime/Geometry.h"

#include <map>

namespace dravlo::diagram {

namespace {

enum class Method { Align, Distribute, Space };

struct Rule {
    Method method;
    Qt::Orientation axis;
    /// The line of each box that the rule goes by: 0 is its left or top edge, 1 the opposite one.
    double line;
};

// A mode without an entry here moves nothing. For even spacing the line only decides the sorting
// order.
const std::map<AlignmentMode, Rule> rules{
    {HORIZONTAL_ALIGNEMENT_LEFT, {Method::Align, Qt::Horizontal, 0}},
    {HORIZONTAL_ALIGNEMENT_CENTERED, {Method::Align, Qt::Horizontal, 0.5}},
    {HORIZONTAL_ALIGNEMENT_RIGHT, {Method::Align, Qt::Horizontal, 1}},
    {VERTICAL_ALIGNEMENT_TOP, {Method::Align, Qt::Vertical, 0}},
    {VERTICAL_ALIGNEMENT_CENTERED, {Method::Align, Qt::Vertical, 0.5}},
    {VERTICAL_ALIGNEMENT_BOTTOM, {Method::Align, Qt::Vertical, 1}},
    {HORIZONTAL_DISTRIBUTION_LEFT, {Method::Distribute, Qt::Horizontal, 0}},
    {HORIZONTAL_DISTRIBUTION_CENTERED, {Method::Distribute, Qt::Horizontal, 0.5}},
    {HORIZONTAL_DISTRIBUTION_RIGHT, {Method::Distribute, Qt::Horizontal, 1}},
    {VERTICAL_DISTRIBUTION_TOP, {Method::Distribute, Qt::Vertical, 0}},
    {VERTICAL_DISTRIBUTION_CENTERED, {Method::Distribute, Qt::Vertical, 0.5}},
    {VERTICAL_DISTRIBUTION_BOTTOM, {Method::Distribute, Qt::Vertical, 1}},
    {HORIZONTAL_EVEN_SPACING, {Method::Space, Qt::Horizontal, 0}},
    {VERTICAL_EVEN_SPACING, {Method::Space, Qt::Vertical, 0}},
};

/// What a box covers along the rule's axis.
struct Span {
    std::size_t index;
    double start;
    double length;

    double at(double line) const { return start + line * length; }
    // The inverse of `at`: a span of length 20 whose middle goes to 50 starts at 40.
    void moveLine(double line, double position) { start = position - line * length; }
};

Span spanOf(const QRectF& box, Qt::Orientation axis, std::size_t index = 0)
{
    return axis == Qt::Horizontal ? Span{index, box.left(), box.width()} : Span{index, box.top(), box.height()};
}

void distribute(std::vector<Span>& spans, const Span& whole, double line)
{
    // The outer spans end up flush with the whole, and the lines between them get equal steps.
    // With a whole from 0 to 100, centre lines and outer lengths of 20 and 10, the lines run from
    // 10 to 95.
    const double first = whole.start + line * spans.front().length;
    const double last = whole.at(1) - (1 - line) * spans.back().length;
    const double step = (last - first) / static_cast<double>(spans.size() - 1);
    for (std::size_t i = 0; i < spans.size(); ++i)
        spans[i].moveLine(line, first + static_cast<double>(i) * step);
}

void space(std::vector<Span>& spans, const Span& whole, double extra)
{
    double room = whole.length;
    for (const Span& span : spans)
        room -= span.length;
    // Lengths of 20, 30 and 10 in a whole of 100 leave gaps of 20, so the starts are 0, 40 and 90.
    // The gap is negative, and the spans overlap, when they are longer together than the whole.
    const double gap = room / static_cast<double>(spans.size() - 1) + extra;
    double next = whole.start;
    for (Span& span : spans) {
        span.start = next;
        next += span.length + gap;
    }
}

} // namespace

std::vector<AlignedBox> alignBoxes(const std::vector<QRectF>& boxes, AlignmentMode mode, double spacing)
{
    const auto found = rules.find(mode);
    if (found == rules.end())
        return {};
    const Rule& rule = found->second;

    runtime::Bounds around;
    std::vector<Span> spans;
    for (std::size_t index = 0; index < boxes.size(); ++index) {
        if (!runtime::isFinite(boxes[index]))
            continue;
        runtime::unite(around, boxes[index]);
        spans.push_back(spanOf(boxes[index], rule.axis, index));
    }
    // Both `distribute` and `space` divide by the number of spans less one, and `around` has a
    // value only once a box was taken.
    if (spans.size() < 2)
        return {};
    const Span whole = spanOf(*around, rule.axis);

    if (rule.method == Method::Align) {
        for (Span& span : spans)
            span.moveLine(rule.line, whole.at(rule.line));
    } else {
        // Stable, so that boxes whose lines coincide keep the order they were given in.
        std::stable_sort(spans.begin(), spans.end(),
                         [&](const Span& a, const Span& b) { return a.at(rule.line) < b.at(rule.line); });
        if (rule.method == Method::Distribute)
            distribute(spans, whole, rule.line);
        else
            space(spans, whole, std::isnan(spacing) ? 0 : spacing);
    }

    std::vector<AlignedBox> aligned;
    for (const Span& span : spans) {
        QRectF box = boxes[span.index];
        box.moveTopLeft(rule.axis == Qt::Horizontal ? QPointF(span.start, box.top()) : QPointF(box.left(), span.start));
        aligned.push_back({span.index, box});
    }
    return aligned;
}

} // namespace dravlo::diagram
