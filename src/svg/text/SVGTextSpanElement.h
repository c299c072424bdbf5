#pragma once

#include "runtime/text/TextLayout.h"
#include "svg/shape/SVGGraphicElement.h"
#include "svg/text/TextStyle.h"

namespace dravlo::svg {

class SVGTextElement;

/// The `tspan` element: one line of plain text, which follows the span before it unless it has a position of its own.
///
/// Where it starts is known only while its text element is drawn, so drawing such a span alone, which its setters
/// do, throws INTERNAL.
class SVGTextSpanElement final : public SVGGraphicElement {
public:
    /// The margin between a field's edge and its letters.
    static constexpr double GUTTER = 2;

    /// A text shaped on one line in a font, in black.
    struct Run {
        QString text;
        runtime::TextFormat format;
        runtime::TextLayout layout;
    };

    using SVGGraphicElement::SVGGraphicElement;

    /// The glyphs of `text` alone in `format`, where a span shows them already; none otherwise.
    static std::shared_ptr<const Run> shapedAlready(QStringView text, const runtime::TextFormat& format);

    QStringView getTagName() const override { return u"tspan"; }
    StylePropertySet stylepropertynames() const override;

    const QString& content() const { return m_content; }
    /// The span's own position, if it has one.
    std::optional<double> px() const { return m_x ? std::optional(px(*m_x)) : std::nullopt; }
    std::optional<double> py() const { return m_y ? std::optional(px(*m_y)) : std::nullopt; }
    void setPx(double pixels) { setLength(m_x.emplace(SVGLength::TYPE_X), pixels); }
    void setPy(double pixels) { setLength(m_y.emplace(SVGLength::TYPE_Y), pixels); }
    double dx() const { return px(m_dx); }
    void setDx(double pixels) { setLength(m_dx, pixels); }
    double dy() const { return px(m_dy); }
    void setDy(double pixels) { setLength(m_dy, pixels); }
    /// Kept and written back, but not drawn.
    double rotate() const { return m_rotate; }
    void setRotate(double degrees);

    /// The box of the letters with the gutter around them, as last drawn.
    const runtime::Bounds& textfield() const { return m_field; }

    void buildFromSVG(const data::XmlElement& xml) override;
    /// For text that stands directly in a container.
    void buildFromText(const QString& text) { m_content = text; }
    /// For a line of laid-out HTML text. The line may come shaped already; the span uses that only in the font it
    /// is drawn in.
    void buildFromLine(const QString& text, double anchorX, QPointF offset, std::shared_ptr<const Run> shaped = {});
    data::XmlElement writeSVG() const override;
    void applyTransform(const QTransform& matrix, Bake bake = Bake::No) override;
    /// The text element moves its spans.
    void sizing(double /*width*/, double /*height*/) override {}

protected:
    std::shared_ptr<SVGElement> createEmpty(DisplayObject* parent) const override;
    void copyFrom(const SVGElement& source) override;
    void paint() override;

    runtime::Bounds contentBounds() const override { return m_field; }
    void paintContent(QPainter& painter) const override;
    bool paintsWithOwnPen() const override { return true; }
    bool hitTestContent(QPointF /*point*/) const override { return m_fillOpacity.has_value(); }
    std::size_t contentFingerprint() const override;

private:
    using SVGElement::px;
    void shapeRun(const TextStyle::Look& look);
    /// `text` is the parent, if it is a text element.
    QPointF startPosition(const SVGTextElement* text) const;

    std::optional<SVGLength> m_x;
    std::optional<SVGLength> m_y;
    SVGLength m_dx{SVGLength::TYPE_X};
    SVGLength m_dy{SVGLength::TYPE_Y};
    double m_rotate = 0;
    QString m_content;

    /// The glyphs, shared with copies. They do not depend on the colour, which is painted.
    std::shared_ptr<const Run> m_run;
    runtime::Rgb m_color = 0;
    runtime::Bounds m_field;
    /// None while the fill is "none".
    std::optional<double> m_fillOpacity;
};

} // namespace dravlo::svg
