#include "viewer/properties/StyleKeys.h"

#include "components/StyleManager.h"
#include "diagram/view/DiagramAnnotation.h"
#include "runtime/Trace.h"
#include "svg/SVGError.h"
#include "svg/SVGUtils.h"
#include "svg/text/SVGTextElement.h"
#include "widgets/charts/YxCartesianChart.h"
#include "widgets/charts/YxPieChart.h"

#include <QHash>
#include <QVarLengthArray>

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

namespace yorvex {
namespace {

using data::Value;
using dravlo::svg::SVGTextElement;
SVGTextElement* findCaption(const DressedElement& element)
{
    const auto* annotation = element.object ? element.object->annotation() : nullptr;
    return annotation ? annotation->textElement() : nullptr;
}

/// An element with its caption found once: the keys of a record change styles, never which text is the caption.
struct Element : DressedElement {
    explicit Element(const DressedElement& dressed) : DressedElement(dressed), caption(findCaption(dressed)) {}

    SVGTextElement* caption;
};

using dravlo::svg::StyleProperty;

/// The styles that the keys give a caption, in their order, to be set in one go; three at most.
using CaptionStyle = QVarLengthArray<dravlo::svg::SVGStyleProperties::Declaration, 4>;

/// What a rule for the caption gives it: the caption is restyled, laid out and drawn once, after all keys.
using Declare = void (*)(const Value&, CaptionStyle&);

/// How one key reaches one kind of element, and how it is read back; without `read`, as the style of that name.
/// A rule for the caption declares its styles in place of applying itself.
struct StyleRule {
    const char* key;
    bool (*isFor)(const Element&);
    std::function<void(const Element&, const Value&)> apply;
    std::function<Value(const Element&)> read;
    Declare declare = nullptr;
};

// ---- Kinds ----

bool isPie(const Element& element)
{
    return element.pie;
}

bool isSerialChart(const Element& element)
{
    return element.serialChart;
}

bool isChart(const Element& element)
{
    return element.serialChart || element.pie;
}

bool isGauge(const Element& element)
{
    return element.widgetClass == u"YxDegrafaGauge" || element.widgetClass == u"YxDegrafaHalfGauge";
}

bool isGrid(const Element& element)
{
    return element.widgetClass == u"YxDataGrid";
}

SVGTextElement* captionOf(const Element& element)
{
    return element.caption;
}

bool hasCaption(const Element& element)
{
    return captionOf(element);
}

// ---- Rules that only rename ----

StyleRule ownStyle(const char* key, bool (*isFor)(const Element&), const char* style = nullptr)
{
    const QString name = style ? style : key;
    return {key, isFor, [name](const Element& e, const Value& value) { e.component->setStyle(name, value); },
            [name](const Element& e) { return e.component->getStyle(name); }};
}

/// The first is the one that is read back.
using Axes = std::vector<charting::Axis*>;

Axes categoryAxis(const Element& element)
{
    return {&element.serialChart->categoryAxis()};
}

Axes valueAxes(const Element& element)
{
    Axes axes;
    for (const auto& axis : element.serialChart->valueAxes())
        axes.push_back(axis.get());
    return axes;
}

enum class Unset { AsItIs, AsEmptyText };

StyleRule axisStyle(const char* key, Axes (*axesOf)(const Element&), const QStringList& styles,
                    Unset unset = Unset::AsItIs)
{
    return {key, isSerialChart,
            [=](const Element& e, const Value& value) {
                for (charting::Axis* axis : axesOf(e)) {
                    for (const QString& style : styles)
                        axis->setStyle(style, value);
                }
            },
            [=](const Element& e) {
                const Value value = axesOf(e).front()->getStyle(styles.front());
                return !value && unset == Unset::AsEmptyText ? Value("") : value;
            }};
}

// ---- Rules that convert ----

template <class Axis>
void place(Axis& axis, const QString& placement)
{
    axis.setStyle("showLabels", !placement.isEmpty());
    if (!placement.isEmpty())
        axis.setPlacement(placement);
}

template <class Axis>
Value placementOf(const Axis& axis)
{
    return axis.labelsEnabled() ? axis.placement() : QString();
}

void placeValueAxes(const Element& element, const Value& value)
{
    const QString first = value ? value.toString() : QString();
    const auto& axes = element.serialChart->valueAxes();
    place(*axes.front(), first);
    if (axes.size() > 1)
        place(*axes.back(), first.isEmpty() ? "" : first == "left" ? "right" : "left");
}

/// A fraction or a percentage, with or without its sign. Only the first sign is taken away.
void setInnerRadius(const Element& element, const Value& value)
{
    QString text = value.toString();
    if (const qsizetype sign = text.indexOf('%'); sign >= 0)
        text.remove(sign, 1);
    const double radius = data::parseFloat(text);
    element.pie->setStyle("innerRadius", data::toString(radius > 0 && radius < 1 ? radius * 100 : radius) + '%');
}

void setDropShadow(const Element& element, const Value& value)
{
    element.pie->setFilters(value.looselyEquals(1) ? runtime::Filters{runtime::DropShadowFilter()}
                                                   : runtime::Filters());
}

/// Whether two values are the same number, to the bit, or the same text.
bool isSameScalar(const Value& one, const Value& other)
{
    if (one.isNumber() && other.isNumber())
        return std::bit_cast<std::uint64_t>(one.toNumber()) == std::bit_cast<std::uint64_t>(other.toNumber());
    return one.isText() && other.isText() && one.toString() == other.toString();
}

/// What a caption's rule writes for a value. Every element of a dashboard is dressed with the same few values, so the
/// text made of the last number or text is kept for the next element.
template <QString (*write)(const Value&)>
QString styleText(const Value& value)
{
    static Value last;
    static QString text;
    if (!value.isNumber() && !value.isText())
        return write(value);
    if (!isSameScalar(value, last)) {
        text = write(value);
        last = value;
    }
    return text;
}

QString hexColorOf(const Value& value)
{
    return dravlo::svg::SVGUtils::toHexColor(components::toRgb(value));
}

QString textOf(const Value& value)
{
    return value.toString();
}

void declareCaptionColor(const Value& value, CaptionStyle& style)
{
    const QString color = styleText<hexColorOf>(value);
    style.append({StyleProperty::Color, color});
    style.append({StyleProperty::Fill, color});
}

void declareCaptionSize(const Value& value, CaptionStyle& style)
{
    style.append({StyleProperty::FontSize, styleText<textOf>(value)});
}

Value captionColor(const Element& element)
{
    const auto color = captionOf(element)->color();
    return color ? Value(*color) : Value();
}

/// In the axis keys "horizontal" means the category axis and "vertical" the value axes, on a bar chart too.
std::vector<StyleRule> makeRules()
{
    using enum Unset;
    return {
        {"labelFontColor", hasCaption, {}, captionColor, declareCaptionColor},
        {"labelFontSize", hasCaption, {}, [](auto& e) { return captionOf(e)->fontSize(); }, declareCaptionSize},

        ownStyle("gaugeLabelFontColor", isGauge, "labelFontColor"),
        ownStyle("gaugeLabelFontSize", isGauge, "labelFontSize"),
        ownStyle("horizontalGridlineColor", isGrid),
        ownStyle("verticalGridlineColor", isGrid),

        ownStyle("labelPosition", isPie),
        ownStyle("labelTextFormat", isPie),
        {"innerRadius", isPie, setInnerRadius},
        {"useDropShadow", isPie, setDropShadow},

        ownStyle("chartAngle", isChart, "angle"),
        ownStyle("chartDepth3D", isChart, "depth3D"),
        ownStyle("marginTop", isChart),
        ownStyle("marginBottom", isChart),
        ownStyle("marginLeft", isChart),
        ownStyle("marginRight", isChart),
        {"showUnit", isChart, [](auto& e, auto& value) { e.component->setProperty("showUnit", value); },
         [](auto& e) { return e.component->property("showUnit"); }},
        {"maxColumnWidth", isSerialChart,
         [](auto& e, auto& value) { e.component->setStyle("maxColumnWidth", value ? value : Value()); }},

        {"equalSpacing", isSerialChart,
         [](auto& e, auto& value) { e.serialChart->categoryAxis().setEqualSpacing(value.toBool()); },
         [](auto& e) { return e.serialChart->categoryAxis().equalSpacing(); }},
        {"horizontalMaxLabelLength", isSerialChart,
         [](auto& e, auto& value) { e.serialChart->categoryAxis().setMaxLabelLength(value.toInt()); },
         [](auto& e) { return e.serialChart->categoryAxis().maxLabelLength(); }},
        {"horizontalAxisLabelPlacement", isSerialChart,
         [](auto& e, auto& value) { place(e.serialChart->categoryAxis(), value ? value.toString() : QString()); },
         [](auto& e) { return placementOf(e.serialChart->categoryAxis()); }},
        axisStyle("horizontalAxisLabelRotation", categoryAxis, {"labelRotation"}),
        axisStyle("horizontalAxisLabelFrequency", categoryAxis, {"labelFrequency"}, AsEmptyText),
        axisStyle("horizontalAxisLabelFontSize", categoryAxis, {"fontSize"}, AsEmptyText),
        axisStyle("horizontalAxisLabelColor", categoryAxis, {"color", "axisColor"}, AsEmptyText),
        axisStyle("horizontalGridCount", categoryAxis, {"gridCount"}, AsEmptyText),
        axisStyle("horizontalGridlineAlpha", categoryAxis, {"gridAlpha"}),
        axisStyle("horizontalGridlineThickness", categoryAxis, {"gridThickness"}),
        axisStyle("horizontalGridlineColor", categoryAxis, {"gridColor"}),

        {"verticalAxisLabelPlacement", isSerialChart, placeValueAxes,
         [](auto& e) { return placementOf(e.serialChart->valueAxis()); }},
        axisStyle("verticalAxisLabelRotation", valueAxes, {"labelRotation"}),
        axisStyle("verticalAxisLabelFrequency", valueAxes, {"labelFrequency"}, AsEmptyText),
        axisStyle("verticalAxisLabelFontSize", valueAxes, {"fontSize"}, AsEmptyText),
        axisStyle("verticalAxisLabelColor", valueAxes, {"color", "axisColor"}, AsEmptyText),
        axisStyle("verticalGridCount", valueAxes, {"gridCount"}, AsEmptyText),
        axisStyle("verticalGridlineAlpha", valueAxes, {"gridAlpha"}),
        axisStyle("verticalGridlineThickness", valueAxes, {"gridThickness"}),
        axisStyle("verticalGridlineColor", valueAxes, {"gridColor"}),
    };
}

using Rules = std::vector<const StyleRule*>;

/// Null for a key without rules.
const Rules* rulesOf(const QString& key)
{
    static const std::vector<StyleRule> rules = makeRules();
    static const QHash<QString, Rules> byKey = [] {
        QHash<QString, Rules> index;
        for (const StyleRule& rule : rules)
            index[QString::fromLatin1(rule.key)].push_back(&rule);
        return index;
    }();
    // Every element of a dashboard is dressed with the keys of one record of defaults, which are the very same texts
    // each time, so the last few keys are known by their memory. Holding them keeps that memory from changing.
    struct Known {
        QString key;
        const Rules* rules = nullptr;
    };
    static std::array<Known, 4> recent;
    static std::size_t oldest = 0;
    for (const Known& known : recent) {
        if (known.key.isSharedWith(key) && known.key.constData() == key.constData() && known.key.size() == key.size())
            return known.rules;
    }
    const auto found = byKey.constFind(key);
    const Rules* keyRules = found == byKey.cend() ? nullptr : &*found;
    recent[oldest] = {key, keyRules};
    oldest = (oldest + 1) % recent.size();
    return keyRules;
}

/// None for a key without rules; null for one whose rules are all for other kinds of element.
std::optional<const StyleRule*> ruleFor(const Element& element, const QString& key)
{
    const Rules* found = rulesOf(key);
    if (!found)
        return std::nullopt;
    for (const StyleRule* rule : *found) {
        if (rule->isFor(element))
            return rule;
    }
    return nullptr;
}

/// Most records give a caption the colour and size that it shows already, which needs no new layout. Two texts that
/// read alike, such as "14" and "14px", need no new drawing either.
void restyle(SVGTextElement& caption, const CaptionStyle& style)
{
    try {
        caption.style().setProperties(style);
    } catch (const dravlo::svg::SVGError&) {
        // The rules write colours and sizes that a caption reads, whatever the record holds.
        runtime::trace("setComponentProperties", "unreadable caption style");
    }
    if (!caption.looksAsDrawn())
        caption.draw();
}

} // namespace

namespace {

void applyStyleKeys(const Element& element, std::span<const data::Member> styles)
{
    SVGTextElement* caption = captionOf(element);
    CaptionStyle captionStyle;
    for (const auto& [key, value] : styles) {
        try {
            const auto rule = ruleFor(element, key);
            if (rule && *rule && (*rule)->declare) {
                (*rule)->declare(value, captionStyle);
            } else if (rule && *rule) {
                (*rule)->apply(element, value);
            } else if (!rule && element.component) {
                element.component->setStyle(key, value);
            }
        } catch (const dravlo::svg::SVGError&) {
            // A key that is refused leaves the others to count.
            runtime::trace("setComponentProperties", "unreadable style: " + key);
        }
    }
    if (!captionStyle.isEmpty())
        restyle(*caption, captionStyle);
}

} // namespace

void applyStyleKeys(const DressedElement& dressed, const Value& styles)
{
    // Every rule is for a caption or a component, so an element without either, as a link is, takes no style.
    if (const Element element(dressed); element.caption || element.component)
        applyStyleKeys(element, styles.members());
}

void applyStyleKeys(const DressedElement& dressed, std::span<const data::Member> styles)
{
    if (const Element element(dressed); element.caption || element.component)
        applyStyleKeys(element, styles);
}

Value readStyleKey(const DressedElement& dressed, const QString& key)
{
    const Element element(dressed);
    const auto rule = ruleFor(element, key);
    if (rule && !*rule)
        return {};
    if (rule && (*rule)->read)
        return (*rule)->read(element);
    return element.component ? element.component->getStyle(key).deepCopy() : Value();
}

} // namespace yorvex
