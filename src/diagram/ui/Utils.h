#pragma once

#include "runtime/Geometry.h"
#include "runtime/text/TextFormat.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <type_traits>
#include <vector>

namespace runtime {
class DisplayObject;
}
namespace dravlo::svg {
class SVGSharedDrawing;
}

namespace dravlo::diagram {

/// The points of a link or of a line being drawn, from its source to its target.
using Path = std::vector<QPointF>;

/// One quadratic piece of a curved link.
struct CurvePiece {
    QPointF start;
    QPointF control;
    QPointF end;
};

/// The plane geometry of the diagram.
///
/// Here two rectangles intersect when their overlap has an area, and a rectangle holds its left and top edges but not
/// its right and bottom ones; Qt's own tests differ on both.
namespace Utils {

inline constexpr double TWOPI = 2 * std::numbers::pi;
inline constexpr double PIO2 = std::numbers::pi / 2;

using runtime::isFinite;
using runtime::samePoint;

inline QPointF midpoint(QPointF a, QPointF b)
{
    return (a + b) / 2;
}
bool intersects(const QRectF& a, const QRectF& b);
bool contains(const QRectF& rect, QPointF point);
/// Whether `inner` lies wholly in `rect`, edges included. It may have no width or height.
bool contains(const QRectF& rect, const QRectF& inner);
/// An empty rectangle for no points.
QRectF boundingBox(const Path& points);
/// The point clamped into the rectangle.
QPointF clipPoint(const QRectF& rect, QPointF point);

/// Takes a point or rectangle from one object's coordinates into another's. Null stands for the stage.
QPointF convert(const runtime::DisplayObject* from, const runtime::DisplayObject* to, QPointF point);
QRectF convert(const runtime::DisplayObject* from, const runtime::DisplayObject* to, const QRectF& rect);
/// Both convert the top-left and bottom-right corners, so a mirroring transform gives a negative size.
QRectF localToGlobalRectangle(const runtime::DisplayObject* object, const QRectF& rect);
QRectF globalToLocalRectangle(const runtime::DisplayObject* object, const QRectF& rect);

/// Tells whether a point lies on a shape.
///
/// Many symbols of one kind and size show one shared drawing and hit where it hits. A test of such a shape knows that
/// drawing and the way into its coordinates, so that a search of its outline that was made for one of them serves the
/// others too (see `clipSegment`).
class ShapeTest final {
public:
    using Test = std::function<bool(QPointF)>;
    /// What a shape that shows a shared drawing hits with.
    struct Drawing {
        /// Never given to two drawings that hit apart; 0 for a shape of its own.
        std::uint64_t serial = 0;
        /// In the drawing's coordinates.
        runtime::Bounds clip;
    };

    ShapeTest() = default;
    template <typename F>
    requires(std::is_invocable_r_v<bool, F&, QPointF> && !std::is_same_v<std::remove_cvref_t<F>, ShapeTest>)
        ShapeTest(F&& test)
        : m_test(std::forward<F>(test))
    {
    }
    /// `test` takes points in the drawing's coordinates, to which `toDrawing` leads from the caller's. The drawing with
    /// its clip must stand for that test alone for as long as the process lives.
    ShapeTest(const Drawing& drawing, const QTransform& toDrawing, Test test)
        : m_test(std::move(test)), m_drawing(drawing), m_toDrawing(toDrawing)
    {
    }
    /// Hits where the shared drawing does within the clip. Both ends of every link are tested so, and a test of its
    /// own would be one more block on the heap for each.
    ShapeTest(std::shared_ptr<const svg::SVGSharedDrawing> shared, const runtime::Bounds& clip,
              const QTransform& toDrawing);

    bool operator()(QPointF point) const { return inDrawing(m_drawing.serial ? m_toDrawing.map(point) : point); }
    explicit operator bool() const { return m_shared || m_test; }

    const Drawing& drawing() const { return m_drawing; }
    const QTransform& toDrawing() const { return m_toDrawing; }
    /// For a point in the drawing's coordinates.
    bool inDrawing(QPointF point) const { return m_shared ? hitsShared(point) : m_test(point); }

private:
    bool hitsShared(QPointF point) const;

    Test m_test;
    std::shared_ptr<const svg::SVGSharedDrawing> m_shared;
    Drawing m_drawing;
    QTransform m_toDrawing;
};
/// The exact test of what `shape` draws, shown or not, for points in the coordinates of `space` (null: the stage).
ShapeTest shapeTest(const runtime::DisplayObject* shape, const runtime::DisplayObject* space = nullptr);
/// Where the segment from a point outside a shape to one inside it crosses the outline, to within `precision` (a pixel
/// unless said otherwise) on both axes. The answer is not finite when an end is not. For a shape that shows a shared
/// drawing, a search that ran before over the same segment of that drawing gives its answer again.
QPointF clipSegment(const ShapeTest& onShape, QPointF outside, QPointF inside, double precision = 1);
/// As above in stage coordinates; `inside` when there is no shape.
QPointF clipSegment(const runtime::DisplayObject* shape, QPointF outside, QPointF inside);

/// The direction from `a` to `b` in radians, y growing downwards; exact on the axes and 0 when they coincide.
double getSegmentRotation(QPointF a, QPointF b);
/// An arrow head at `b`: the middle of its base, one corner, the tip, the other corner.
std::array<QPointF, 4> getArrowCoordinates(QPointF a, QPointF b, double length, double width);

/// The first segment that has a length, or -1.
int firstSignificantSegmentIndex(const Path& points);
/// Whether the segment from `index` to the next point runs more horizontally than vertically. One without length takes
/// its turn in the alternation of an orthogonal path.
bool isHorizontal(int index, const Path& points);

/// The distance to the endless line through `a` and `b`, or to `a` when they coincide.
double pointToLineDistance(QPointF point, QPointF a, QPointF b);
bool pointIsNearSegment(QPointF point, QPointF a, QPointF b, double margin);
bool segmentIntersectsWithRectangle(QPointF a, QPointF b, const QRectF& rect);
/// The overlap of `rect` with a strip one pixel thick along an axis-parallel segment; empty when there is none.
QRectF getIntersectionRectBetweenPointsAndRect(QPointF a, QPointF b, const QRectF& rect);

/// The curve that three or more points steer: each inner point is a control point, and the pieces meet halfway between
/// them.
std::vector<CurvePiece> curvePieces(const Path& points);
/// Whether that curve crosses a side of the rectangle.
bool intersectCurvedLineToRectangle(const Path& points, const QRectF& rect);

/// The same line with `count` points, so that two paths can be blended point by point. A path that already has as many
/// comes back unchanged; the answer is empty when `count` or the path's size is below 2.
Path overSamplePath(const Path& points, int count);

/// Whether the application brings its own font of that name.
bool isEmbeddedFont(const QString& fontName);
/// A format with that font; none unless it is embedded.
std::optional<runtime::TextFormat> getTextFormat(const QString& fontName);

} // namespace Utils

} // namespace dravlo::diagram
