#include "diagram/ui/Utils.h"

#include "runtime/Cast.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/text/Fonts.h"
#include "svg/SVGContainerElement.h"
#include "svg/SVGSharedDrawing.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

namespace dravlo::diagram::Utils {

namespace {

/// Enough halvings to bring any two points of a drawing within a pixel. Ends so far out that doubles are more than a
/// pixel apart would otherwise be halved for ever.
constexpr int maximumHalvings = 64;

bool between(double value, double a, double b)
{
    return value >= std::min(a, b) && value <= std::max(a, b);
}

/// The segment as a rectangle one pixel thick. One that is not vertical lies at the height of its left end.
QRectF strip(QPointF a, QPointF b)
{
    if (a.x() == b.x())
        return {a.x(), std::min(a.y(), b.y()), 1, std::abs(a.y() - b.y())};
    const QPointF left = a.x() < b.x() ? a : b;
    return {left.x(), left.y(), std::abs(a.x() - b.x()), 1};
}

/// The roots of q t² + l t + k; NaN stands for a root that does not exist.
std::array<double, 2> roots(double q, double l, double k)
{
    // This form stays exact as q goes to 0, where the second value becomes the root of the linear equation.
    const double half = -(l + std::copysign(std::sqrt(l * l - 4 * q * k), l)) / 2;
    return {half / q, k / half};
}

bool crossesVerticalSide(const CurvePiece& piece, double x, double top, double bottom)
{
    const auto& [p0, p1, p2] = piece;
    for (const double t : roots(p0.x() + p2.x() - 2 * p1.x(), 2 * (p1.x() - p0.x()), p0.x() - x)) {
        const double y = (1 - t) * (1 - t) * p0.y() + 2 * t * (1 - t) * p1.y() + t * t * p2.y();
        if (between(t, 0, 1) && between(y, top, bottom))
            return true;
    }
    return false;
}

bool crossesHorizontalSide(const CurvePiece& piece, double y, double left, double right)
{
    const CurvePiece mirrored{piece.start.transposed(), piece.control.transposed(), piece.end.transposed()};
    return crossesVerticalSide(mirrored, y, left, right);
}

} // namespace

bool intersects(const QRectF& a, const QRectF& b)
{
    return a.width() > 0 && a.height() > 0 && b.width() > 0 && b.height() > 0 && a.left() < b.right()
           && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

bool contains(const QRectF& rect, QPointF point)
{
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() && point.y() < rect.bottom();
}

bool contains(const QRectF& rect, const QRectF& inner)
{
    return inner.left() >= rect.left() && inner.right() <= rect.right() && inner.top() >= rect.top()
           && inner.bottom() <= rect.bottom();
}

QRectF boundingBox(const Path& points)
{
    runtime::Bounds box;
    for (const QPointF& point : points)
        runtime::unite(box, QRectF(point, point));
    return box.value_or(QRectF());
}

QPointF clipPoint(const QRectF& rect, QPointF point)
{
    return {std::min(std::max(point.x(), rect.left()), rect.right()),
            std::min(std::max(point.y(), rect.top()), rect.bottom())};
}

QPointF convert(const runtime::DisplayObject* from, const runtime::DisplayObject* to, QPointF point)
{
    if (from == to)
        return point;
    if (!to)
        return from->localToGlobal(point);
    return from ? from->matrixTo(to).map(point) : to->globalToLocal(point);
}

QRectF convert(const runtime::DisplayObject* from, const runtime::DisplayObject* to, const QRectF& rect)
{
    if (from == to)
        return rect;
    return {convert(from, to, rect.topLeft()), convert(from, to, rect.bottomRight())};
}

QRectF localToGlobalRectangle(const runtime::DisplayObject* object, const QRectF& rect)
{
    return convert(object, nullptr, rect);
}

QRectF globalToLocalRectangle(const runtime::DisplayObject* object, const QRectF& rect)
{
    return convert(nullptr, object, rect);
}

namespace {

/// The drawing that a shape hits with, within its clip, and nothing else: no drawing, child or mask of its own adds to
/// it.
std::shared_ptr<const svg::SVGSharedDrawing> drawingHitAlone(const runtime::DisplayObject* shape)
{
    // Asked for both ends of every link as it is drawn.
    const auto* container = runtime::fastCast<const svg::SVGContainerElement>(shape);
    if (!container || !container->sharedContent() || shape->numChildren() > 0 || !shape->graphics().isEmpty()
        || shape->mask())
        return nullptr;
    return container->sharedContent();
}

/// One search of an outline: the drawing and its clip, where the segment starts and how far it reaches in the
/// drawing's coordinates, and how many halvings bring it down to the precision asked for. Compared exactly, as Qt
/// compares points and rectangles with a tolerance.
struct Search {
    std::uint64_t drawing;
    std::array<double, 9> numbers;
    int halvings;

    Search(const ShapeTest::Drawing& shape, QPointF from, QPointF across, int halvings)
        : drawing(shape.serial), numbers{from.x(),
                                         from.y(),
                                         across.x(),
                                         across.y(),
                                         shape.clip ? 1.0 : 0.0,
                                         shape.clip ? shape.clip->left() : 0,
                                         shape.clip ? shape.clip->top() : 0,
                                         shape.clip ? shape.clip->width() : 0,
                                         shape.clip ? shape.clip->height() : 0},
          halvings(halvings)
    {
    }
    QPointF from() const { return {numbers[0], numbers[1]}; }
    QPointF across() const { return {numbers[2], numbers[3]}; }
    bool operator==(const Search&) const = default;
};

/// Over the bits of the numbers, -0 taken as 0 so that numbers that compare equal hash alike.
struct SearchHash {
    std::size_t operator()(const Search& search) const
    {
        constexpr std::uint64_t spread = 0x9E3779B97F4A7C15;
        std::uint64_t hash = (search.drawing ^ static_cast<std::uint64_t>(search.halvings)) * spread;
        for (const double number : search.numbers) {
            hash = (hash ^ std::bit_cast<std::uint64_t>(number + 0.0)) * spread;
            hash ^= hash >> 29;
        }
        return static_cast<std::size_t>(hash);
    }
};

/// Where each search ended, as the share of its segment from the outside end. Links between symbols of a kind that
/// stand in rows and columns meet their outlines in a few ways only; other drawings fill the table up to its bound.
std::unordered_map<Search, double, SearchHash>& searches()
{
    thread_local std::unordered_map<Search, double, SearchHash> table;
    return table;
}

constexpr std::size_t searchesKept = 4096;

int halvingsFor(QPointF span, double precision)
{
    int halvings = 0;
    while (halvings < maximumHalvings && (std::abs(span.x()) >= precision || std::abs(span.y()) >= precision)) {
        span /= 2;
        ++halvings;
    }
    return halvings;
}

/// The halving of the general search, made in the drawing's coordinates from what the search is known by alone.
double shareOfSearch(const ShapeTest& onShape, const Search& search)
{
    double outside = 0;
    double inside = 1;
    for (int step = 0; step < search.halvings; ++step) {
        const double middle = (outside + inside) / 2;
        (onShape.inDrawing(search.from() + search.across() * middle) ? inside : outside) = middle;
    }
    return (outside + inside) / 2;
}

} // namespace

ShapeTest shapeTest(const runtime::DisplayObject* shape, const runtime::DisplayObject* space)
{
    const QTransform toShape = space ? space->matrixTo(shape) : shape->concatenatedMatrix().inverted();
    if (auto drawing = drawingHitAlone(shape))
        return ShapeTest(std::move(drawing), shape->clipRect(), toShape);
    return [shape, toShape](QPointF point) { return shape->hitTestLocal(toShape.map(point)); };
}

ShapeTest::ShapeTest(std::shared_ptr<const svg::SVGSharedDrawing> shared, const runtime::Bounds& clip,
                     const QTransform& toDrawing)
    : m_shared(std::move(shared)), m_drawing{m_shared->serial(), clip}, m_toDrawing(toDrawing)
{
}

bool ShapeTest::hitsShared(QPointF point) const
{
    // As the shape's own test goes: through its clip and the content's bounds to the drawing.
    const runtime::Bounds& clip = m_drawing.clip;
    const runtime::Bounds& content = m_shared->bounds(true);
    return isFinite(point) && (!clip || clip->contains(point)) && content && content->contains(point)
           && m_shared->hitTest(point);
}

QPointF clipSegment(const ShapeTest& onShape, QPointF outside, QPointF inside, double precision)
{
    if (onShape.drawing().serial && isFinite(outside) && isFinite(inside)) {
        const QPointF from = onShape.toDrawing().map(outside);
        const QPointF across = onShape.toDrawing().map(inside) - from;
        if (isFinite(from) && isFinite(across)) {
            const Search search(onShape.drawing(), from, across, halvingsFor(inside - outside, precision));
            auto& table = searches();
            auto found = table.find(search);
            if (found == table.end()) {
                if (table.size() >= searchesKept)
                    table.clear();
                found = table.emplace(search, shareOfSearch(onShape, search)).first;
            }
            return outside + (inside - outside) * found->second;
        }
    }
    for (int step = 0; step < maximumHalvings; ++step) {
        const QPointF middle = midpoint(outside, inside);
        const QPointF span = inside - outside;
        if (!isFinite(middle) || (std::abs(span.x()) < precision && std::abs(span.y()) < precision))
            break;
        (onShape(middle) ? inside : outside) = middle;
    }
    return midpoint(outside, inside);
}

QPointF clipSegment(const runtime::DisplayObject* shape, QPointF outside, QPointF inside)
{
    return shape ? clipSegment(shapeTest(shape), outside, inside) : inside;
}

double getSegmentRotation(QPointF a, QPointF b)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    if (dx == 0)
        return dy == 0 ? 0 : std::copysign(PIO2, dy);
    if (dy == 0)
        return dx > 0 ? 0 : std::numbers::pi;
    return std::atan(dy / dx) + (dy < 0 ? TWOPI : 0) - (dx < 0 ? std::numbers::pi : 0);
}

namespace {

/// The unit vector at that angle. Most links run along an axis, at one of the angles that `getSegmentRotation` gives
/// exactly for those; their vectors are worked out once, to the same bits.
QPointF direction(double rotation)
{
    static const auto axes = [] {
        std::array<std::pair<double, QPointF>, 4> found;
        const std::array<double, 4> angles{0, PIO2, -PIO2, std::numbers::pi};
        std::transform(angles.begin(), angles.end(), found.begin(),
                       [](double angle) { return std::pair(angle, QPointF(std::cos(angle), std::sin(angle))); });
        return found;
    }();
    for (const auto& [angle, along] : axes) {
        if (rotation == angle)
            return along;
    }
    return {std::cos(rotation), std::sin(rotation)};
}

} // namespace

std::array<QPointF, 4> getArrowCoordinates(QPointF a, QPointF b, double length, double width)
{
    const double rotation = getSegmentRotation(a, b);
    const QPointF along = direction(rotation);
    const QPointF toCorner = QPointF(-along.y(), along.x()) * width / 2;
    const QPointF base = b - along * length;
    return {base, base - toCorner, b, base + toCorner};
}

int firstSignificantSegmentIndex(const Path& points)
{
    const auto found = std::adjacent_find(points.begin(), points.end(), std::not_fn(samePoint));
    return found == points.end() ? -1 : static_cast<int>(found - points.begin());
}

bool isHorizontal(int index, const Path& points)
{
    const int deciding = samePoint(points[index], points[index + 1]) ? firstSignificantSegmentIndex(points) : index;
    if (deciding < 0)
        return true;
    const QPointF span = points[deciding + 1] - points[deciding];
    const bool horizontal = std::abs(span.x()) > std::abs(span.y());
    return index % 2 == deciding % 2 ? horizontal : !horizontal;
}

double pointToLineDistance(QPointF point, QPointF a, QPointF b)
{
    const QPointF span = b - a;
    const QPointF toStart = a - point;
    const double length = std::hypot(span.x(), span.y());
    if (length == 0)
        return std::hypot(toStart.x(), toStart.y());
    return std::abs(span.x() * toStart.y() - toStart.x() * span.y()) / length;
}

bool pointIsNearSegment(QPointF point, QPointF a, QPointF b, double margin)
{
    const QRectF reach = boundingBox({a, b}).adjusted(-margin, -margin, margin, margin);
    return contains(reach, QRectF(point, point)) && pointToLineDistance(point, a, b) <= margin;
}

bool segmentIntersectsWithRectangle(QPointF a, QPointF b, const QRectF& rect)
{
    if (a.x() == b.x() || a.y() == b.y())
        return intersects(strip(a, b), rect);
    if (contains(rect, a) || contains(rect, b))
        return true;
    if (!intersects(boundingBox({a, b}), rect))
        return false;

    const double slope = (a.y() - b.y()) / (a.x() - b.x());
    const double intercept = a.y() - slope * a.x();
    return between(intercept + slope * rect.left(), rect.top(), rect.bottom())
           || between(intercept + slope * rect.right(), rect.top(), rect.bottom())
           || between((rect.top() - intercept) / slope, rect.left(), rect.right())
           || between((rect.bottom() - intercept) / slope, rect.left(), rect.right());
}

QRectF getIntersectionRectBetweenPointsAndRect(QPointF a, QPointF b, const QRectF& rect)
{
    const QRectF line = strip(a, b);
    return intersects(line, rect) ? line.intersected(rect) : QRectF();
}

std::vector<CurvePiece> curvePieces(const Path& points)
{
    std::vector<CurvePiece> pieces;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const QPointF start = pieces.empty() ? points.front() : pieces.back().end;
        const QPointF end = i + 2 == points.size() ? points.back() : midpoint(points[i], points[i + 1]);
        pieces.push_back({start, points[i], end});
    }
    return pieces;
}

bool intersectCurvedLineToRectangle(const Path& points, const QRectF& rect)
{
    const auto pieces = curvePieces(points);
    return std::any_of(pieces.begin(), pieces.end(), [&](const CurvePiece& piece) {
        return crossesHorizontalSide(piece, rect.top(), rect.left(), rect.right())
               || crossesVerticalSide(piece, rect.right(), rect.top(), rect.bottom())
               || crossesHorizontalSide(piece, rect.bottom(), rect.left(), rect.right())
               || crossesVerticalSide(piece, rect.left(), rect.top(), rect.bottom());
    });
}

Path overSamplePath(const Path& points, int count)
{
    const int given = static_cast<int>(points.size());
    if (count < 2 || given < 2)
        return {};
    if (count <= given)
        return points;

    const int parts = (count - 1) / (given - 1);
    Path even;
    for (int i = 0; i + 1 < given; ++i) {
        for (int part = 0; part < parts; ++part)
            even.push_back(points[i] + (points[i + 1] - points[i]) * part / parts);
    }
    even.push_back(points.back());

    // What is still missing comes from doubling the points around the middle.
    const int length = static_cast<int>(even.size());
    const int missing = count - length;
    const int firstDoubled = (length - missing) / 2;
    Path stretched;
    for (int i = 0; i < length; ++i)
        stretched.insert(stretched.end(), i >= firstDoubled && i < firstDoubled + missing ? 2 : 1, even[i]);
    return stretched;
}

bool isEmbeddedFont(const QString& fontName)
{
    return runtime::hasBundledFont(fontName);
}

std::optional<runtime::TextFormat> getTextFormat(const QString& fontName)
{
    if (!isEmbeddedFont(fontName))
        return std::nullopt;
    runtime::TextFormat format;
    format.font = fontName;
    return format;
}

} // namespace dravlo::diagram::Utils
