#pragma once

#include "svg/path/SVGPathContext.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QTransform>
#include <QVarLengthArray>

namespace dravlo::svg {

class ExtendedGraphics;

/// One command of path data: a letter and the numbers of one or more segments. It is a plain value; what each letter
/// means is in SVGPathCommands.
class SVGPathCommand {
public:
    using Params = QVarLengthArray<double, 6>;

    /// Throws INVALID_PATHCOMMAND for an unknown letter and for a count of numbers that does not suit the letter.
    explicit SVGPathCommand(QChar command, Params params = {});

    QChar command() const { return m_command; }
    bool absolute() const { return m_command.unicode() < u'a'; }
    Params& params() { return m_params; }
    const Params& params() const { return m_params; }

    /// The letter and its numbers: "M10 20".
    QString buildCommandString() const;
    /// Throws MISSING_PATHCONTEXT without a context.
    void draw(ExtendedGraphics& pen, SVGPathContext* context) const;
    /// Rewrites the numbers. Horizontal and vertical lines stay what they are, whatever the matrix.
    void applyTransform(const QTransform& matrix);

private:
    QChar m_command;
    Params m_params;
};

/// Copies share their commands until one of them changes.
using SVGPathCommandList = QList<SVGPathCommand>;

} // namespace dravlo::svg
