/*
 * Turns `d` text into lists of path commands, draws and maps such lists, and builds them for
 * ellipses and rectangles. The parser pairs a letter with the numbers after it, and the
 * SVGPathCommand constructor judges whether they fit. Drawing hands one SVGPathContext from
 * command to command, so a command can be drawn correctly only after those before it.
 */
#include "svg/path/PathData.h"

#include "runtime/Geometry.h"
#include "svg/NumberScanner.h"
#include "svg/SVGError.h"
#include "svg/graphics/ExtendedGraphics.h"
#include "svg/graphics/SVGGraphicUtils.h"
#include "svg/path/SVGPathCommands.h"

#include <cmath>

namespace dravlo::svg {
namespace {

using Params = SVGPathCommand::Params;

constexpr int numbersPerArc = 7;

enum class ArcFlags { AsNumbers, AsSingleDigits };

// Takes a single character, so "011" gives the flags 0 and 1 and leaves the last 1 to be read as a
// number.
std::optional<double> takeFlag(NumberScanner& scanner)
{
    if (scanner.take(u'0'))
        return 0;
    return scanner.take(u'1') ? std::optional(1.0) : std::nullopt;
}

Params takeNumbers(NumberScanner& scanner, ArcFlags flags)
{
    Params numbers;
    scanner.skipBlanks();
    for (;;) {
        // The index within the current arc; 3 and 4 are its flags. With ten numbers read, 10 % 7 =
        // 3, so the next is a flag of the second arc.
        const qsizetype place = numbers.size() % numbersPerArc;
        const bool isFlag = flags == ArcFlags::AsSingleDigits && (place == 3 || place == 4);
        const std::optional<double> number = isFlag ? takeFlag(scanner) : scanner.takeNumber();
        if (!number)
            return numbers;
        if (!std::isfinite(*number))
            throw SVGError(SVGError::INVALID_PATHCOMMAND);
        numbers.append(*number);
        scanner.takeUnit();
        scanner.skipBlanksAndCommas();
    }
}

/// SVG lets an arc's flags run into what follows ("a1 1 0 011 1"), and some writers give them as "1.0".
Params takeArcNumbers(NumberScanner& scanner)
{
    // The attempt runs on a copy, so that a failure leaves the real scanner at the first number.
    // In "1 1 0 1.0 0.0 5 5" it takes the 1 of "1.0" as a flag, finds no flag at the point and
    // stops after four numbers; the whole run is then read again as plain numbers.
    NumberScanner attempt = scanner;
    Params numbers = takeNumbers(attempt, ArcFlags::AsSingleDigits);
    if (numbers.size() % numbersPerArc != 0)
        return takeNumbers(scanner, ArcFlags::AsNumbers);
    scanner = attempt;
    return numbers;
}

void generalizeLines(SVGPathCommandList& commands)
{
    // Drawing is what knows the current point at each command.
    runtime::Graphics scratch;
    ExtendedGraphics pen(scratch);
    SVGPathContext context;
    for (SVGPathCommand& command : commands) {
        const QChar letter = command.command().toLower();
        if (letter == u'h' || letter == u'v') {
            // Must be read before this command is drawn, as drawing moves curpos. From (3, 4),
            // "H10 20" becomes "L10 4 20 4", while "h10" becomes "l10 0".
            const QPointF kept = command.absolute() ? context.curpos : QPointF();
            Params points;
            for (const double number : command.params()) {
                points.append(letter == u'h' ? number : kept.x());
                points.append(letter == u'h' ? kept.y() : number);
            }
            command = SVGPathCommand(command.absolute() ? u'L' : u'l', points);
        }
        command.draw(pen, &context);
    }
}

const SVGPathCommands::Entry& entryOf(const SVGPathCommand& command)
{
    return *SVGPathCommands::getClassForCommand(command.command());
}

/// Whether the command that was just drawn left the pen at the start of its sub-path, without a detour.
bool stayedAtStart(const SVGPathCommand& command, const SVGPathContext& context)
{
    // More numbers than one segment needs count as length, since the context shows just the final
    // point: "M0 0 9 0 0 0" ends where it began but has drawn lines.
    return context.initial && command.params().size() <= entryOf(command).arity
           && runtime::samePoint(context.curpos, *context.initial)
           && runtime::samePoint(context.lastcontrol.value_or(context.curpos), context.curpos);
}

} // namespace

SVGPathCommandList parsePathData(QStringView text)
{
    SVGPathCommandList commands;
    for (NumberScanner scanner(text); !scanner.atEnd();) {
        const QChar letter = scanner.peek();
        scanner.advance();
        if (const auto* entry = SVGPathCommands::getClassForCommand(letter)) {
            commands.emplaceBack(letter, entry->type == TYPE_ARC ? takeArcNumbers(scanner)
                                                                 : takeNumbers(scanner, ArcFlags::AsNumbers));
        }
    }
    return commands;
}

void drawPathData(const SVGPathCommandList& commands, ExtendedGraphics& pen)
{
    const auto isMove = [](const SVGPathCommand& command) { return entryOf(command).type == TYPE_MOVE; };
    SVGPathContext context;
    bool hasLength = false;
    for (auto command = commands.begin(); command != commands.end(); ++command) {
        command->draw(pen, &context);
        // A move starts afresh, unless it carries further points, which are lines. "M5 5L5 5"
        // stays false and gets a dot at (5, 5); a lone "M5 5" gets none.
        hasLength = (hasLength && !isMove(*command)) || !stayedAtStart(*command, context);
        const bool endsSubPath = command + 1 == commands.end() || isMove(command[1]);
        if (endsSubPath && !hasLength && !isMove(*command))
            SVGGraphicUtils::drawDot(pen, context.curpos);
    }
}

void transformPathData(SVGPathCommandList& commands, const QTransform& matrix)
{
    if (!SVGGraphicUtils::keepsAxes(matrix))
        generalizeLines(commands);
    for (SVGPathCommand& command : commands)
        command.applyTransform(matrix);

    // A relative move at the very start is a position, not a displacement.
    if (!commands.isEmpty() && commands.first().command() == u'm' && commands.first().params().size() >= 2) {
        // applyTransform left the shift out of this relative command, so it is added here, to the
        // first pair alone: a shift by (5, 5) makes "m10 20 1 0" into "m15 25 1 0".
        commands.first().params()[0] += matrix.dx();
        commands.first().params()[1] += matrix.dy();
    }
}

SVGPathCommandList ellipsePathData(QPointF centre, double rx, double ry)
{
    using namespace SVGGraphicUtils;
    const QPointF start(centre.x() + rx, centre.y());
    EllipseCurves curves = getEllipseCurves(centre, rx, ry, 0, 0, TWOPI);
    // Makes the last curve end exactly on the start, whatever rounding the curve arithmetic
    // brought in.
    curves.back().end = start;

    SVGPathCommandList commands{SVGMoveCommand({start.x(), start.y()})};
    for (const auto& [control, end] : curves)
        commands.append(SVGQuadraticCommand({control.x(), control.y(), end.x(), end.y()}));
    commands.append(SVGPathCommand(u'z'));
    return commands;
}

SVGPathCommandList rectPathData(const QRectF& rect, double rx, double ry)
{
    const auto line = [](double dx, double dy) { return SVGPathCommand(u'l', {dx, dy}); };
    const auto corner = [](double cx, double cy, double dx, double dy) {
        return SVGPathCommand(u'q', {cx, cy, dx, dy});
    };
    const SVGMoveCommand start({rect.x(), rect.y() + ry});
    const SVGPathCommand close(u'z');
    // What the corners leave of the sides: 100 by 50 with radii 10 and 5 gives 80 and 40. Radii
    // above half a side would turn these negative.
    const double across = rect.width() - 2 * rx;
    const double down = rect.height() - 2 * ry;
    if (rx == 0 && ry == 0)
        return {start, line(across, 0), line(0, down), line(-across, 0), close};
    return {start,         corner(0, -ry, rx, -ry), line(across, 0),  corner(rx, 0, rx, ry),
            line(0, down), corner(0, ry, -rx, ry),  line(-across, 0), corner(-rx, 0, -rx, -ry),
            close};
}

} // namespace dravlo::svg
