#pragma once

#include "svg/path/SVGPathCommands.h"
#include "svg/shape/SVGShapeElement.h"

namespace dravlo::svg {

/// The `path` element. Drawing or writing one without commands throws EMPTY_PATHCOMMANDSARRAY, so give a new path its
/// commands before its styles.
class SVGPathElement final : public SVGShapeElement {
public:
    using SVGShapeElement::SVGShapeElement;

    QStringView getTagName() const override { return u"path"; }

    /// Throws INVALID_PATHCOMMAND; empty if the text has no command.
    static SVGPathCommandList parseCommands(const QString& text);
    /// The text of the `d` attribute.
    QString buildCommandsString() const;

    /// The live list: change it, then draw().
    SVGPathCommandList& commands() { return m_commands; }
    const SVGPathCommandList& commands() const { return m_commands; }
    /// Draws.
    void setCommands(SVGPathCommandList commands);

    /// Inserts before `index`; one outside the list appends. Does not draw.
    void addCommandAt(const SVGPathCommand& command, int index = -1);
    /// Null outside the list.
    SVGPathCommand* getCommandAt(int index) { return hasCommandAt(index) ? &m_commands[index] : nullptr; }
    /// Does not draw.
    std::optional<SVGPathCommand> removeCommandAt(int index);

    void buildFromSVG(const data::XmlElement& xml) override;

protected:
    std::shared_ptr<SVGElement> createEmpty(DisplayObject* parent) const override;
    void copyFrom(const SVGElement& source) override;
    void traceOutline(ExtendedGraphics& pen) const override;
    void transformGeometry(const QTransform& matrix) override;
    void writeGeometry(data::XmlElement& xml) const override;

private:
    bool hasCommandAt(int index) const { return index >= 0 && index < m_commands.size(); }
    void requireCommands() const;

    SVGPathCommandList m_commands;
};

} // namespace dravlo::svg
