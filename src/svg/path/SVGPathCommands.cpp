/*
 * Holds what each path letter means: how its numbers are grouped, how a segment is drawn and how
 * its numbers are mapped. The draw functions read the current point from the context, send lines
 * and quadratic curves to the pen, and store the new point for the next segment. Cubic curves are
 * split into quadratic ones on the way. The transform functions rewrite numbers in place and need
 * no context.
 */
#include "svg/path/SVGPathCommands.h"

#include "svg/graphics/ExtendedGraphics.h"
#include "svg/graphics/SVGGraphicUtils.h"

namespace dravlo::svg {
namespace {

using namespace SVGGraphicUtils;

/// Relative steps that lead back to the start of the sub-path miss it by a rounding error, which would leave the
/// outline without its last joint.
QPointF snappedToStart(const SVGPathContext& context, QPointF end)
{
    // The distance is |dx| + |dy|. From 0, the steps 0.1, 0.2 and -0.3 end near 5.6e-17, which is
    // taken as the start itself.
    constexpr double roundingError = 1e-9;
    return context.initial && (end - *context.initial).manhattanLength() < roundingError ? *context.initial : end;
}

void lineTo(ExtendedGraphics& pen, SVGPathContext& context, QPointF end)
{
    end = snappedToStart(context, end);
    pen.lineTo(end);
    context.curpos = end;
}

void quadraticTo(ExtendedGraphics& pen, SVGPathContext& context, QPointF control, QPointF end)
{
    end = snappedToStart(context, end);
    pen.curveTo(control, end);
    context.lastcontrol = control;
    context.curpos = end;
}

void cubicTo(ExtendedGraphics& pen, SVGPathContext& context, QPointF control1, QPointF control2, QPointF end)
{
    end = snappedToStart(context, end);
    // The split needs the old current point as its start, so curpos is changed only after the
    // loop.
    for (const Curve& curve : cubicToQuadric(context.curpos, control1, control2, end))
        pen.curveTo(curve.control, curve.end);
    // The second control point is the one a following smooth curve mirrors.
    context.lastcontrol = control2;
    context.curpos = end;
}

QPointF smoothControl(const SVGPathContext& context)
{
    // Mirrors the last control point in the current point: (8, 3) about (10, 0) gives (12, -3).
    // The optional is passed on as it is, since it is empty after a command of another type.
    return getSymetricPoint(context.curpos, context.lastcontrol);
}

// Reads the first five of an arc's seven numbers; the end point follows at index 5. A flag counts
// as set for any number but 0.
ArcShape arcShape(const double* numbers)
{
    return {numbers[0], numbers[1], numbers[2], numbers[3] != 0, numbers[4] != 0};
}

void drawLine(ExtendedGraphics& pen, SVGPathContext& context, const SVGPathSegment& segment)
{
    lineTo(pen, context, segment.point(0));
}

void drawMove(ExtendedGraphics& pen, SVGPathContext& context, const SVGPathSegment& segment)
{
    // Further pairs of a move are lines, so "M0 0 5 5" draws from (0, 0) to (5, 5) and the
    // sub-path still begins at (0, 0).
    if (!segment.firstOfCommand) {
        drawLine(pen, context, segment);
        return;
    }
    context.initial = context.curpos = segment.point(0);
    pen.moveTo(context.curpos);
}

void drawHLine(ExtendedGraphics& pen, SVGPathContext& context, const SVGPathSegment& segment)
{
    // The height comes from curpos and not from the base, which is the origin for an absolute
    // command.
    lineTo(pen, context, {segment.base.x() + segment.numbers[0], context.curpos.y()});
}

void drawVLine(ExtendedGraphics& pen, SVGPathContext& context, const SVGPathSegment& segment)
{
    lineTo(pen, context, {context.curpos.x(), segment.base.y() + segment.numbers[0]});
}

void drawBezier(ExtendedGraphics& pen, SVGPathContext& context, const SVGPathSegment& segment)
{
    cubicTo(pen, context, segment.point(0), segment.point(2), segment.point(4));
}

void drawSmoothBezier(ExtendedGraphics& pen, SVGPathContext& context, const SVGPathSegment& segment)
{
    cubicTo(pen, context, smoothControl(context), segment.point(0), segment.point(2));
}

void drawQuadratic(ExtendedGraphics& pen, SVGPathContext& context, const SVGPathSegment& segment)
{
    quadraticTo(pen, context, segment.point(0), segment.point(2));
}

void drawSmoothQuadratic(ExtendedGraphics& pen, SVGPathContext& context, const SVGPathSegment& segment)
{
    // The mirrored point is stored as the last control in its turn, so a run of these segments
    // keeps alternating from one to the next.
    quadraticTo(pen, context, smoothControl(context), segment.point(0));
}

void drawArc(ExtendedGraphics& pen, SVGPathContext& context, const SVGPathSegment& segment)
{
    const QPointF end = snappedToStart(context, segment.point(5));
    arcTo(pen, context.curpos, end, arcShape(segment.numbers));
    context.curpos = end;
}

void drawClose(ExtendedGraphics& pen, SVGPathContext& context, const SVGPathSegment&)
{
    if (!context.initial)
        return;
    // This also sets curpos, and initial stays set, so a command that follows without a move
    // starts from the same point.
    lineTo(pen, context, *context.initial);
    // What follows is a sub-path of its own, so that this one is joined to its own start.
    pen.moveTo(*context.initial);
}

void transformPoint(double* numbers, const QTransform& matrix)
{
    // QTransform::map takes the coordinates by value, so writing the results over them does no
    // harm.
    matrix.map(numbers[0], numbers[1], &numbers[0], &numbers[1]);
}

void transformX(double* numbers, const QTransform& matrix)
{
    // Leaves out the part of x that comes from y, which a lone number cannot supply. Matrices that
    // turn or skew therefore need the lines generalized beforehand. Scaling by 2 and shifting by 5
    // takes 10 to 25.
    numbers[0] = numbers[0] * matrix.m11() + matrix.dx();
}

void transformY(double* numbers, const QTransform& matrix)
{
    numbers[0] = numbers[0] * matrix.m22() + matrix.dy();
}

void transformArc(double* numbers, const QTransform& matrix)
{
    // The shape is worked out from the old numbers before any is overwritten. The sweep is written
    // back because mirroring reverses it; the flag at index 3 stays.
    const ArcShape arc = mapArc(arcShape(numbers), matrix);
    numbers[0] = arc.rx;
    numbers[1] = arc.ry;
    numbers[2] = arc.rotationDegrees;
    numbers[4] = arc.sweep;
    transformPoint(numbers + 5, matrix);
}

// Letters are lower case, as the lookup expects. A transform step must divide the arity and must
// not be 0, or applyTransform would loop without end; hence the 2 for z.
constexpr struct {
    char16_t letter;
    SVGPathCommands::Entry entry;
} table[] = {
    {u'm', {TYPE_MOVE, 2, drawMove, 2, transformPoint}},
    {u'l', {TYPE_LINE, 2, drawLine, 2, transformPoint}},
    {u'h', {TYPE_LINE, 1, drawHLine, 1, transformX}},
    {u'v', {TYPE_LINE, 1, drawVLine, 1, transformY}},
    {u'c', {TYPE_BEZIER, 6, drawBezier, 2, transformPoint}},
    {u's', {TYPE_BEZIER, 4, drawSmoothBezier, 2, transformPoint}},
    {u'q', {TYPE_QUADRATIC, 4, drawQuadratic, 2, transformPoint}},
    {u't', {TYPE_QUADRATIC, 2, drawSmoothQuadratic, 2, transformPoint}},
    {u'a', {TYPE_ARC, 7, drawArc, 7, transformArc}},
    {u'z', {TYPE_CLOSE, 0, drawClose, 2, transformPoint}},
};

} // namespace

const SVGPathCommands::Entry* SVGPathCommands::getClassForCommand(QChar letter)
{
    // The two cases differ in one bit, 32, so setting it turns M (77) into m (109) and leaves m
    // alone.
    const int lowerCase = letter.unicode() | (u'a' - u'A');
    for (const auto& row : table) {
        if (row.letter == lowerCase)
            return &row.entry;
    }
    return nullptr;
}

} // namespace dravlo::svg
