#pragma once

#include "svg/path/SVGPathCommand.h"

namespace dravlo::svg {

/// The numbers of one segment of a command.
struct SVGPathSegment {
    const double* numbers;
    /// What the coordinates count from: the current point for a relative command, else the origin.
    QPointF base;
    bool firstOfCommand;

    QPointF point(int at) const { return base + QPointF(numbers[at], numbers[at + 1]); }
};

/// The table of the ten path commands.
struct SVGPathCommands {
    struct Entry {
        SVGPathCommandType type;
        /// How many numbers make one segment.
        int arity;
        void (*draw)(ExtendedGraphics& pen, SVGPathContext& context, const SVGPathSegment& segment);
        /// How many numbers `transform` rewrites in one call.
        int transformStep;
        void (*transform)(double* numbers, const QTransform& matrix);

        bool checkParams(qsizetype count) const { return arity == 0 || (count > 0 && count % arity == 0); }
    };

    /// For a letter in either case; null for any other character.
    static const Entry* getClassForCommand(QChar letter);
};

/// Makes a command by name: `SVGMoveCommand({x, y})`, or `SVGLineCommand({dx, dy}, Coordinates::Relative)`.
enum class Coordinates { Absolute, Relative };

template <char16_t letter>
class SVGNamedCommand final : public SVGPathCommand {
public:
    explicit SVGNamedCommand(Params params = {}, Coordinates coordinates = Coordinates::Absolute)
        : SVGPathCommand(coordinates == Coordinates::Absolute ? QChar(letter) : QChar(letter).toLower(),
                         std::move(params))
    {
    }
};

using SVGMoveCommand = SVGNamedCommand<u'M'>;
using SVGLineCommand = SVGNamedCommand<u'L'>;
using SVGHLineCommand = SVGNamedCommand<u'H'>;
using SVGVLineCommand = SVGNamedCommand<u'V'>;
using SVGBezierCommand = SVGNamedCommand<u'C'>;
using SVGSmoothBezierCommand = SVGNamedCommand<u'S'>;
using SVGQuadraticCommand = SVGNamedCommand<u'Q'>;
using SVGSmoothQuadraticCommand = SVGNamedCommand<u'T'>;
using SVGArcCommand = SVGNamedCommand<u'A'>;
using SVGClosePathCommand = SVGNamedCommand<u'Z'>;

} // namespace dravlo::svg
