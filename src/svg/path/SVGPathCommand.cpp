/*
 * Checks, prints, draws and maps one command by way of its entry in the SVGPathCommands table. The
 * constructor refuses letters without an entry, which is why the other methods use the looked-up
 * entry without testing it. Drawing and mapping both cut the numbers into equal groups and pass
 * them on one group at a time.
 */
#include "svg/path/SVGPathCommand.h"

#include "data/Numbers.h"
#include "svg/SVGError.h"
#include "svg/graphics/SVGGraphicUtils.h"
#include "svg/path/SVGPathCommands.h"

#include <utility>

namespace dravlo::svg {

SVGPathCommand::SVGPathCommand(QChar command, Params params) : m_command(command), m_params(std::move(params))
{
    const SVGPathCommands::Entry* entry = SVGPathCommands::getClassForCommand(command);
    if (!entry || !entry->checkParams(m_params.size()))
        throw SVGError(SVGError::INVALID_PATHCOMMAND);
}

QString SVGPathCommand::buildCommandString() const
{
    QString text = m_command;
    for (qsizetype index = 0; index < m_params.size(); ++index)
        text += (index > 0 ? " " : "") + data::toString(m_params[index]);
    return text;
}

void SVGPathCommand::draw(ExtendedGraphics& pen, SVGPathContext* context) const
{
    if (!context)
        throw SVGError(SVGError::MISSING_PATHCONTEXT);
    const SVGPathCommands::Entry& entry = *SVGPathCommands::getClassForCommand(m_command);
    // Has to precede the drawing: a change of type drops the old control point before a smooth
    // curve can reflect it.
    context->setCurrentType(entry.type);
    // With an arity of 0 the loop below would not advance.
    if (entry.arity == 0) {
        entry.draw(pen, *context, {nullptr, {}, true});
        return;
    }
    // The base is taken anew for each segment, because drawing moves curpos: "l1 0 1 0" from (0,
    // 0) ends at (2, 0).
    for (qsizetype at = 0; at + entry.arity <= m_params.size(); at += entry.arity)
        entry.draw(pen, *context, {&m_params[at], absolute() ? QPointF() : context->curpos, at == 0});
}

void SVGPathCommand::applyTransform(const QTransform& matrix)
{
    const SVGPathCommands::Entry& entry = *SVGPathCommands::getClassForCommand(m_command);
    // A relative command holds displacements, which a shift must not change.
    const QTransform applied = absolute() ? matrix : SVGGraphicUtils::linearPart(matrix);
    for (qsizetype at = 0; at + entry.transformStep <= m_params.size(); at += entry.transformStep)
        entry.transform(&m_params[at], applied);
}

} // namespace dravlo::svg
