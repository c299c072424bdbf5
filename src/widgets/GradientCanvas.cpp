/*
 * Paints a canvas with one or more gradients on top of each other, and a gradient border around
 * it. The styles are flat lists shared by all gradients: the colours configuration says how many
 * colours each gradient has, and drawGradients takes that many entries from the front of the
 * colours, alphas and ratios in turn. Settings that a gradient has once, such as its type or
 * angle, are read by the gradient's index. Fill and border share the same steps, from stops to
 * gradient to outline.
 */
#include "widgets/GradientCanvas.h"

#include "components/PropertyTable.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace yorvex {

using data::Value;
using runtime::Gradient;

namespace {

constexpr runtime::Rgb DEFAULT_FILLCOLORS = 0xFFFFFF;
constexpr double DEFAULT_GRADIENTRATIO = 255;
const QString POSITIONING_ABSOLUTE = QStringLiteral("absolute");
const QString POSITIONING_PERCENT = QStringLiteral("percentage");

/// No gradient has more colours than there are ratios to put them at.
constexpr int mostColors = 256;
/// A gradient that no box places spans this square about the origin.
constexpr double unplacedExtent = 1638.4;

/// The entries of a style, taken from the front group by group.
class StyleList final {
public:
    // Unset and empty differ: an unset style has no entries, while an empty text splits into one
    // empty entry.
    explicit StyleList(const Value& style) : m_isSet(!style.isNullish())
    {
        if (m_isSet)
            m_entries = style.toString().split(',');
    }

    bool isSet() const { return m_isSet; }
    int size() const { return static_cast<int>(m_entries.size()); }
    // An index past the end gives an empty text, so a list that is too short needs no check by the
    // caller.
    QString text(int index) const { return m_entries.value(index).trimmed(); }
    // The fallback stands in for an entry that is missing, empty or not a finite number.
    double number(int index, double fallback = 0) const
    {
        const double value = data::toNumber(text(index));
        return text(index).isEmpty() || !std::isfinite(value) ? fallback : value;
    }

    // Removes the entries from this list and returns them. The group stays marked as set even when
    // nothing was left for it, which lets stopsOf tell colours that ran out from colours never
    // given.
    StyleList take(int count)
    {
        StyleList group(*this);
        group.m_entries = m_entries.mid(0, count);
        m_entries = m_entries.mid(count);
        return group;
    }

private:
    QStringList m_entries;
    bool m_isSet;
};

std::vector<Gradient::Stop> stopsOf(int count, const StyleList& colors, const StyleList& alphas,
                                    const StyleList& ratios)
{
    // Colours that are given limit the stops; without any, all stops are white.
    const int present = colors.isSet() ? std::min(count, colors.size()) : count;
    std::vector<Gradient::Stop> stops;
    for (int index = 0; index < present; ++index) {
        // Spreads the stops evenly by the count asked for, not by the colours found: with a count
        // of 3 and two colours they lie at 0 and 127.5, thus at positions 0 and 0.5. A single stop
        // goes to the end, which also avoids dividing by zero.
        const double evenRatio = DEFAULT_GRADIENTRATIO * (count == 1 ? 1 : index / (count - 1.0));
        stops.push_back({std::clamp(ratios.number(index, evenRatio) / DEFAULT_GRADIENTRATIO, 0.0, 1.0),
                         colors.isSet() ? components::toRgb(colors.text(index)) : DEFAULT_FILLCOLORS,
                         alphas.number(index, 1)});
    }
    return stops;
}

/// The painter blends encoded colours, so blending in linear light takes stops in between.
std::vector<Gradient::Stop> inLinearLight(const std::vector<Gradient::Stop>& stops)
{
    constexpr int steps = 16;
    constexpr double gamma = 2.2;
    const auto blend = [](runtime::Rgb from, runtime::Rgb to, double share) {
        runtime::Rgb blended = 0;
        for (const int shift : {16, 8, 0}) {
            // Blending happens on the decoded values: halfway from black to white gives 186, where
            // blending the encoded ones would give 128.
            const auto light = [&](runtime::Rgb color) { return std::pow((color >> shift & 0xFF) / 255.0, gamma); };
            blended |= qRound(255 * std::pow(std::lerp(light(from), light(to), share), 1 / gamma)) << shift;
        }
        return blended;
    };

    // Needs at least one stop. Each pair adds 16 to the first, so two stops become 17 and three
    // become 33; a single one is returned as it is.
    std::vector<Gradient::Stop> fine(stops.begin(), stops.begin() + 1);
    for (auto from = stops.begin(), to = from + 1; to != stops.end(); from = to++) {
        for (int step = 1; step <= steps; ++step) {
            const double share = double(step) / steps;
            fine.push_back({std::lerp(from->position, to->position, share), blend(from->color, to->color, share),
                            std::lerp(from->alpha, to->alpha, share)});
        }
    }
    return fine;
}

// Words that are not known fall back: to a linear type, to the gradient's own default spread and
// to stops left as they are.
Gradient makeGradient(const std::vector<Gradient::Stop>& stops, const QString& type, const QString& spreadMethod,
                      const QString& interpolationMethod)
{
    Gradient gradient;
    gradient.type = type == "radial" ? Gradient::Type::Radial : Gradient::Type::Linear;
    gradient.stops = interpolationMethod == "linearRGB" ? inLinearLight(stops) : stops;
    if (spreadMethod == "reflect" || spreadMethod == "repeat")
        gradient.spread = spreadMethod == "reflect" ? QGradient::ReflectSpread : QGradient::RepeatSpread;
    return gradient;
}

/// Stretches the gradient over the box and turns it afterwards, so its length stays the box's width at any angle.
QTransform turnedBox(const QRectF& box, double degrees)
{
    // Qt applies the last call first: the span from -1 to 1 is scaled to the box, then turned,
    // then moved to the centre. In a box 200 wide the end lies 100 from the centre, and at 90
    // degrees it still does.
    return QTransform()
        .translate(box.center().x(), box.center().y())
        .rotate(degrees)
        .scale(box.width() / 2, box.height() / 2);
}

} // namespace

void GradientCanvas::setColorsConfiguration(const Value& counts)
{
    // A single count is wrapped into a list, so that one gradient can be given as a plain number.
    m_colorsConfiguration = counts.isContainer() ? Value::list(counts.values()) : Value::list({counts});
    invalidateDisplayList();
}

void GradientCanvas::updateDisplayList(double width, double height)
{
    Canvas::updateDisplayList(width, height);
    const QRectF box(0, 0, width, height);
    // An empty box has no area to fill, but the border lies outside the box and is tried all the
    // same.
    if (!box.isEmpty())
        drawGradients(box);
    drawBorder(box);
}

void GradientCanvas::drawGradients(const QRectF& box)
{
    const auto list = [this](const char* name) { return StyleList(getStyle(name)); };
    // The style wins over the property of the same name.
    const StyleList counts(getStyle("colorsConfiguration").valueOr(m_colorsConfiguration));
    StyleList colors = list("fillColors");
    StyleList alphas = list("fillAlphas");
    StyleList ratios = list("gradientRatio");
    const QString positioning = styleText("positioning", POSITIONING_ABSOLUTE);
    // In a box of 200 by 100, a percentage offset of 10 moves the gradient by 20 across and by 10
    // down.
    const QSizeF offsetUnit = positioning == POSITIONING_PERCENT ? box.size() / 100 : QSizeF(1, 1);
    const bool isPlaced = positioning == POSITIONING_ABSOLUTE || positioning == POSITIONING_PERCENT;

    for (int index = 0; index < std::min(counts.size(), mostColors); ++index) {
        const int count = std::clamp(data::toInt32(counts.number(index)), 0, mostColors);
        // The groups are taken before the test for emptiness, and each list gives up the full
        // count. With counts of "2,3" the first gradient gets entries 0 and 1, and the second gets
        // 2 to 4.
        const auto stops = stopsOf(count, colors.take(count), alphas.take(count), ratios.take(count));
        // A count of 0, or colours that have run out, leaves nothing to paint, and makeGradient
        // must not get an empty list.
        if (stops.empty())
            continue;

        Gradient gradient = makeGradient(stops, list("gradientType").text(index), list("spreadMethod").text(index),
                                         list("interpolationMethod").text(index));
        gradient.focalPointRatio = list("focalPointRatio").number(index);
        const QPointF offset(list("offsetX").number(index) * offsetUnit.width(),
                             list("offsetY").number(index) * offsetUnit.height());
        // Any other positioning ignores offset and angle, and places the gradient without regard
        // to the box.
        gradient.matrix = isPlaced ? turnedBox(box.translated(offset), list("angle").number(index))
                                   : QTransform::fromScale(unplacedExtent / 2, unplacedExtent / 2);
        graphics().beginGradientFill(gradient);
        graphics().drawPath(outline(box));
        graphics().endFill();
    }
}

void GradientCanvas::drawBorder(const QRectF& box)
{
    const double thickness = styleNumber("borderThickness");
    // Written this way round so that a thickness that is not a number also means no border.
    if (!(thickness > 0))
        return;

    const StyleList colors(getStyle("borderColors"));
    // The number of colours sets the number of stops. At least one is asked for, so a border
    // without colours is plain white.
    const auto stops = stopsOf(std::clamp(colors.size(), 1, mostColors), colors, StyleList(getStyle("borderAlphas")),
                               StyleList(getStyle("bordergradientRatio")));
    Gradient gradient = makeGradient(stops, styleText("bordergradientType"), styleText("borderSpreadMethod"),
                                     styleText("borderInterpolationMethod"));
    const QRectF outer = runtime::inflated(box, thickness);
    // The border lies outside the box, so a clip at the box would cut it off.
    if (clipRect())
        setClipRect(outer);
    gradient.focalPointRatio = styleNumber("borderfocalPointRatio");
    gradient.matrix = turnedBox({{styleNumber("borderOffsetX"), styleNumber("borderOffsetY")}, outer.size()},
                                styleNumber("borderAngle"));

    // With the path's odd-even fill, the area inside both outlines stays empty, and only the frame
    // between them is painted.
    QPainterPath frame = outline(outer);
    frame.addPath(outline(box));
    graphics().beginGradientFill(gradient);
    graphics().drawPath(frame);
    graphics().endFill();
}

QPainterPath GradientCanvas::outline(const QRectF& box) const
{
    // Anticlockwise from the top right, as angles run.
    std::array radii = {styleNumber("topRightRadius"), styleNumber("topLeftRadius"), styleNumber("bottomLeftRadius"),
                        styleNumber("bottomRightRadius")};
    // The common radius counts only when all four corners are 0. Once one corner has its own
    // radius, the others stay as given, square ones included.
    if (std::all_of(radii.begin(), radii.end(), [](double radius) { return radius == 0; }))
        radii.fill(styleNumber("cornerRadius"));
    const std::array corners = {box.topRight(), box.topLeft(), box.bottomLeft(), box.bottomRight()};

    QPainterPath path;
    for (std::size_t corner = 0; corner < corners.size(); ++corner) {
        // The shorter side limits the rounding: a radius of 80 in a box of 200 by 100 is drawn as
        // 50. A negative radius gives a square corner.
        const double diameter = std::max(0.0, std::min({2 * radii[corner], box.width(), box.height()}));
        const QPointF at = corners[corner];
        // The circle has to touch both sides that meet in the corner, so at the right and at the
        // bottom it is moved back by its diameter.
        const QRectF circle(at.x() == box.left() ? at.x() : at.x() - diameter,
                            at.y() == box.top() ? at.y() : at.y() - diameter, diameter, diameter);
        // The path starts on the right side, just below the first arc. Each later arc is joined to
        // the one before by a straight line.
        if (corner == 0)
            path.moveTo(at.x(), at.y() + diameter / 2);
        if (diameter > 0)
            path.arcTo(circle, 90.0 * corner, 90);
        else
            path.lineTo(at);
    }
    path.closeSubpath();
    return path;
}

const components::PropertyTable& GradientCanvas::propertyTable() const
{
    // Built once, on first use, and linked to the table of Canvas, so that the inherited
    // properties are found as well.
    static const components::PropertyTable table(
        &Canvas::propertyTable(), {components::bindProperty("colorsConfiguration", &GradientCanvas::colorsConfiguration,
                                                            &GradientCanvas::setColorsConfiguration)});
    return table;
}

} // namespace yorvex
