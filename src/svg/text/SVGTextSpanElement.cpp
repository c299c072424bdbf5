/*
 * Draws one line of text as a child of a text element. paint() settles the look, lets shapeRun()
 * find or make the glyphs, places them from the parent's current position and moves that position
 * past them; paintContent() later paints what was kept. Equal lines share their glyphs through one
 * store, which holds them weakly. The spans of a text have to be painted in order, since one
 * without a position starts where the last ended.
 */
#include "svg/text/SVGTextSpanElement.h"

#include "runtime/Cast.h"
#include "runtime/text/TextLayout.h"
#include "svg/SVGUtils.h"
#include "svg/graphics/SVGGraphicUtils.h"
#include "svg/text/SVGTextElement.h"
#include "svg/text/TextStyle.h"

#include <QPainter>

#include <unordered_map>

namespace dravlo::svg {

namespace {

/// The lines that spans have shaped themselves, while any span shows them. A caption wrapped at the width of its
/// symbol mostly starts with the same word as its neighbours ("host", "switch"), and the same name stands in many
/// places: each such line is shaped once, and its glyphs are held once.
class ShapedLines final {
public:
    using Run = SVGTextSpanElement::Run;

    std::shared_ptr<const Run> find(QStringView text, const runtime::TextFormat& format)
    {
        // Captions are drawn one after another, and neighbours mostly ask for the same line.
        if (auto last = m_lastFound.lock(); last && last->text == text && last->format == format)
            return last;
        const auto found = m_runs.find(KeyView{text, format});
        // The entry may have outlived its glyphs: lock() then gives null, and the caller shapes
        // the line again.
        auto run = found == m_runs.end() ? nullptr : found->second.lock();
        if (run)
            m_lastFound = run;
        return run;
    }

    void keep(const std::shared_ptr<const Run>& run)
    {
        // Replaces an expired entry under the same key; a plain insert would leave the dead
        // pointer, and find() would go on missing.
        m_runs.insert_or_assign(Key{run->text, run->format}, run);
        if (m_runs.size() < m_sweepAt)
            return;
        std::erase_if(m_runs, [](const auto& entry) { return entry.second.expired(); });
        // Waiting until the map has doubled spreads the cost of sweeping over many insertions: 50
        // live lines give a limit of 100, 10 give 64.
        m_sweepAt = std::max(smallest, 2 * m_runs.size());
    }

private:
    struct Key {
        QString text;
        runtime::TextFormat format;
    };
    /// What a key is looked up with, so that a line is looked up without a copy of its text.
    struct KeyView {
        QStringView text;
        const runtime::TextFormat& format;
    };
    struct KeyHash {
        using is_transparent = void;

        std::size_t operator()(const Key& key) const { return hash(key.text, key.format); }
        std::size_t operator()(const KeyView& key) const { return hash(key.text, key.format); }

        // Both key forms hash through here, because a view must land in the bucket of the stored
        // key. A field hashed here must also count in the format's equality, or equal keys would
        // hash apart.
        static std::size_t hash(QStringView text, const runtime::TextFormat& format)
        {
            return qHashMulti(0, text, format.font, format.size, format.color, format.bold, format.italic,
                              format.underline, static_cast<int>(format.align), format.letterSpacing);
        }
    };
    struct KeyEqual {
        using is_transparent = void;

        template <typename One, typename Other>
        bool operator()(const One& one, const Other& other) const
        {
            return one.text == other.text && one.format == other.format;
        }
    };
    static constexpr std::size_t smallest = 64;

    std::unordered_map<Key, std::weak_ptr<const Run>, KeyHash, KeyEqual> m_runs;
    std::size_t m_sweepAt = smallest;
    std::weak_ptr<const Run> m_lastFound;
};

ShapedLines& shapedLines()
{
    static ShapedLines lines;
    return lines;
}

} // namespace

std::shared_ptr<const SVGTextSpanElement::Run> SVGTextSpanElement::shapedAlready(QStringView text,
                                                                                 const runtime::TextFormat& format)
{
    return shapedLines().find(text, format);
}

std::shared_ptr<SVGElement> SVGTextSpanElement::createEmpty(DisplayObject* parent) const
{
    return runtime::make<SVGTextSpanElement>(parent);
}

// `source` has to be a span, as the cast is unchecked. The run is immutable and can be shared;
// m_field and m_fillOpacity are left out because paint() works them out.
void SVGTextSpanElement::copyFrom(const SVGElement& source)
{
    SVGGraphicElement::copyFrom(source);
    const auto& span = static_cast<const SVGTextSpanElement&>(source);
    m_x = span.m_x;
    m_y = span.m_y;
    m_dx = span.m_dx;
    m_dy = span.m_dy;
    m_rotate = span.m_rotate;
    m_content = span.m_content;
    m_run = span.m_run;
    m_color = span.m_color;
}

StylePropertySet SVGTextSpanElement::stylepropertynames() const
{
    return TextStyle::properties();
}

void SVGTextSpanElement::setRotate(double degrees)
{
    m_rotate = degrees;
    draw();
}

void SVGTextSpanElement::buildFromSVG(const data::XmlElement& xml)
{
    SVGGraphicElement::buildFromSVG(xml);
    // Kept as written, line breaks included, so that writeSVG() gives it back; shapeRun() tidies
    // it for display.
    m_content = xml.text();
    // Absent differs from 0: without x the span goes on from the running position, with x="0" it
    // starts at 0.
    if (const auto x = xml.findAttribute("x"))
        m_x.emplace(SVGLength::TYPE_X, *x);
    if (const auto y = xml.findAttribute("y"))
        m_y.emplace(SVGLength::TYPE_Y, *y);
    m_dx.init(SVGLength::TYPE_X, xml.attribute("dx"));
    m_dy.init(SVGLength::TYPE_Y, xml.attribute("dy"));
    m_rotate = SVGUtils::parseAngle(xml.findAttribute("rotate"));
}

void SVGTextSpanElement::buildFromLine(const QString& text, double anchorX, QPointF offset,
                                       std::shared_ptr<const Run> shaped)
{
    m_content = text;
    if (shaped && !(m_run && m_run->text == text && m_run->format == shaped->format))
        m_run = std::move(shaped);
    // Sets the lengths directly, since the span's own setters draw, which throws before the text
    // element has a current position.
    m_x.emplace(SVGLength::TYPE_X).setPx(anchorX);
    m_dx.setPx(offset.x());
    m_dy.setPx(offset.y());
}

data::XmlElement SVGTextSpanElement::writeSVG() const
{
    data::XmlElement xml = SVGGraphicElement::writeSVG();
    if (!m_content.isEmpty())
        xml.appendCData(m_content);
    if (m_x)
        xml.setAttribute("x", m_x->toString());
    if (m_y)
        xml.setAttribute("y", m_y->toString());
    if (dx() != 0)
        xml.setAttribute("dx", m_dx.toString());
    if (dy() != 0)
        xml.setAttribute("dy", m_dy.toString());
    if (m_rotate != 0)
        xml.setAttribute("rotate", m_rotate);
    return xml;
}

void SVGTextSpanElement::applyTransform(const QTransform& matrix, Bake)
{
    // Offsets are vectors and take no translation: under a move by 10, dx 3 stays 3 while x 20
    // becomes 30.
    mapPoint(SVGGraphicUtils::linearPart(matrix), m_dx, m_dy);
    // Both coordinates are read before either is written, as a rotation mixes them. A missing one
    // counts as 0 and stays missing, so the span still follows its neighbour.
    const QPointF mapped = matrix.map(QPointF(px().value_or(0), py().value_or(0)));
    if (m_x)
        m_x->setPx(mapped.x());
    if (m_y)
        m_y->setPx(mapped.y());
}

void SVGTextSpanElement::shapeRun(const TextStyle::Look& look)
{
    // Set before the early returns: colour and opacity can change while the glyphs stay the same.
    m_fillOpacity = look.fillOpacity;
    m_color = look.color.value_or(0);
    const runtime::TextFormat& format = look.format;
    if (m_run && m_run->text == m_content && m_run->format == format)
        return;
    if (auto known = shapedLines().find(m_content, format)) {
        m_run = std::move(known);
        return;
    }
    // Line breaks come from indenting the document, and so do the blanks beside them.
    const QString shown = m_content.contains(u'\n') ? m_content.simplified() : m_content;
    // Keyed by the raw content, not by `shown`, so the comparison above holds at the next paint.
    // m_run has to own the run, as keep() stores a weak pointer.
    m_run =
        std::make_shared<Run>(Run{m_content, format, runtime::TextLayout::plain(shown, format, {.singleLine = true})});
    shapedLines().keep(m_run);
}

QPointF SVGTextSpanElement::startPosition(const SVGTextElement* text) const
{
    if (text && !text->currentpos())
        throw SVGError(SVGError::INTERNAL);
    // With the running position at (40, 20), no x or y and dy 5, the span starts at (40, 25).
    const QPointF running = text ? *text->currentpos() : QPointF();
    return {px().value_or(running.x()) + dx(), py().value_or(running.y()) + dy()};
}

void SVGTextSpanElement::paint()
{
    auto* const text = runtime::fastCast<SVGTextElement>(parent());
    QPointF baseline = startPosition(text);
    // The lines of a caption read their style as their text does, which then looks it up once for them all.
    std::optional<TextStyle::Look> ownLook;
    const TextStyle::Look& look = text && style().readsAsParent(text->style())
                                      ? text->lineLook()
                                      : ownLook.emplace(TextStyle::look(*this, getCurrentPixelFontSize()));
    shapeRun(look);
    const runtime::TextLayout& layout = m_run->layout;
    // A middle anchor at 50 with a width of 40 puts the letters from 30 to 70, and the next span
    // goes on from 70.
    baseline.rx() -= layout.width() * look.anchorShare;
    m_field = runtime::inflated({baseline - QPointF(0, layout.lines().front().ascent), layout.size()}, GUTTER);
    invalidateContent();
    if (text)
        text->setCurrentpos(baseline + QPointF(layout.width(), 0));
}

void SVGTextSpanElement::paintContent(QPainter& painter) const
{
    if (!m_field || !m_fillOpacity)
        return;
    // The layout sets the pen of each run, and nothing else that needs putting back.
    const QPointF topLeft = m_field->topLeft() + QPointF(GUTTER, GUTTER);
    const double fillOpacity = std::clamp(*m_fillOpacity, 0.0, 1.0);
    if (fillOpacity == 1) {
        m_run->layout.paint(painter, topLeft, m_color);
        return;
    }
    // Multiplied, not replaced: 0.5 around a fill of 0.5 gives 0.25. The old value goes back for
    // whatever this painter draws next.
    const double around = painter.opacity();
    painter.setOpacity(around * fillOpacity);
    m_run->layout.paint(painter, topLeft, m_color);
    painter.setOpacity(around);
}

// Has to cover whatever paintContent() depends on. The colour comes from m_color, as the format's
// is not the one painted; the field's size follows from text and format.
std::size_t SVGTextSpanElement::contentFingerprint() const
{
    if (!m_field || !m_fillOpacity)
        return 0;
    const runtime::TextFormat& format = m_run->format;
    return qHashMulti(0, m_run->text, format.font, format.size, m_color, format.bold, format.italic, format.underline,
                      format.letterSpacing, m_field->x(), m_field->y(), *m_fillOpacity);
}

} // namespace dravlo::svg
