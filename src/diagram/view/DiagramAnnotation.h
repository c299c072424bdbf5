#pragma once

#include "diagram/view/DiagramSprite.h"

namespace dravlo::svg {
class SVGTextElement;
}

namespace dravlo::diagram {

/// The caption of an object. It always shows a symbol of the system library, follows its object without being scaled
/// along with it, takes no links and belongs to no column.
///
/// Its picture is the one svg element inside that symbol, holding one text element: the element, not a copy of the
/// whole symbol, is what the caption's styles, actions and size apply to.
class DiagramAnnotation : public DiagramSprite {
public:
    using DiagramSprite::DiagramSprite;

    QString text() const;
    void setText(const QString& text);
    svg::SVGTextElement* textElement() const;

    QString spriteid() const override { return QStringLiteral("annotation"); }
    void setSpriteid(const QString&) override {}
    QString getTagName() const override { return QStringLiteral("annotation"); }
    /// Lays the text out once, at the caption's size.
    void fromXML(const data::XmlElement& xml) override;
    data::XmlElement toXML() const override;
    /// Exports the caption's svg element whole, in which its text keeps its room.
    void appendToSVGDocument(svg::SVGSVGElement* root) override;

    bool allowinputlinks() const override { return false; }
    bool allowoutputlinks() const override { return false; }
    bool stayInsideMaster() const override { return false; }
    bool scaleAsMaster() const override { return false; }
    /// False while its object is selected: the object brings it along.
    bool allowgrouping() const override;
    void updateColumnScope(bool = true) override {}

protected:
    /// Throws LIBRARY_NOTINSTANCIATED without a symbol library.
    void init() override;
    void createSprite(const QString& id, std::optional<QSizeF> size) override;
    void readContent(const data::XmlElement& xml) override;
    virtual QString systemSymbol() const { return QStringLiteral("annotation"); }

    void parentChanged() override;

private:
    void drawIfNeverDrawn();

    mutable runtime::Weak<svg::SVGTextElement> m_textElement;
};

} // namespace dravlo::diagram
