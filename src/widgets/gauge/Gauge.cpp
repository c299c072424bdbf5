/*
 * Draws a dial gauge from stacked shapes and swings its pointer to the value. init() creates the
 * layers once; updateDisplayList() then refreshes the label, the pictures, the ticks and the
 * coloured bands, and sets the pointer moving last. The style name chosen by the theme skin
 * decides between a full and a half dial and between plain and ornamented, and the drawing steps
 * read it back through isHalf() and isSimple(). Ticks, bands and pointer share one dial geometry,
 * which keeps them aligned. The default styles and the value scale are common to all gauges.
 */
#include "widgets/gauge/Gauge.h"

#include "components/PropertyTable.h"
#include "data/NumberFormat.h"
#include "runtime/text/TextField.h"
#include "widgets/gauge/GaugeArtwork.h"
#include "widgets/gauge/GraphicsUtil.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace sollway {

using components::bindProperty;
using components::StyleManager;
using data::Value;

namespace {

Value defaultStyles()
{
    return Value::map({
        {"backgroundColor", 0x000000},
        {"backgroundAlpha", 1},
        {"faceShadowColor", 0x777777},
        {"bezelColor", 0x777777}, // Counts only when it is set on the gauge itself.
        {"centerColor", 0x777777},
        {"pointerColor", 0x777777},
        {"ticksColor", 0xFFFFFF},
        {"ticksAlpha", 1},
        {"alertValues", Value::list()}, // The upper end of each band.
        {"alertColors", Value::list()},
        {"alertAlphas", Value::list()},
        {"labelFontColor", 0x000000},
        {"labelFontSize", 14},
    });
}

/// The share of the height at which the label starts, unless the style labelYOffsetRatio says otherwise.
constexpr double defaultLabelRatio = 0.8;
constexpr double settleTime = 350;

/// Ticks stand in slots that are counted counter-clockwise from straight down.
constexpr double degreesPerSlot = 6;
// At six degrees a slot, a major tick falls on every 30 degrees.
constexpr int slotsPerMajorTick = 5;

// The sweep must equal the slots between first and last times degreesPerSlot, because the ticks go
// by slots while the bands and the pointer go by the sweep. The full dial has (50 - 10) * 6 = 240
// degrees, the half dial (45 - 15) * 6 = 180.
struct DialGeometry {
    double sweep;
    int firstSlot;
    int lastSlot;
};
constexpr DialGeometry fullDial{240, 10, 50};
constexpr DialGeometry halfDial{180, 15, 45};

// One string serves every gauge, so setting the scale on one changes what all of them report. As a
// local static it is set up on first use.
QString& sharedValueScale()
{
    static QString scale = Gauge::SCALE_LINEAR;
    return scale;
}

} // namespace

Gauge::Gauge()
{
    // The defaults are registered only while there is no declaration at all. One that exists
    // already is left whole and is not filled up with missing defaults.
    if (StyleManager::getStyleDeclaration("Gauge").isAbsent())
        StyleManager::setStyleDeclaration("Gauge", defaultStyles());
}

void Gauge::init()
{
    // The list runs from back to front, with the label added after it on top. setValueLabel()
    // writes to that label, so the setters that refresh it need init() to have run.
    for (auto* layer : {&m_face, &m_faceShadow, &m_alerts, &m_ticks, &m_pointer, &m_bezel, &m_nub, &m_reflection})
        *layer = addChild(runtime::make<runtime::Shape>());
    const runtime::DropShadowFilter shadow{.distance = 2, .alpha = 0.3, .blurX = 2, .blurY = 2};
    m_pointer->setFilters({shadow});
    m_nub->setFilters({shadow});

    m_label = addChild(runtime::make<runtime::TextField>());
    m_label->setMouseEnabled(false);
    m_label->setMultiline(false);
    setValueLabel();
}

// ---- Properties ----

void Gauge::setValue(double value)
{
    m_value = value;
    setValueLabel();
    dispatchEvent(runtime::Event(runtime::Event::CHANGE));
}

void Gauge::setMinimum(double minimum)
{
    setBound(m_minimum, minimum, m_maximum);
}

void Gauge::setMaximum(double maximum)
{
    setBound(m_maximum, maximum, m_minimum);
}

void Gauge::setBound(double& bound, double value, double otherBound)
{
    // A new bound is taken only while positivemaximum is on, so that flag has to be set first. NaN
    // and a value equal to the other bound are refused and the old bound stays, but the change
    // event goes out in either case.
    if (m_positivemaximum && !std::isnan(value) && value != otherBound)
        bound = value;
    dispatchEvent(runtime::Event(runtime::Event::CHANGE));
}

void Gauge::setDisplayvalue(const QString& text)
{
    m_displayvalue = text;
    setValueLabel();
    dispatchEvent(runtime::Event(runtime::Event::CHANGE));
}

void Gauge::setUsePrefix(bool usePrefix)
{
    // The exchange stores the new flag and hands back the old one, so the label is rebuilt only on
    // a real change.
    if (std::exchange(m_usePrefix, usePrefix) != usePrefix)
        setValueLabel();
}

void Gauge::setValueFormatter(ValueFormatter formatter)
{
    m_valueFormatter = std::move(formatter);
    setValueLabel();
}

void Gauge::setShowValue(bool show)
{
    m_showValue = show;
    invalidateDisplayList();
}

void Gauge::setThemeSkin(const QString& skin)
{
    m_themeSkin = skin;
    // An empty name stands for the ornamented full dial. isHalf() and isSimple() compare against
    // the other three names, so a name changed here must be changed there too.
    if (isFullDialWidget())
        setStyleName(skin == "simple" ? "simpleGaugeSkin" : "");
    else
        setStyleName(skin == "simple" ? "simpleHalfGaugeSkin" : "halfGaugeSkin");
}

void Gauge::setDiameter(double diameter)
{
    UIComponent::setWidth(diameter);
    UIComponent::setHeight(diameter);
}

QString Gauge::valueScale() const
{
    return sharedValueScale();
}

void Gauge::setValueScale(const QString& scale)
{
    sharedValueScale() = scale;
}

const components::PropertyTable& Gauge::propertyTable() const
{
    static const components::PropertyTable table(
        &UIComponent::propertyTable(),
        {
            bindProperty("value", &Gauge::value, &Gauge::setValue),
            bindProperty("minimum", &Gauge::minimum, &Gauge::setMinimum),
            bindProperty("maximum", &Gauge::maximum, &Gauge::setMaximum),
            bindProperty("positivemaximum", &Gauge::positivemaximum, &Gauge::setPositivemaximum),
            bindProperty("displayvalue", &Gauge::displayvalue, &Gauge::setDisplayvalue),
            bindProperty("usePrefix", &Gauge::usePrefix, &Gauge::setUsePrefix),
            bindProperty("showValue", &Gauge::showValue, &Gauge::setShowValue),
            bindProperty("themeSkin", &Gauge::themeSkin, &Gauge::setThemeSkin),
            bindProperty("glareAlpha", &Gauge::glareAlpha, &Gauge::setGlareAlpha),
            bindProperty("diameter", &Gauge::diameter, &Gauge::setDiameter),
            bindProperty("valueScale", &Gauge::valueScale, &Gauge::setValueScale),
            bindProperty("showMinMax", &Gauge::showMinMax, &Gauge::setShowMinMax),
        });
    return table;
}

bool Gauge::isHalf() const
{
    return styleName() == "halfGaugeSkin" || styleName() == "simpleHalfGaugeSkin";
}

bool Gauge::isSimple() const
{
    return styleName() == "simpleGaugeSkin" || styleName() == "simpleHalfGaugeSkin";
}

// ---- Label ----

const QString& Gauge::labelText() const
{
    return m_label->text();
}

void Gauge::setValueLabel()
{
    // The display text takes precedence over the value. If it does not parse as a number it is
    // shown as it stands; if it does, it is formatted like a value, by the formatter if there is
    // one and by the prefix setting otherwise.
    const double number = m_displayvalue.isEmpty() ? m_value : data::parseFloat(m_displayvalue);
    if (std::isnan(number))
        m_label->setText(m_displayvalue);
    else if (m_valueFormatter)
        m_label->setText(m_valueFormatter(number));
    else
        m_label->setText(m_usePrefix ? data::formatWithPrefix(number) : data::toString(number));
}

runtime::TextFormat Gauge::labelFormat(double defaultSize) const
{
    runtime::TextFormat format = textFormat();
    if (hasOwnStyle("labelStyleName")) {
        const Value labelClass = StyleManager::getStyleDeclaration('.' + styleText("labelStyleName"));
        format.underline = labelClass["textDecoration"] == "underline";
        format.letterSpacing = labelClass["letterSpacing"].valueOr(0).toNumber();
    }
    format.size = styleNumber("labelFontSize", defaultSize);
    format.color = styleColor("labelFontColor");
    return format;
}

void Gauge::placeLabel()
{
    runtime::TextFormat format = labelFormat(textFormat().size);
    format.align = runtime::TextAlign::Center;

    // The format must be set before the text is measured, since the width depends on the font
    // size.
    m_label->setFormat(format);
    // A number with its end cut off would read as another one.
    const double room = width() - 2 * runtime::TextField::GUTTER;
    if (room > 0 && m_label->textWidth() > room) {
        // With a size of 14, room for 60 and a text 80 wide, 14 * 60 / 80 = 10.5 is rounded down
        // to 10. The size does not go below 1, and a gauge that has no width yet is left out by
        // the check above.
        format.size = std::max(1.0, std::floor(format.size * room / m_label->textWidth()));
        m_label->setFormat(format);
    }
    m_label->setVisible(m_showValue);
    m_label->setSize({width(), m_label->textHeight() + 2 * runtime::TextField::GUTTER});
    m_label->setPosition({styleNumber("labelXOffset"), height() * styleNumber("labelYOffsetRatio", defaultLabelRatio)});
}

void Gauge::formatTickLabel(runtime::TextField& label) const
{
    constexpr double defaultSize = 10;
    constexpr double spareWidth = 5;
    label.setFormat(labelFormat(defaultSize));
    label.setVisible(true);
    // Measured after the format is set, so that the box fits the final font.
    label.setSize({label.textWidth() + spareWidth, label.textHeight()});
}

// ---- Drawing ----

void Gauge::measure()
{
    setMeasuredSize(BASE_DIAMETER, BASE_DIAMETER);
}

void Gauge::updateDisplayList(double /*width*/, double /*height*/)
{
    setValueLabel();
    placeLabel();
    drawPictures();
    drawTicks();
    drawAlerts();

    // NaN fails both comparisons and stays; calculateAngleFromValue() then rests the pointer at
    // the start of the scale.
    if (m_value < m_minimum)
        m_value = m_minimum;
    if (m_value > m_maximum)
        m_value = m_maximum;
    rotatePointer(false);
}

void Gauge::drawPictures()
{
    using artwork::Dial;
    const Dial dial = isHalf() ? Dial::Half : Dial::Full;
    artwork::drawFace(m_face->graphics(), dial, styleColor("backgroundColor"));
    artwork::drawFaceShadow(m_faceShadow->graphics(), dial, styleColor("faceShadowColor"));
    // The simple skins use the half dial's pointer on a full dial as well.
    artwork::drawPointer(m_pointer->graphics(), isSimple() ? Dial::Half : dial, styleColor("pointerColor"));
    artwork::drawBezel(m_bezel->graphics(), dial,
                       hasOwnStyle("bezelColor") ? styleColor("bezelColor") : artwork::neutralTint);
    artwork::drawNub(m_nub->graphics(), styleColor("centerColor"));
    artwork::drawReflection(m_reflection->graphics(), dial);

    m_face->setAlpha(styleNumber("backgroundAlpha", 1));
    m_reflection->setAlpha(m_glareAlpha);
    for (const auto& ornament : {m_faceShadow, m_bezel, m_nub, m_reflection})
        ornament->setVisible(!isSimple());
    // The artwork is drawn around its own origin at the base diameter, so it is moved to the
    // centre and scaled: a gauge of twice that diameter gets a scale of 2. Ticks and bands are not
    // in this list because they are drawn at the gauge's actual size.
    for (const auto& picture : {m_face, m_faceShadow, m_pointer, m_bezel, m_nub, m_reflection}) {
        picture->setPosition({diameter() / 2, diameter() / 2});
        picture->setScale(diameter() / BASE_DIAMETER);
    }
}

void Gauge::drawTicks()
{
    // The radius divided by these gives the ends of a tick. The outer ends lie on a slightly upright ellipse.
    constexpr QPointF outerDivisors(1.27, GraphicsUtil::outerDivisor);
    constexpr double minorDivisor = 1.4;

    const DialGeometry& dial = isHalf() ? halfDial : fullDial;
    const double radius = diameter() / BASE_DIAMETER * TICKS_DIAMETER / 2;
    const QPointF centre(radius, radius);
    const QColor color = runtime::toColor(styleColor("ticksColor"), styleNumber("ticksAlpha", 1));

    runtime::Graphics& graphics = m_ticks->graphics();
    graphics.clear();
    graphics.lineStyle({.thickness = 1, .brush = color, .scales = false, .caps = Qt::FlatCap});
    for (int slot = dial.firstSlot; slot <= dial.lastSlot; ++slot) {
        // Slot 0 would give the ray (0, 1), straight down, as y grows downwards. Slot 30 is 180
        // degrees and gives (0, -1), the top of the dial.
        const double angle = qDegreesToRadians(slot * degreesPerSlot);
        const QPointF ray = QPointF(std::sin(angle), std::cos(angle)) * radius;
        graphics.moveTo(centre + QPointF(ray.x() / outerDivisors.x(), ray.y() / outerDivisors.y()));
        // A larger divisor ends the tick nearer the centre. The first and last slots of both dials
        // are multiples of five, so the scale begins and ends with a major tick.
        graphics.lineTo(centre + ray / (slot % slotsPerMajorTick == 0 ? GraphicsUtil::innerDivisor : minorDivisor));
    }
}

void Gauge::drawAlerts()
{
    const Value ends = getStyle("alertValues");
    const Value colors = getStyle("alertColors");
    const Value alphas = getStyle("alertAlphas");
    if (ends.isNullish() || colors.isNullish() || alphas.isNullish())
        return;

    const double sweep = (isHalf() ? halfDial : fullDial).sweep;
    // Angles here count counter-clockwise from the right and fall as values rise: the full dial
    // runs from 210 to -30 degrees, the half dial from 180 to 0.
    const double zero = 90 + sweep / 2;
    m_alerts->graphics().clear();
    // A threshold that is no number takes the bands on both its sides with it: better no colour than a wrong one.
    double start = zero;
    // Entries without a partner in the other list are ignored, while a missing alpha counts as 1.
    // Each band starts where the one before it ended, so the ends have to be in ascending order.
    for (int band = 0; band < std::min(ends.size(), colors.size()); ++band) {
        // With a maximum of 100 on a full dial, ends of 50 and 100 give bands from 210 to 90 and
        // from 90 to -30 degrees. The share is taken of the maximum, as for the pointer, and an
        // end past the maximum stops at the end of the scale.
        const double end = zero - sweep * std::clamp(ends[band].toNumber() / m_maximum, 0.0, 1.0);
        GraphicsUtil::drawArc(m_alerts->graphics(), start, end - start, components::toRgb(colors[band]),
                              alphas[band].valueOr(1).toNumber(), diameter());
        start = end;
    }
}

// ---- Pointer ----

double Gauge::calculateAngleFromValue(double value) const
{
    double share = value > m_maximum ? 1 : value < m_minimum ? 0 : value / m_maximum;
    // A maximum of 0 with a value of 0, or a NaN value, gives no finite share and counts as zero.
    if (!std::isfinite(share))
        share = 0;
    // At rest the pointer leans a degree beyond the scale's zero.
    const double sweep = (isHalf() ? halfDial : fullDial).sweep;
    // On a full dial with a maximum of 100, 0 gives -121 degrees, 50 gives -0.5 and 100 gives 120,
    // with 0 pointing straight up.
    return (sweep + 1) * share - (sweep / 2 + 1);
}

void Gauge::rotatePointer(bool overshoot)
{
    const double angle = calculatePointerAngle();
    if (!overshoot) {
        // A plain move starts one degree past the target and eases back, however far the pointer
        // was from it.
        swing(angle + 1, {{angle, settleTime}});
        return;
    }
    // The pointer overshoots and then swings around the target in shrinking steps: for 30 degrees
    // it goes to 50, 20, 35, 27, 31 and 30. The last offset must be 0 for it to rest on the value.
    std::vector<Swing> swings{{angle + 20, settleTime * 0.7}};
    for (const double beyond : {-10, 5, -3, 1, 0})
        swings.push_back({angle + beyond, settleTime});
    // A pointer that is still moving starts again from upright, one at rest from where it stands.
    swing(m_rotation.playing() ? 0 : m_pointer->rotation(), std::move(swings));
}

// Plays the first leg and, when it ends, calls itself with the remaining ones from the angle just
// reached, until the list is empty.
void Gauge::swing(double from, std::vector<Swing> swings)
{
    if (swings.empty())
        return;
    const Swing first = swings.front();
    // The first leg has to be removed before play(), because the end handler copies the list as it
    // is then; otherwise the same leg would repeat forever.
    swings.erase(swings.begin());
    m_rotation.play({.from = from,
                     .to = first.angle,
                     .duration = first.duration,
                     .onUpdate = [this](double angle) { m_pointer->setRotation(angle); },
                     .onEnd = [this, first, swings] { swing(first.angle, swings); }});
}

} // namespace sollway
