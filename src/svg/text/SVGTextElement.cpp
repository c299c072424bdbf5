#include "svg/text/SVGTextElement.h"

#include "runtime/Cast.h"
#include "runtime/text/TextLayout.h"
#include "svg/SVGNamespaces.h"
#include "svg/SVGSVGElement.h"
#include "svg/SVGUtils.h"
#include "svg/graphics/SVGGraphicUtils.h"
#include "svg/text/SVGTextSpanElement.h"
#include "svg/text/TextStyle.h"

#include <QScopeGuard>
#include <QVarLengthArray>

namespace dravlo::svg {

struct SVGTextElement::Lines {
    struct Input {
        QString html;
        runtime::TextFormat format;
        std::optional<double> wrapWidth;

        bool operator==(const Input&) const = default;
    };
    struct Line {
        QString text;
        /// From the anchor, and from the line before.
        QPointF offset;
        /// The glyphs of the line alone, where a span shows them already.
        std::shared_ptr<const SVGTextSpanElement::Run> known;
        /// The glyphs that the layout gave the last line, held here rather than in an allocation of their own.
        std::optional<SVGTextSpanElement::Run> own;
    };

    static constexpr double GUTTER = SVGTextSpanElement::GUTTER;

    explicit Lines(Input from);
    void layOutAsPlain();
    void layOutAsHtml();

    Input input;
    /// Most captions have a line or two.
    QVarLengthArray<Line, 2> lines;
    /// With the gutters.
    double fieldWidth;
};

namespace {

/// Whether a character may turn a line or the way it is aligned.
bool turnsDirection(QChar character)
{
    // Printable ASCII runs from left to right or takes the direction of its neighbours.
    if (character.unicode() >= u' ' && character.unicode() <= u'~')
        return false;
    switch (character.direction()) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirWS:
    case QChar::DirON:
    case QChar::DirNSM:
        return character.isSurrogate();
    default:
        return true;
    }
}

/// HTML text that holds no markup, no entity, no blank at either end and no run of blanks reads as it stands, and
/// text that runs from left to right is laid out alike either way.
bool readsAsItStands(const QString& html)
{
    if (html.isEmpty() || html.front() == u' ' || html.back() == u' ')
        return false;
    QChar previous;
    for (const QChar character : html) {
        const bool folds = character == u' ' && previous == u' ';
        const bool isBlank = character.isSpace() && character != u' ';
        if (folds || isBlank || character == u'<' || character == u'&' || turnsDirection(character))
            return false;
        previous = character;
    }
    return true;
}

} // namespace

SVGTextElement::Lines::Lines(Input from) : input(std::move(from))
{
    if (readsAsItStands(input.html))
        layOutAsPlain();
    else
        layOutAsHtml();
}

/// Most captions are a short name or two: laid out once as plain text, in the span's font, they need no HTML layout,
/// and their last line comes shaped already. A line that was wrapped measures its last letter otherwise than the same
/// text alone, so the layout keeps no glyphs for it: its span shapes it as before, unless another span shows the same
/// text alone already, as the first word of many captions does.
void SVGTextElement::Lines::layOutAsPlain()
{
    const bool wraps = input.wrapWidth.has_value();
    runtime::TextLayout layout = runtime::TextLayout::plain(input.html, input.format,
                                                            {.width = input.wrapWidth,
                                                             .wordWrap = wraps,
                                                             .breaksWords = false,
                                                             .singleLine = !wraps,
                                                             .lastGlyphsOnly = true});
    const std::size_t count = layout.lines().size();
    fieldWidth = input.wrapWidth.value_or(layout.width()) + 2 * GUTTER;
    lines.reserve(qsizetype(count));
    for (std::size_t index = 0; index < count; ++index) {
        const runtime::TextLine& metrics = layout.lines()[index];
        const QPointF offset(metrics.left, index == 0 ? metrics.ascent + GUTTER : layout.lines()[index - 1].height);
        if (index + 1 < count) {
            QStringView text = QStringView(layout.text()).mid(metrics.start, metrics.length);
            // The blank at which a line was wrapped would push it off its centre.
            if (text.endsWith(u' '))
                text.chop(1);
            std::shared_ptr<const SVGTextSpanElement::Run> known =
                SVGTextSpanElement::shapedAlready(text, input.format);
            lines.push_back({known ? known->text : text.toString(), offset, std::move(known), std::nullopt});
            continue;
        }
        // The last line alone holds its own text.
        runtime::TextLayout alone = count == 1 ? std::move(layout) : std::move(layout).line(index);
        const QString text = alone.text();
        lines.push_back({text, offset, nullptr, SVGTextSpanElement::Run{text, input.format, std::move(alone)}});
    }
}

void SVGTextElement::Lines::layOutAsHtml()
{
    // A word wider than the room runs past it, where the svg element's edge cuts it: broken, it would read as two.
    const auto layout = runtime::TextLayout::html(
        input.html, input.format,
        {.width = input.wrapWidth, .wordWrap = input.wrapWidth.has_value(), .breaksWords = false});
    fieldWidth = input.wrapWidth.value_or(layout.width()) + 2 * GUTTER;

    const std::vector<runtime::TextLine>& metrics = layout.lines();
    for (std::size_t index = 0; index < metrics.size(); ++index) {
        QString text = layout.lineText(index);
        const bool isLast = index + 1 == metrics.size();
        if (isLast && text.isEmpty())
            break;
        // The blanks at which a line was wrapped would push it off its centre.
        while (!isLast && text.endsWith(u' '))
            text.chop(1);
        const double down = index == 0 ? metrics[index].ascent + GUTTER : metrics[index - 1].height;
        lines.push_back({std::move(text), {metrics[index].left, down}, nullptr, std::nullopt});
    }
}

SVGTextElement::SVGTextElement(DisplayObject* parent) : SVGContainerElement(parent)
{
    setDoubleClickEnabled(true);
}

std::shared_ptr<SVGElement> SVGTextElement::createEmpty(DisplayObject* parent) const
{
    return runtime::make<SVGTextElement>(parent);
}

void SVGTextElement::copyFrom(const SVGElement& source)
{
    SVGContainerElement::copyFrom(source);
    const auto& text = static_cast<const SVGTextElement&>(source);
    m_x = text.m_x;
    m_y = text.m_y;
    m_dx = text.m_dx;
    m_dy = text.m_dy;
    m_rotate = text.m_rotate;
    m_content = text.m_content;
    m_lines = text.m_lines;
    m_sizer = text.m_sizer;
}

StylePropertySet SVGTextElement::stylepropertynames() const
{
    return TextStyle::properties();
}

void SVGTextElement::setText(const QString& html)
{
    takeText(html);
    SVGContainerElement* root = svgroot();
    (root ? root : this)->draw();
}

void SVGTextElement::takeText(const QString& html)
{
    if (m_content.isEmpty() || html.isEmpty())
        removeAllChildren();
    m_content = html;
}

void SVGTextElement::setRotate(double degrees)
{
    m_rotate = degrees;
    draw();
}

double SVGTextElement::fontSize() const
{
    // Once drawn, this element's own context already holds the size that an em would multiply again.
    const SVGViewContext outer = parentElement() ? parentElement()->viewcontext() : SVGViewContext();
    const auto& size = style().get<SVGLength>(StyleProperty::FontSize);
    const bool isRelative = size.unit() == SVGLength::EM || size.unit() == SVGLength::PERCENT;
    return isRelative && !style().isSet(StyleProperty::FontSize) ? outer.fontsize() : size.toPx(outer);
}

std::optional<double> SVGTextElement::letterSpacing() const
{
    return TextStyle::letterSpacing(*this);
}

std::optional<runtime::Rgb> SVGTextElement::color() const
{
    return TextStyle::color(*this);
}

QString SVGTextElement::justify() const
{
    static constexpr const char* byAnchor[] = {"left", "center", "right"};
    return byAnchor[style().get<SVGTextAnchor>(StyleProperty::TextAnchor).type()];
}

QSizeF SVGTextElement::fieldsize() const
{
    const SVGSVGElement* container = svgcontainer();
    return container ? container->getRect(this).size() - QSizeF(x(), y()) : QSizeF(0, 0);
}

void SVGTextElement::draw()
{
    const auto forgetPosition = qScopeGuard([this] {
        m_currentpos.reset();
        m_lineLook.reset();
    });
    // The drawing has matched this element and those above it against the sheets: the look is read in its scope.
    const SVGStyleProperties::MatchScope matchOnce;
    SVGContainerElement::draw();
    // The lines that painted in the look of this element have read its colour already.
    m_drawnLook = {m_lineLook ? m_lineLook->color : color(), fontSize()};
}

bool SVGTextElement::looksAsDrawn() const
{
    if (!drawn())
        return false;
    const SVGStyleProperties::MatchScope matchOnce;
    return Look{color(), fontSize()} == m_drawnLook;
}

const TextStyle::Look& SVGTextElement::lineLook()
{
    // The spans take this element's context as it is once painted, and with it the font size in whole pixels. The
    // HTML text was laid out in this drawing, in the same font, and its lines placed by the same anchor.
    if (!m_lineLook) {
        const double size = viewcontext().fontsize();
        m_lineLook = !m_content.isEmpty() && m_lines
                         ? TextStyle::look(*this, TextStyle::resized(m_lines->input.format, *this, size), m_anchorShare)
                         : TextStyle::look(*this, size);
    }
    return *m_lineLook;
}

void SVGTextElement::beforePaint()
{
    SVGContainerElement::beforePaint();
    m_lineLook.reset();
    // The spans do not move the svg element, so the room stays what it is now until paint().
    m_room = fieldsize();
    if (!m_content.isEmpty()) {
        breakLines();
        showLines();
    }
    m_currentpos = QPointF(x() + dx(), y() + dy());
}

void SVGTextElement::paint()
{
    // Unseen, but it lets the pointer reach the element over the whole field.
    graphics().clear();
    if (const QRectF field = QRectF(QPointF(), m_room).normalized(); field != m_field) {
        m_field = field;
        invalidateContent();
    }
}

runtime::Bounds SVGTextElement::contentBounds() const
{
    runtime::Bounds bounds = SVGContainerElement::contentBounds();
    runtime::unite(bounds, m_field);
    return bounds;
}

void SVGTextElement::breakLines()
{
    Lines::Input input{m_content, TextStyle::format(*this, fontSize())};
    // An svg element that has no size yet is about to take the text's, so there is nothing to wrap at.
    if (const double room = m_room.width() - 2 * SVGTextSpanElement::GUTTER; wordWrap() && room > 0)
        input.wrapWidth = room;
    if (!m_lines || m_lines->input != input)
        m_lines = std::make_shared<Lines>(std::move(input));
}

/// Spans are used again: they keep their glyphs, and the two clicks of a double click find the same target.
void SVGTextElement::showLines()
{
    const int count = static_cast<int>(m_lines->lines.size());
    while (numChildren() > count)
        removeChildAt(numChildren() - 1);
    while (numChildren() < count)
        runtime::make<SVGTextSpanElement>(this);

    m_anchorShare = TextStyle::anchorShare(*this);
    const double anchor = x() + m_lines->fieldWidth * m_anchorShare;
    for (int index = 0; index < count; ++index) {
        const Lines::Line& line = m_lines->lines[index];
        if (auto* span = runtime::fastCast<SVGTextSpanElement>(getChildAt(index))) {
            // The last line's glyphs live in the lines, which the span then holds as a whole.
            span->buildFromLine(line.text, anchor, line.offset,
                                line.own ? std::shared_ptr<const SVGTextSpanElement::Run>(m_lines, &*line.own)
                                         : line.known);
        }
    }
}

void SVGTextElement::transformPosition(const QTransform& matrix)
{
    mapPoint(matrix, m_x, m_y);
    mapPoint(SVGGraphicUtils::linearPart(matrix), m_dx, m_dy);
}

void SVGTextElement::applyTransform(const QTransform& matrix, Bake bake)
{
    transformPosition(matrix);
    SVGContainerElement::applyTransform(matrix, bake);
}

void SVGTextElement::simplify()
{
    SVGContainerElement::simplify();
    transformPosition(getCTM());
}

void SVGTextElement::sizing(double width, double height)
{
    const auto step = m_sizer.computeSize(*this, width, height);
    if (!step)
        return;
    // The spans of HTML text are placed anew by the draw that follows every resize: moving them first is lost work.
    if (m_content.isEmpty())
        applyTransform(*step, Bake::No);
    else
        transformPosition(*step);
}

void SVGTextElement::buildFromSVG(const data::XmlElement& xml)
{
    m_x.init(SVGLength::TYPE_X, xml.attribute("x"));
    m_y.init(SVGLength::TYPE_Y, xml.attribute("y"));
    m_dx.init(SVGLength::TYPE_X, xml.attribute("dx"));
    m_dy.init(SVGLength::TYPE_Y, xml.attribute("dy"));
    m_rotate = SVGUtils::parseAngle(xml.findAttribute("rotate"));
    m_content = xml.child(KNS, "textfield").text();
    SVGContainerElement::buildFromSVG(xml);
    if (!m_content.isEmpty())
        removeAllChildren();
}

data::XmlElement SVGTextElement::writeSVG() const
{
    data::XmlElement xml = SVGContainerElement::writeSVG();
    xml.setAttribute("x", m_x.toString());
    xml.setAttribute("y", m_y.toString());
    if (dx() != 0)
        xml.setAttribute("dx", m_dx.toString());
    if (dy() != 0)
        xml.setAttribute("dy", m_dy.toString());
    if (m_rotate != 0)
        xml.setAttribute("rotate", m_rotate);
    if (!m_content.isEmpty())
        xml.appendChild(data::XmlElement(KNS, "textfield")).appendCData(m_content);
    return xml;
}

} // namespace dravlo::svg
