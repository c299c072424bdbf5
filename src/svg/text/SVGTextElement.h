#pragma once

#include "svg/SVGContainerElement.h"
#include "svg/SVGSizer.h"
#include "svg/text/TextStyle.h"

#include <QPointF>
#include <QSizeF>

namespace dravlo::svg {

/// The `text` element. It holds either ordinary spans or HTML text (`k:textfield`), which it lays out in the room left
/// in its svg element and shows as one span a line. Those spans are its own: keep no pointer to them.
///
/// Transforms that are baked or come from a resize move the text and never change its font size.
class SVGTextElement final : public SVGContainerElement {
public:
    explicit SVGTextElement(DisplayObject* parent = nullptr);

    QStringView getTagName() const override { return u"text"; }
    StylePropertySet stylepropertynames() const override;

    /// The HTML text; empty for an element with ordinary spans.
    const QString& text() const { return m_content; }
    /// Replaces whatever the element holds and draws its whole document.
    void setText(const QString& html);
    /// The same without drawing, for a caller that draws the document next: the text is then laid out once.
    void takeText(const QString& html);

    double x() const override { return px(m_x); }
    void setX(double pixels) override { setLength(m_x, pixels); }
    double y() const override { return px(m_y); }
    void setY(double pixels) override { setLength(m_y, pixels); }
    double dx() const { return px(m_dx); }
    void setDx(double pixels) { setLength(m_dx, pixels); }
    double dy() const { return px(m_dy); }
    void setDy(double pixels) { setLength(m_dy, pixels); }
    /// Kept and written back, but not drawn.
    double rotate() const { return m_rotate; }
    void setRotate(double degrees);

    QString fontFamily() const { return style().get<QString>(StyleProperty::FontFamily); }
    /// In pixels.
    double fontSize() const;
    QString fontStyle() const { return style().get<QString>(StyleProperty::FontStyle); }
    QString fontWeight() const { return style().get<QString>(StyleProperty::FontWeight); }
    QString textDecoration() const { return style().get<QString>(StyleProperty::TextDecoration); }
    /// In pixels; none when it is not set.
    std::optional<double> letterSpacing() const;
    bool wordWrap() const { return style().get<bool>(StyleProperty::Wordwrap); }
    /// 0xRRGGBB; none when the fill is "none".
    std::optional<runtime::Rgb> color() const;
    /// "left", "center" or "right".
    QString justify() const;
    /// Whether color() and fontSize() read as they did when the element was last drawn; false before it is drawn.
    /// A text restyled to the look that it shows already needs no new layout.
    bool looksAsDrawn() const;

    /// The room from (x, y) to the far corner of the svg element.
    QSizeF fieldsize() const;
    /// Where the next span starts; only while the element is being drawn.
    const std::optional<QPointF>& currentpos() const { return m_currentpos; }
    void setCurrentpos(QPointF position) { m_currentpos = position; }
    /// What the lines are painted with by a span that reads its style as this element does; only while the element is
    /// being drawn, once it has painted itself.
    const TextStyle::Look& lineLook();

    const SVGSizer& sizer() const { return m_sizer; }
    void draw() override;
    void applyTransform(const QTransform& matrix, Bake bake = Bake::No) override;
    void simplify() override;
    void sizing(double width, double height) override;
    void restartSizing() override { m_sizer = {}; }
    void buildFromSVG(const data::XmlElement& xml) override;
    data::XmlElement writeSVG() const override;

protected:
    std::shared_ptr<SVGElement> createEmpty(DisplayObject* parent) const override;
    void copyFrom(const SVGElement& source) override;
    void beforePaint() override;
    void paint() override;
    /// The whole field, which draws nothing but takes the pointer: a box, where a drawn shape would cost a path.
    runtime::Bounds contentBounds() const override;
    runtime::Bounds contentRect() const override { return contentBounds(); }

private:
    struct Lines;

    void breakLines();
    void showLines();
    void transformPosition(const QTransform& matrix);

    SVGLength m_x{SVGLength::TYPE_X};
    SVGLength m_y{SVGLength::TYPE_Y};
    SVGLength m_dx{SVGLength::TYPE_X};
    SVGLength m_dy{SVGLength::TYPE_Y};
    double m_rotate = 0;
    QString m_content;
    /// The last layout of the content, shared with copies.
    std::shared_ptr<const Lines> m_lines;
    std::optional<QPointF> m_currentpos;
    /// lineLook(), once a span has asked for it in this drawing.
    std::optional<TextStyle::Look> m_lineLook;
    /// TextStyle::anchorShare() of this element, as the lines of HTML text were last placed with it.
    double m_anchorShare = 0;
    /// fieldsize(), while the element is being drawn.
    QSizeF m_room;
    /// The field as last drawn; none before.
    runtime::Bounds m_field;
    /// color() and fontSize() as last drawn.
    struct Look {
        std::optional<runtime::Rgb> color;
        double fontSize = 0;

        bool operator==(const Look&) const = default;
    };
    Look m_drawnLook;
    SVGSizer m_sizer;
};

} // namespace dravlo::svg
