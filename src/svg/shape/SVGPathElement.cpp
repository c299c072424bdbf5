/*
 * Keeps a path as a list of commands that is read from the `d` attribute, traced, transformed in
 * place and joined into text again. Reading, drawing and writing each go through
 * requireCommands(), while the editing methods may leave the list empty in between.
 */
#include "svg/shape/SVGPathElement.h"

#include "svg/path/PathData.h"

namespace dravlo::svg {

std::shared_ptr<SVGElement> SVGPathElement::createEmpty(DisplayObject* parent) const
{
    return runtime::make<SVGPathElement>(parent);
}

void SVGPathElement::copyFrom(const SVGElement& source)
{
    SVGShapeElement::copyFrom(source);
    // The cast holds only if the source is a path too. A caller with another shape must name the
    // base version, as replaceByPath() does.
    m_commands = static_cast<const SVGPathElement&>(source).m_commands;
}

SVGPathCommandList SVGPathElement::parseCommands(const QString& text)
{
    return parsePathData(text);
}

void SVGPathElement::requireCommands() const
{
    if (m_commands.isEmpty())
        throw SVGError(SVGError::EMPTY_PATHCOMMANDSARRAY);
}

QString SVGPathElement::buildCommandsString() const
{
    requireCommands();
    QStringList texts;
    for (const SVGPathCommand& command : m_commands)
        texts.append(command.buildCommandString());
    return texts.join(u' ');
}

void SVGPathElement::setCommands(SVGPathCommandList commands)
{
    m_commands = std::move(commands);
    draw();
}

void SVGPathElement::addCommandAt(const SVGPathCommand& command, int index)
{
    // With three commands, index 1 inserts before the second, while 3 and -1 both append.
    m_commands.insert(hasCommandAt(index) ? index : m_commands.size(), command);
}

std::optional<SVGPathCommand> SVGPathElement::removeCommandAt(int index)
{
    return hasCommandAt(index) ? std::optional(m_commands.takeAt(index)) : std::nullopt;
}

void SVGPathElement::buildFromSVG(const data::XmlElement& xml)
{
    SVGShapeElement::buildFromSVG(xml);
    m_commands = parseCommands(xml.attribute(QStringLiteral("d")));
    // An absent or blank outline is refused here, not at the first drawing.
    requireCommands();
}

void SVGPathElement::traceOutline(ExtendedGraphics& pen) const
{
    requireCommands();
    drawPathData(m_commands, pen);
}

void SVGPathElement::transformGeometry(const QTransform& matrix)
{
    transformPathData(m_commands, matrix);
}

void SVGPathElement::writeGeometry(data::XmlElement& xml) const
{
    xml.setAttribute("d", buildCommandsString());
}

} // namespace dravlo::svg
