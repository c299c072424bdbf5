#include "runtime/display/Graphics.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Fingerprint.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/ThinLines.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <bit>
#include <limits>
#include <numbers>
#include <optional>
#include <type_traits>
#include <utility>

namespace runtime {
namespace {

/// Far beyond any drawing, and still well inside what the rasteriser can clip.
constexpr double farthest = 1e8;
constexpr double thickestLine = 1e5;

/// The points of a straight run: those of a line or an arrow head in place, more on the heap. A drawing of thousands of
/// short lines would otherwise make as many blocks of a few points.
class RunPoints final {
public:
    static constexpr std::size_t inPlace = 5;

    RunPoints() = default;
    RunPoints(const RunPoints&) = default;
    RunPoints(RunPoints&& other) noexcept
        : m_inPlace(other.m_inPlace), m_heap(std::move(other.m_heap)), m_size(std::exchange(other.m_size, 0)),
          m_isOnHeap(std::exchange(other.m_isOnHeap, false))
    {
    }
    RunPoints& operator=(const RunPoints&) = default;
    RunPoints& operator=(RunPoints&& other) noexcept
    {
        m_inPlace = other.m_inPlace;
        m_heap = std::move(other.m_heap);
        m_size = std::exchange(other.m_size, 0);
        m_isOnHeap = std::exchange(other.m_isOnHeap, false);
        return *this;
    }
    ~RunPoints() = default;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const QPointF* data() const { return m_isOnHeap ? m_heap.data() : m_inPlace.data(); }
    const QPointF* begin() const { return data(); }
    const QPointF* end() const { return data() + m_size; }
    QPointF operator[](std::size_t index) const { return data()[index]; }
    QPointF front() const { return data()[0]; }
    QPointF back() const { return data()[m_size - 1]; }
    bool operator==(const RunPoints& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

    /// Keeps the room that it has.
    void clear()
    {
        m_heap.clear();
        m_size = 0;
    }
    void reserve(std::size_t room)
    {
        if (room > inPlace || m_isOnHeap)
            moveToHeap(room);
    }
    // Kept small enough to be inlined, as every point of every line comes through here.
    void push_back(QPointF point)
    {
        if (m_isOnHeap || m_size == inPlace) {
            pushOnHeap(point);
            return;
        }
        m_inPlace[m_size] = point;
        ++m_size;
    }

private:
    void pushOnHeap(QPointF point)
    {
        if (!m_isOnHeap)
            moveToHeap(2 * inPlace);
        m_heap.push_back(point);
        ++m_size;
    }

    void moveToHeap(std::size_t room)
    {
        if (!m_isOnHeap)
            m_heap.assign(m_inPlace.begin(), m_inPlace.begin() + static_cast<std::ptrdiff_t>(m_size));
        m_heap.reserve(room);
        m_isOnHeap = true;
    }

    std::array<QPointF, inPlace> m_inPlace;
    std::vector<QPointF> m_heap;
    std::size_t m_size = 0;
    bool m_isOnHeap = false;
};

/// The shape of a piece: its points while it is one straight run, as most lines and many fills are, else a path. A
/// path takes some 500 bytes however short it is. It reads as a path does, element by element.
class Outline final {
public:
    Outline() = default;
    explicit Outline(const QPainterPath& path) : m_path(path), m_isPath(true), m_fillRule(path.fillRule()) {}
    // Qt's path moves without promising not to throw, which would make a vector of outlines copy them as it grows.
    Outline(const Outline&) = default;
    Outline(Outline&& other) noexcept
        : m_points(std::move(other.m_points)), m_isPath(other.m_isPath), m_fillRule(other.m_fillRule)
    {
        m_path.swap(other.m_path);
    }
    Outline& operator=(const Outline&) = default;
    Outline& operator=(Outline&&) noexcept = default;
    ~Outline() = default;

    bool isEmpty() const { return m_isPath ? m_path.isEmpty() : m_points.size() < 2; }
    int elementCount() const { return m_isPath ? m_path.elementCount() : static_cast<int>(m_points.size()); }
    QPainterPath::Element elementAt(int i) const
    {
        if (m_isPath)
            return m_path.elementAt(i);
        const QPointF point = m_points[i];
        return {point.x(), point.y(), i == 0 ? QPainterPath::MoveToElement : QPainterPath::LineToElement};
    }
    Qt::FillRule fillRule() const { return m_fillRule; }
    void setFillRule(Qt::FillRule rule)
    {
        m_fillRule = rule;
        if (m_isPath)
            m_path.setFillRule(rule);
    }

    // As a path does: a move after a move replaces it, and a line to where the pen stands adds nothing. A run that
    // begins here is given room for `room` points.
    void moveTo(QPointF point, std::size_t room = 1)
    {
        if (!m_isPath && m_points.size() >= 2)
            becomePath();
        if (m_isPath) {
            m_path.moveTo(point);
            return;
        }
        m_points.clear();
        m_points.reserve(room);
        m_points.push_back(point);
    }
    void lineTo(QPointF point)
    {
        if (m_isPath) {
            m_path.lineTo(point);
            return;
        }
        if (m_points.empty())
            m_points.push_back({});
        if (point != m_points.back())
            m_points.push_back(point);
    }
    void quadTo(QPointF control, QPointF end)
    {
        becomePath();
        m_path.quadTo(control, end);
    }
    /// Adds a ready-made path, taking it over whole when there is nothing yet.
    void addPath(const QPainterPath& path)
    {
        const Qt::FillRule rule = m_fillRule;
        if (isEmpty()) {
            *this = Outline(path);
        } else {
            becomePath();
            m_path.addPath(path);
        }
        setFillRule(rule);
    }

    /// The points of a straight run, else null.
    const RunPoints* run() const { return m_isPath ? nullptr : &m_points; }
    QRectF boundingRect() const { return m_isPath ? m_path.boundingRect() : boxOfPoints(); }
    QRectF controlPointRect() const { return m_isPath ? m_path.controlPointRect() : boxOfPoints(); }

    /// Qt keeps a converted copy of every path that it has stroked or filled, some 3 KB however short the path, for
    /// as long as the path lives. A drawing that is painted again and again would carry one for each of its pieces,
    /// so it is painted through a path that lives only as long as the call.
    QPainterPath forOnePainting() const
    {
        QPainterPath path;
        if (m_isPath) {
            path.addPath(m_path);
        } else if (!m_points.empty()) {
            path.moveTo(m_points.front());
            std::for_each(m_points.begin() + 1, m_points.end(), [&](QPointF point) { path.lineTo(point); });
        }
        path.setFillRule(m_fillRule);
        return path;
    }
    QPainterPath toPath() const { return m_isPath ? m_path : forOnePainting(); }

private:
    void becomePath()
    {
        if (m_isPath)
            return;
        m_path = forOnePainting();
        m_points = {};
        m_isPath = true;
    }

    QRectF boxOfPoints() const
    {
        if (m_points.empty())
            return {};
        const auto [left, right] =
            std::minmax_element(m_points.begin(), m_points.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
        const auto [top, bottom] =
            std::minmax_element(m_points.begin(), m_points.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
        return QRectF(QPointF(left->x(), top->y()), QPointF(right->x(), bottom->y()));
    }

    RunPoints m_points;
    QPainterPath m_path;
    bool m_isPath = false;
    Qt::FillRule m_fillRule = Qt::OddEvenFill;
};

/// One fill or one line.
struct Piece {
    Piece(Outline outline, const QBrush& paint, const QPen& stroke = QPen(Qt::NoPen))
        : path(std::move(outline)), fill(paint), pen(stroke)
    {
    }
    /// An empty fill, or an empty line.
    explicit Piece(const QBrush& paint) : fill(paint), pen(Qt::NoPen) {}
    explicit Piece(const QPen& stroke) : pen(stroke) {}
    // As for the outline: Qt's brush, too, moves without that promise.
    Piece(const Piece&) = default;
    Piece(Piece&& other) noexcept : path(std::move(other.path)), pen(std::move(other.pen)) { fill.swap(other.fill); }
    Piece& operator=(const Piece&) = default;
    Piece& operator=(Piece&&) noexcept = default;
    ~Piece() = default;

    Outline path;
    QBrush fill;
    QPen pen;

    bool isLine() const { return pen.style() != Qt::NoPen; }
    double halfThickness() const { return isLine() ? pen.widthF() / 2 : 0; }
};
static_assert(std::is_nothrow_move_constructible_v<Piece>);

/// The latest few values made from keys, kept to be shared: thousands of links and shapes are drawn in a handful of
/// line styles and colours, and a pen or a brush made once is then copied without being made again. Shared, they are
/// also told apart at a glance, by the painter as well.
template <class Key, class Value, std::size_t count = 8>
class Recent final {
public:
    template <class Make>
    const Value& find(const Key& key, Make make)
    {
        // Drawings mostly ask for what was asked for last, and no key is kept twice.
        if (const auto& [kept, value] = m_kept[m_last]; kept && *kept == key)
            return value;
        for (std::size_t index = 0; index < count; ++index) {
            if (const auto& [kept, value] = m_kept[index]; kept && *kept == key) {
                m_last = index;
                return value;
            }
        }
        m_last = m_next;
        auto& slot = m_kept[m_next];
        m_next = (m_next + 1) % count;
        slot = {key, make()};
        return slot.second;
    }

private:
    std::array<std::pair<std::optional<Key>, Value>, count> m_kept;
    std::size_t m_next = 0;
    std::size_t m_last = 0;
};

/// A line style of one colour, as the pen that it makes holds it.
struct PenKey {
    double width;
    double miterLimit;
    QColor color;
    bool isCosmetic;
    Qt::PenCapStyle caps;
    Qt::PenJoinStyle joints;

    static PenKey of(double thickness, const QColor& color, const Graphics::LineStyle& style)
    {
        constexpr double longestMiter = 255;
        return {std::clamp(thickness, 0.0, thickestLine),
                style.miterLimit > 1 ? std::min(style.miterLimit, longestMiter) : 1,
                color,
                !style.scales,
                style.caps,
                style.joints};
    }
    // To the bit, so that a pen of width -0 stays one.
    bool operator==(const PenKey& other) const
    {
        return std::bit_cast<std::uint64_t>(width) == std::bit_cast<std::uint64_t>(other.width)
               && std::bit_cast<std::uint64_t>(miterLimit) == std::bit_cast<std::uint64_t>(other.miterLimit)
               && color == other.color && isCosmetic == other.isCosmetic && caps == other.caps
               && joints == other.joints;
    }
};

QPen sharedPen(const PenKey& key)
{
    thread_local Recent<PenKey, QPen> pens;
    return pens.find(key, [&] {
        QPen pen(key.color, key.width, Qt::SolidLine, key.caps, key.joints);
        pen.setMiterLimit(key.miterLimit);
        pen.setCosmetic(key.isCosmetic);
        return pen;
    });
}

/// `toColor`, kept for the colour asked for last: a link's line, its arrow head and the head's edge take one colour.
QColor colorOf(Rgb rgb, double alpha)
{
    struct Made {
        Rgb rgb = 0;
        std::uint64_t alpha = 0;
        QColor color;
        bool isMade = false;
    };
    thread_local Made last;
    // To the bit, so that a NaN, which compares unequal even to itself, is made once too.
    const auto alphaBits = std::bit_cast<std::uint64_t>(alpha);
    if (!last.isMade || last.rgb != rgb || last.alpha != alphaBits)
        last = {rgb, alphaBits, toColor(rgb, alpha), true};
    return last.color;
}

QBrush sharedBrush(const QColor& color)
{
    thread_local Recent<QColor, QBrush> brushes;
    return brushes.find(color, [&] { return QBrush(color); });
}

bool isInvisible(const QBrush& brush)
{
    return brush.style() == Qt::SolidPattern && brush.color().alpha() == 0;
}

/// A pen far wider than the surface that it paints on makes the rasteriser walk the whole of its outline, which for
/// a dashed line of such a pen takes minutes. Past twice the surface's diagonal it is narrowed: the surface then lies
/// inside the stroke either way, unless the line runs far beyond the surface.
class PenFitting final {
public:
    /// `area` is that of the surface.
    PenFitting(const QPaintDevice* device, const QRectF& area, const QTransform& transform) : m_transform(transform)
    {
        if (device == nullptr)
            return;
        m_widest = 2 * std::hypot(area.width(), area.height());
        // Twice the sum of the stretches bounds the largest stretch, with room for rounding.
        m_scaleBound = 2
                       * (std::abs(transform.m11()) + std::abs(transform.m12()) + std::abs(transform.m21())
                          + std::abs(transform.m22()));
    }

    QPen fitted(const QPen& pen) const
    {
        if (!pen.isCosmetic() && !(pen.widthF() * m_scaleBound > m_widest))
            return pen;
        const double scale = pen.isCosmetic() ? 1 : this->scale();
        if (!(pen.widthF() * scale > m_widest))
            return pen;
        QPen narrowed(pen);
        narrowed.setWidthF(m_widest / scale);
        return narrowed;
    }

private:
    double scale() const
    {
        if (std::isinf(m_widest))
            return 1;
        return std::max(std::hypot(m_transform.m11(), m_transform.m12()),
                        std::hypot(m_transform.m21(), m_transform.m22()));
    }

    QTransform m_transform;
    double m_widest = std::numeric_limits<double>::infinity();
    double m_scaleBound = std::numeric_limits<double>::infinity();
};

// Every point of every command comes through here.
[[gnu::always_inline]] inline QPointF withinReach(QPointF point)
{
    return {std::clamp(point.x(), -farthest, farthest), std::clamp(point.y(), -farthest, farthest)};
}

bool isWithinReach(const QRectF& rect)
{
    return std::max({std::abs(rect.left()), std::abs(rect.top()), std::abs(rect.right()), std::abs(rect.bottom())})
           <= farthest;
}

double squaredDistanceToSegment(QPointF point, QPointF from, QPointF to)
{
    const QPointF along = to - from;
    const double length = QPointF::dotProduct(along, along);
    const double share = length > 0 ? std::clamp(QPointF::dotProduct(point - from, along) / length, 0.0, 1.0) : 0;
    const QPointF offset = point - (from + along * share);
    return QPointF::dotProduct(offset, offset);
}

/// Caps and joints count as round, which spares building the line's outline.
bool liesOnLine(const Outline& path, double reach, QPointF point)
{
    constexpr int chordsPerCurve = 16;
    const auto isNear = [&](QPointF from, QPointF to) {
        return squaredDistanceToSegment(point, from, to) <= reach * reach;
    };
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        const QPointF start = path.elementAt(i - 1);
        if (element.isLineTo() && isNear(start, element))
            return true;
        if (!element.isCurveTo())
            continue;
        const QPointF first = element;
        const QPointF second = path.elementAt(i + 1);
        const QPointF end = path.elementAt(i + 2);
        QPointF previous = start;
        for (int chord = 1; chord <= chordsPerCurve; ++chord) {
            const double t = static_cast<double>(chord) / chordsPerCurve;
            const double u = 1 - t;
            const QPointF next = u * u * u * start + 3 * u * u * t * first + 3 * u * t * t * second + t * t * t * end;
            if (isNear(previous, next))
                return true;
            previous = next;
        }
    }
    return false;
}

/// How far beyond its path a piece may paint.
double overhang(const Piece& piece)
{
    constexpr double hairline = 0.5;
    if (!piece.isLine())
        return 0;
    const bool isMitered = piece.pen.joinStyle() == Qt::SvgMiterJoin || piece.pen.joinStyle() == Qt::MiterJoin;
    const double factor = isMitered ? std::max(2 * piece.pen.miterLimit(), std::numbers::sqrt2) : std::numbers::sqrt2;
    return std::max(piece.halfThickness() * factor, hairline);
}

/// Qt strokes a path as one outline, and for a line that crosses itself over and over, filling that outline takes
/// time that grows with the square of its length; a round cap, too, costs several times what the segment it ends
/// does. Past this many segments a line with round caps and joints is drawn as straight segments without caps, and
/// a round dot at each of their ends, which looks the same: the dots make the caps and the joints.
constexpr int longestOutline = 16;

bool hasRoundEnds(const QPen& pen)
{
    return pen.capStyle() == Qt::RoundCap && pen.joinStyle() == Qt::RoundJoin && !pen.isCosmetic() && pen.widthF() > 0;
}

bool isStrokedBySegments(const Outline& path, const QPen& pen)
{
    return path.elementCount() > longestOutline && hasRoundEnds(pen);
}

/// The part of the painter's coordinates that reaches the pixels it may change.
QRectF visiblePart(const QPainter& painter)
{
    const QTransform& toDevice = painter.combinedTransform();
    QRectF shown = QRectF(-farthest, -farthest, 2 * farthest, 2 * farthest);
    if (const QPaintDevice* device = painter.device())
        shown = QRectF(0, 0, device->width(), device->height());
    if (painter.hasClipping())
        shown &= toDevice.mapRect(painter.clipBoundingRect());
    return toDevice.isInvertible() ? toDevice.inverted().mapRect(shown) : QRectF();
}

/// Short lines with round caps, such as the dashes of a line, as Qt draws them cost several microseconds each, most
/// of it for the caps' arcs. Where the pen is a few pixels wide, each is filled as a polygon whose ends have just
/// enough corners to stay within a tenth of a pixel of the arc, a few at a time: Qt fills a path of many subpaths
/// in time that grows faster than their number. A wider pen draws them as lines. A line of no length is a dot.
void fillAsCapsules(QPainter& painter, const std::vector<QLineF>& lines, const QPen& pen)
{
    constexpr double widestRadius = 2;
    constexpr double tolerance = 0.1;
    constexpr std::size_t perFill = 8;
    const QTransform& transform = painter.combinedTransform();
    const double radius = pen.widthF() / 2;
    const double deviceRadius =
        radius * std::max(std::hypot(transform.m11(), transform.m12()), std::hypot(transform.m21(), transform.m22()));
    if (!(deviceRadius <= widestRadius) || !(deviceRadius > tolerance)) {
        painter.save();
        painter.setPen(pen);
        for (const QLineF& line : lines) {
            if (line.p1() != line.p2())
                painter.drawLine(line);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(pen.brush());
        for (const QLineF& line : lines) {
            if (line.p1() == line.p2())
                painter.drawEllipse(line.p1(), radius, radius);
        }
        painter.restore();
        return;
    }
    const int corners =
        std::max(2, static_cast<int>(std::ceil(std::numbers::pi / (2 * std::acos(1 - tolerance / deviceRadius)))));
    std::vector<QPointF> arc; // Half a circle of the pen's radius, from the left of the line's direction to its right.
    for (int corner = 0; corner <= corners; ++corner) {
        const double angle = std::numbers::pi * corner / corners;
        arc.emplace_back(std::sin(angle) * radius, std::cos(angle) * radius);
    }
    QPolygonF capsule(2 * static_cast<qsizetype>(arc.size()));
    for (std::size_t first = 0; first < lines.size(); first += perFill) {
        QPainterPath capsules;
        capsules.setFillRule(Qt::WindingFill);
        for (std::size_t index = first; index < std::min(lines.size(), first + perFill); ++index) {
            const QLineF& line = lines[index];
            const double length = line.length();
            const QPointF along = length > 0 ? (line.p2() - line.p1()) / length : QPointF(1, 0);
            const QPointF left(along.y(), -along.x());
            const std::size_t count = arc.size();
            for (std::size_t corner = 0; corner < count; ++corner) {
                const QPointF offset = along * arc[corner].x() + left * arc[corner].y();
                capsule[static_cast<qsizetype>(corner)] = line.p2() + offset;
                capsule[static_cast<qsizetype>(count + corner)] = line.p1() - offset;
            }
            capsules.addPolygon(capsule);
            capsules.closeSubpath();
        }
        painter.fillPath(capsules, pen.brush());
    }
}

/// The segments and curves of the path that show, with the painter's pen.
void strokeEachSegment(QPainter& painter, const Outline& path)
{
    const QPen pen = painter.pen();
    const double radius = pen.widthF() / 2;
    const QRectF shown = inflated(visiblePart(painter), radius + Renderer::pixelSlack);
    const auto shows = [&](QPointF from, QPointF to) {
        return std::max(from.x(), to.x()) >= shown.left() && std::min(from.x(), to.x()) <= shown.right()
               && std::max(from.y(), to.y()) >= shown.top() && std::min(from.y(), to.y()) <= shown.bottom();
    };

    // A short one, such as a dash, is cheaper with its caps than with two dots.
    constexpr double shortSegment = 12;
    const QTransform& toDevice = painter.combinedTransform();
    std::vector<QLineF> shortLines;
    std::vector<QLineF> lines;
    std::vector<QPointF> ends;
    const auto addEnd = [&](QPointF end) {
        if (ends.empty() || ends.back() != end)
            ends.push_back(end);
    };
    QPointF at;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo()) {
            at = element;
        } else if (element.isLineTo()) {
            const QPointF end = element;
            if (!shows(at, end)) {
            } else if (end != at && QLineF(toDevice.map(at), toDevice.map(end)).length() <= shortSegment) {
                shortLines.emplace_back(at, end);
            } else {
                if (end != at)
                    lines.emplace_back(at, end);
                addEnd(at);
                addEnd(end);
            }
            at = end;
        } else if (element.isCurveTo() && i + 2 < path.elementCount()) {
            QPainterPath curve(at);
            at = path.elementAt(i + 2);
            curve.cubicTo(element, path.elementAt(i + 1), at);
            if (curve.controlPointRect().intersects(shown))
                painter.strokePath(curve, pen);
            i += 2;
        }
    }

    fillAsCapsules(painter, shortLines, pen);
    painter.save();
    QPen uncapped(pen);
    uncapped.setCapStyle(Qt::FlatCap);
    painter.setPen(uncapped);
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    painter.setPen(pen);
    std::vector<QLineF> dots;
    dots.reserve(ends.size());
    std::transform(ends.begin(), ends.end(), std::back_inserter(dots), [](QPointF end) { return QLineF(end, end); });
    fillAsCapsules(painter, dots, pen);
    painter.restore();
}

/// Draws the path with our own thin lines, where they can take the painter and the pen; false where they cannot.
bool strokeThinly(QPainter& painter, const Outline& path, const QPen& pen)
{
    std::optional<ThinLines> lines = ThinLines::start(painter, pen);
    if (!lines)
        return false;
    const QTransform& toDevice = lines->toDevice();
    const auto map = [m = toDevice](QPointF point) {
        return QPointF(m.m11() * point.x() + m.m21() * point.y() + m.dx(),
                       m.m12() * point.x() + m.m22() * point.y() + m.dy());
    };
    const QRectF shown = inflated(lines->deviceClip(), pen.widthF() + Renderer::pixelSlack);
    QPointF at;
    QPointF onDevice;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo()) {
            at = element;
            onDevice = map(at);
        } else if (element.isLineTo()) {
            const QPointF end = map(element);
            lines->deviceLine(onDevice, end);
            at = element;
            onDevice = end;
        } else if (element.isCurveTo() && i + 2 < path.elementCount()) {
            QPainterPath curve(at);
            at = path.elementAt(i + 2);
            curve.cubicTo(element, path.elementAt(i + 1), at);
            i += 2;
            if (!toDevice.mapRect(curve.controlPointRect()).intersects(shown)) {
                onDevice = map(at);
                continue;
            }
            const QList<QPolygonF> chords = curve.toSubpathPolygons(toDevice);
            for (const QPolygonF& polygon : chords) {
                for (qsizetype corner = 1; corner < polygon.size(); ++corner)
                    lines->deviceLine(polygon[corner - 1], polygon[corner]);
            }
            onDevice = map(at);
        }
    }
    return true;
}

/// Overlapping segments would pile up a translucent paint, so they are laid down as coverage first and the paint
/// goes through that.
void strokeBySegments(QPainter& painter, const Outline& path, const QPen& pen, const QRectF& reach)
{
    if (strokeThinly(painter, path, pen))
        return;
    if (pen.brush().isOpaque() && painter.opacity() >= 1) {
        painter.save();
        painter.setPen(pen);
        strokeEachSegment(painter, path);
        painter.restore();
        return;
    }
    const QTransform toDevice = painter.combinedTransform();
    QRectF shown = toDevice.mapRect(reach);
    if (const QPaintDevice* device = painter.device())
        shown &= QRectF(0, 0, device->width(), device->height());
    if (painter.hasClipping())
        shown &= toDevice.mapRect(painter.clipBoundingRect());
    const QRect area = shown.toAlignedRect();
    if (area.isEmpty())
        return;

    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter coverage(&layer);
        coverage.setRenderHints(painter.renderHints());
        coverage.setTransform(toDevice * QTransform::fromTranslate(-area.left(), -area.top()));
        QPen opaque(pen);
        opaque.setColor(Qt::black);
        coverage.setPen(opaque);
        strokeEachSegment(coverage, path);
        coverage.setCompositionMode(QPainter::CompositionMode_SourceIn);
        coverage.fillRect(reach, pen.brush());
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(area.topLeft(), layer);
    painter.restore();
}

void addBrush(Fingerprint& print, const QBrush& brush)
{
    print << static_cast<int>(brush.style()) << brush.color().rgba();
    if (brush.style() == Qt::TexturePattern)
        print << brush.textureImage().cacheKey() << brush.transform();
    const QGradient* gradient = brush.gradient();
    if (!gradient)
        return;
    print << brush.transform() << static_cast<int>(gradient->spread());
    for (const auto& [position, color] : gradient->stops())
        print << position << color.rgba();
    if (gradient->type() == QGradient::LinearGradient) {
        const auto& linear = static_cast<const QLinearGradient&>(*gradient);
        print << linear.start() << linear.finalStop();
    } else if (gradient->type() == QGradient::RadialGradient) {
        const auto& radial = static_cast<const QRadialGradient&>(*gradient);
        print << radial.center() << radial.focalPoint() << radial.radius();
    } else {
        const auto& conical = static_cast<const QConicalGradient&>(*gradient);
        print << conical.center() << conical.angle();
    }
}

} // namespace

struct Graphics::Drawing {
    static constexpr int none = -1;

    std::vector<Piece> pieces;
    QPen pen{Qt::NoPen};
    QPointF position;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    int openFill = none;
    int openLine = none;
    bool hasMoved = true;
    /// The points that the run being drawn will have, for the pieces that it begins; a hint, so it is kept short.
    std::uint16_t runLength = 0;
    mutable std::optional<std::size_t> fingerprint;

    /// Room is made at first for a few pieces, as a link's hit line, its line, and its arrow head and that head's edge.
    template <class... Args>
    Piece& addPiece(Args&&... args)
    {
        constexpr std::size_t fewPieces = 4;
        if (pieces.capacity() == 0)
            pieces.reserve(fewPieces);
        return pieces.emplace_back(std::forward<Args>(args)...);
    }

    /// Calls `extend` with the open fill's path and the open line's, each standing at the pen's position.
    template <class Extend>
    void drawTo(QPointF end, Extend extend)
    {
        const auto continueOn = [&](Outline& path, bool isNew) {
            // Any line that a run begins with has two ends.
            if (hasMoved || isNew)
                path.moveTo(position, std::max<std::size_t>(runLength, 2));
            extend(path);
        };
        if (openFill != none)
            continueOn(pieces[openFill].path, pieces[openFill].path.elementCount() == 0);
        if (pen.style() != Qt::NoPen) {
            const bool isNew = openLine == none;
            if (isNew)
                openLine = lineForPen();
            continueOn(pieces[openLine].path, isNew);
        }
        position = end;
        hasMoved = false;
    }

    /// A dashed line switches between a visible and an invisible pen at every dash. Its dashes share one piece and
    /// its gaps another, as their order cannot be seen.
    int lineForPen()
    {
        const int last = static_cast<int>(pieces.size()) - 1;
        if (last >= 0 && pieces[last].isLine()) {
            const bool eitherIsInvisible = isInvisible(pen.brush()) || isInvisible(pieces[last].pen.brush());
            if (eitherIsInvisible && pieces[last].pen == pen)
                return last;
            if (eitherIsInvisible && last >= 1 && pieces[last - 1].pen == pen)
                return last - 1;
            if (last >= 1 && pieces[last].pen == pen && isInvisible(pieces[last - 1].pen.brush()))
                return last;
        }
        addPiece(pen);
        return last + 1;
    }
};

Graphics::Graphics(DisplayObject* owner) : m_owner(owner) {}

Graphics::~Graphics() = default;

Graphics::Drawing& Graphics::edit()
{
    if (!m_drawing)
        m_drawing = std::make_shared<Drawing>();
    else if (m_drawing.use_count() > 1)
        m_drawing = std::make_shared<Drawing>(*m_drawing);
    m_drawing->fingerprint.reset();
    notifyOwner();
    return *m_drawing;
}

void Graphics::notifyOwner()
{
    // A drawing is mostly made by a run of commands with nothing else in between. The first marks the owner and its
    // ancestors stale; the same marks again, with nothing brought up to date and no tree changed since, would mark
    // nothing new, so the walk to the stage is spared.
    static const Graphics* lastNotified = nullptr;
    static std::uint64_t notifiedAt = 0;
    if (!m_owner || (lastNotified == this && notifiedAt == DisplayObject::changes()))
        return;
    m_owner->invalidate(DisplayObject::Geometry | DisplayObject::Pixels);
    lastNotified = this;
    notifiedAt = DisplayObject::changes();
}

void Graphics::clear()
{
    if (!isEmpty())
        notifyOwner();
    m_drawing.reset();
}

void Graphics::copyFrom(const Graphics& other)
{
    if (m_drawing == other.m_drawing)
        return;
    m_drawing = other.m_drawing;
    notifyOwner();
}

void Graphics::lineStyle(double thickness, Rgb color, double alpha)
{
    if (std::isnan(thickness)) {
        noLine();
        return;
    }
    static const LineStyle plain;
    setPen(sharedPen(PenKey::of(thickness, colorOf(color, alpha), plain)));
}

void Graphics::lineStyle(const LineStyle& style)
{
    if (std::isnan(style.thickness)) {
        noLine();
        return;
    }
    const QBrush& brush = style.brush;
    if (brush.style() == Qt::SolidPattern && brush.transform().isIdentity()) {
        setPen(sharedPen(PenKey::of(style.thickness, brush.color(), style)));
        return;
    }
    const PenKey key = PenKey::of(style.thickness, brush.color(), style);
    QPen pen(brush, key.width, Qt::SolidLine, key.caps, key.joints);
    pen.setMiterLimit(key.miterLimit);
    pen.setCosmetic(key.isCosmetic);
    setPen(pen);
}

void Graphics::lineGradientStyle(const Gradient& gradient)
{
    if (!m_drawing || m_drawing->pen.style() == Qt::NoPen)
        return;
    QPen pen = m_drawing->pen;
    pen.setBrush(gradient.toBrush());
    setPen(pen);
}

void Graphics::noLine()
{
    if (m_drawing)
        setPen(QPen(Qt::NoPen));
}

void Graphics::setPen(const QPen& pen)
{
    Drawing& drawing = edit();
    if (drawing.pen == pen)
        return;
    drawing.pen = pen;
    drawing.openLine = Drawing::none;
}

void Graphics::beginFill(Rgb color, double alpha)
{
    beginBrushFill(sharedBrush(colorOf(color, alpha)));
}

void Graphics::beginGradientFill(const Gradient& gradient)
{
    beginBrushFill(gradient.toBrush());
}

void Graphics::beginBitmapFill(const QImage& image, const QTransform& matrix)
{
    QBrush brush(image);
    brush.setTransform(matrix);
    beginBrushFill(image.isNull() ? QBrush(Qt::transparent) : brush);
}

void Graphics::beginBrushFill(const QBrush& brush)
{
    Drawing& drawing = edit();
    drawing.openFill = static_cast<int>(drawing.pieces.size());
    drawing.openLine = Drawing::none;
    Piece& piece = drawing.addPiece(brush);
    piece.path.setFillRule(drawing.fillRule);
    drawing.hasMoved = true;
}

void Graphics::endFill()
{
    if (m_drawing && m_drawing->openFill != Drawing::none)
        edit().openFill = Drawing::none;
}

void Graphics::setFillRule(Qt::FillRule rule)
{
    edit().fillRule = rule;
}

void Graphics::moveTo(QPointF point)
{
    if (!isFinite(point))
        return;
    Drawing& drawing = edit();
    drawing.position = withinReach(point);
    drawing.hasMoved = true;
}

void Graphics::lineTo(QPointF point)
{
    if (!isFinite(point))
        return;
    const QPointF end = withinReach(point);
    edit().drawTo(end, [&](Outline& path) { path.lineTo(end); });
}

void Graphics::curveTo(QPointF control, QPointF anchor)
{
    if (!isFinite(control) || !isFinite(anchor))
        return;
    const QPointF end = withinReach(anchor);
    edit().drawTo(end, [&](Outline& path) { path.quadTo(withinReach(control), end); });
}

void Graphics::curveTo(double controlX, double controlY, double anchorX, double anchorY)
{
    curveTo({controlX, controlY}, {anchorX, anchorY});
}

void Graphics::drawPolyline(std::span<const QPointF> points)
{
    if (points.empty())
        return;
    const auto rest = points.subspan(1);
    const auto first = std::find_if(rest.begin(), rest.end(), [](QPointF point) { return isFinite(point); });
    if (first == rest.end()) {
        moveTo(points.front());
        return;
    }
    // As `moveTo` and `lineTo` would, with the drawing made ready for change once.
    Drawing& drawing = edit();
    if (isFinite(points.front())) {
        drawing.position = withinReach(points.front());
        drawing.hasMoved = true;
    }
    // A run grown point by point would be moved at 2, 4 and 8 points: it begins where the pen stands.
    drawing.runLength = static_cast<std::uint16_t>(
        std::min<std::ptrdiff_t>(rest.end() - first + 1, std::numeric_limits<std::uint16_t>::max()));
    const QPointF start = withinReach(*first);
    drawing.drawTo(start, [&](Outline& path) { path.lineTo(start); });
    drawing.runLength = 0;
    // The first line has begun the pieces that the others only extend, and has marked the owner stale.
    Outline* const fill = drawing.openFill != Drawing::none ? &drawing.pieces[drawing.openFill].path : nullptr;
    Outline* const line = drawing.pen.style() != Qt::NoPen ? &drawing.pieces[drawing.openLine].path : nullptr;
    std::for_each(first + 1, rest.end(), [&](QPointF point) {
        if (!isFinite(point))
            return;
        const QPointF end = withinReach(point);
        if (fill)
            fill->lineTo(end);
        if (line)
            line->lineTo(end);
        drawing.position = end;
    });
}

void Graphics::drawRect(const QRectF& rect)
{
    drawRoundRect(rect.x(), rect.y(), rect.width(), rect.height(), 0, 0);
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth, double ellipseHeight)
{
    const QRectF rect(x, y, width, height);
    if (!isFinite(rect))
        return;
    const QRectF reachable(withinReach(rect.topLeft()), withinReach(rect.bottomRight()));
    const double radiusY = (std::isnan(ellipseHeight) ? ellipseWidth : ellipseHeight) / 2;
    QPainterPath path;
    if (ellipseWidth > 0 && radiusY > 0)
        path.addRoundedRect(reachable, ellipseWidth / 2, radiusY);
    else
        path.addRect(reachable);
    drawPath(path);
}

void Graphics::drawEllipse(double x, double y, double width, double height)
{
    const QRectF rect(x, y, width, height);
    if (!isFinite(rect))
        return;
    QPainterPath path;
    path.addEllipse(QRectF(withinReach(rect.topLeft()), withinReach(rect.bottomRight())));
    drawPath(path);
}

void Graphics::drawCircle(double x, double y, double radius)
{
    drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

void Graphics::drawPath(const QPainterPath& path)
{
    if (path.isEmpty() || !isFinite(path.controlPointRect()) || !isWithinReach(path.controlPointRect()))
        return;
    Drawing& drawing = edit();
    if (drawing.openFill != Drawing::none) {
        drawing.pieces[drawing.openFill].path.addPath(path);
    }
    if (drawing.pen.style() != Qt::NoPen)
        drawing.addPiece(Outline(path), QBrush(), drawing.pen);
    drawing.openLine = Drawing::none;
    drawing.position = path.currentPosition();
    drawing.hasMoved = true;
}

bool Graphics::isEmpty() const
{
    return !m_drawing || m_drawing->pieces.empty();
}

Bounds Graphics::bounds(bool withStrokes) const
{
    Bounds result;
    if (!m_drawing)
        return result;
    for (const Piece& piece : m_drawing->pieces) {
        if (!piece.path.isEmpty())
            unite(result, inflated(piece.path.boundingRect(), withStrokes ? piece.halfThickness() : 0));
    }
    return result;
}

Bounds Graphics::paintBounds() const
{
    Bounds result;
    if (!m_drawing)
        return result;
    for (const Piece& piece : m_drawing->pieces) {
        if (!piece.path.isEmpty())
            unite(result, inflated(piece.path.controlPointRect(), overhang(piece)));
    }
    return result;
}

bool Graphics::hitTest(QPointF point) const
{
    constexpr double hairlineReach = 0.5;
    return m_drawing && std::any_of(m_drawing->pieces.begin(), m_drawing->pieces.end(), [&](const Piece& piece) {
               if (!piece.isLine())
                   return piece.path.toPath().contains(point);
               const double reach = std::max(piece.halfThickness(), hairlineReach);
               return inflated(piece.path.controlPointRect(), reach).contains(point)
                      && liesOnLine(piece.path, reach, point);
           });
}

void Graphics::paint(QPainter& painter) const
{
    if (!m_drawing)
        return;
    const QPaintDevice* device = painter.device();
    const QRectF area = device ? QRectF(0, 0, device->width(), device->height()) : QRectF();
    // The painter keeps the matrix to the device made; asking for the combined one would make it again.
    const QTransform toDevice = painter.deviceTransform();
    const PenFitting fitting(device, area, toDevice);
    // Qt strokes a line of a pixel or less with a quick stroker of its own, and our thin lines leave such a line to it
    // (see `ThinLines::start`): a link's line is mostly one, and asking would cost an eighth of what drawing it does.
    const double stretch = std::sqrt(std::abs(toDevice.m11() * toDevice.m22() - toDevice.m21() * toDevice.m12()));
    const auto isWiderThanAPixel = [&](const QPen& pen) {
        return pen.widthF() / 2 * stretch > ThinLines::largestRadiusLeftToQt;
    };
    // A straight run in one colour goes to Qt as its points, which Qt paints as it would paint the path, without the
    // path and the converted copy that Qt would make of it at every painting; but Qt joins the ends of a path that
    // comes back to its start, and caps those of such a run. Such a run goes as a polygon, whose corners Qt joins all
    // round: antialiased, that is the path's outline to the pixel, though not always without antialiasing.
    const bool closesAsPolygon = painter.testRenderHint(QPainter::Antialiasing);
    const auto useRun = [](const Piece& piece, const QBrush& paint) {
        return !piece.path.isEmpty() && piece.path.run() && paint.style() == Qt::SolidPattern;
    };
    const auto penOf = [&](const Piece& line) {
        QPen pen = fitting.fitted(line.pen);
        if (pen.brush().gradient())
            pen.setBrush(paintableBrush(pen.brush(), toDevice, area));
        return pen;
    };
    const auto isClosedRun = [](const Outline& path) {
        return path.run() && !path.isEmpty() && path.run()->front() == path.run()->back();
    };
    // Qt closes a polygon itself, so the corner that a closed run repeats at its end would only add an edge of no
    // length, which Qt walks all the same, to the fill and to the outline.
    const auto drawAsPolygon = [&](const RunPoints& run, Qt::FillRule rule) {
        const std::size_t corners = run.size() > 3 && run.front() == run.back() ? run.size() - 1 : run.size();
        painter.drawPolygon(run.data(), static_cast<int>(corners), rule);
    };
    // The outline that follows its fill point for point, as that of an arrow head or a box mostly does, is drawn
    // with the fill in one polygon, which Qt fills first and then strokes, as it would have done one by one.
    const auto outlineOf = [&](std::size_t fill) -> std::optional<QPen> {
        if (!closesAsPolygon || fill + 1 >= m_drawing->pieces.size())
            return std::nullopt;
        const Piece& line = m_drawing->pieces[fill + 1];
        if (!line.isLine() || isInvisible(line.pen.brush()) || !isClosedRun(line.path)
            || *line.path.run() != *m_drawing->pieces[fill].path.run())
            return std::nullopt;
        QPen pen = penOf(line);
        if (pen.brush().style() != Qt::SolidPattern || isStrokedBySegments(line.path, pen))
            return std::nullopt;
        return pen;
    };
    const std::vector<Piece>& pieces = m_drawing->pieces;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        const Piece& piece = pieces[index];
        if (piece.isLine() && !isInvisible(piece.pen.brush())) {
            const QPen pen = penOf(piece);
            if (isStrokedBySegments(piece.path, pen)) {
                strokeBySegments(painter, piece.path, pen, inflated(piece.path.controlPointRect(), overhang(piece)));
            } else if (hasRoundEnds(pen) && isWiderThanAPixel(pen) && strokeThinly(painter, piece.path, pen)) {
                // A short line is shaded as a long one is: Qt would stroke its outline, round ends and all, and fill
                // that, which for a link two pixels wide costs some forty times what shading it here does.
            } else if (useRun(piece, pen.brush()) && !isClosedRun(piece.path)) {
                // A polyline takes no brush.
                painter.setPen(pen);
                painter.drawPolyline(piece.path.run()->data(), static_cast<int>(piece.path.run()->size()));
            } else if (closesAsPolygon && useRun(piece, pen.brush())) {
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                drawAsPolygon(*piece.path.run(), Qt::OddEvenFill);
            } else {
                painter.strokePath(piece.path.forOnePainting(), pen);
            }
        } else if (!piece.isLine() && !isInvisible(piece.fill)) {
            const QBrush brush = paintableBrush(piece.fill, toDevice, area);
            if (useRun(piece, brush)) {
                const std::optional<QPen> outline = outlineOf(index);
                painter.setPen(outline.value_or(QPen(Qt::NoPen)));
                painter.setBrush(brush);
                drawAsPolygon(*piece.path.run(), piece.path.fillRule());
                if (outline)
                    ++index;
            } else {
                painter.fillPath(piece.path.forOnePainting(), brush);
            }
        }
    }
}

QPainterPath Graphics::filledOutline() const
{
    QPainterPath outline;
    if (!m_drawing)
        return outline;
    for (const Piece& piece : m_drawing->pieces) {
        if (!piece.isLine())
            outline = outline.united(piece.path.toPath());
    }
    return outline;
}

std::size_t Graphics::fingerprint() const
{
    if (!m_drawing)
        return 0;
    if (m_drawing->fingerprint)
        return *m_drawing->fingerprint;

    Fingerprint print;
    for (const Piece& piece : m_drawing->pieces) {
        print << static_cast<int>(piece.path.fillRule()) << piece.isLine();
        for (int i = 0; i < piece.path.elementCount(); ++i)
            print << static_cast<int>(piece.path.elementAt(i).type) << QPointF(piece.path.elementAt(i));
        addBrush(print, piece.isLine() ? piece.pen.brush() : piece.fill);
        if (piece.isLine()) {
            print << piece.pen.widthF() << piece.pen.miterLimit() << piece.pen.isCosmetic()
                  << static_cast<int>(piece.pen.capStyle()) << static_cast<int>(piece.pen.joinStyle());
        }
    }
    return m_drawing->fingerprint.emplace(print.value());
}

} // namespace runtime
