#pragma once

#include "svg/SVGViewContext.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace dravlo::svg {

/// A number with a unit, and the axis that a percentage refers to.
class SVGLength final {
public:
    enum Unit : std::uint8_t { PX, PT, PC, MM, CM, IN, EM, PERCENT };
    enum Type : std::uint8_t { TYPE_X, TYPE_Y, TYPE_LENGTH, TYPE_FONT };

    SVGLength() = default;
    explicit SVGLength(Type type, QStringView text = {}, int fallback = 0) { init(type, text, fallback); }

    /// Reads `text`; an empty one gives `fallback` in the unit the length already has.
    void init(Type type, QStringView text = {}, int fallback = 0);
    /// Never fails: a text with no known unit is 0 px.
    void parse(QStringView text);
    QString toString() const;

    double value() const { return m_value; }
    void setValue(double value) { m_value = value; }
    Unit unit() const { return m_unit; }
    void setUnit(Unit unit) { m_unit = unit; }
    Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }
    void setPx(double pixels);

    /// For absolute units; an em or percent length throws MISSING_VIEWCONTEXT.
    double toPx() const;
    double toPx(const SVGViewContext& context) const;
    void convertToPx() { setPx(toPx()); }
    void convertToPx(const SVGViewContext& context) { setPx(toPx(context)); }
    /// The length in another absolute unit; nothing for em and percent.
    std::optional<double> toUnit(Unit unit, const SVGViewContext& context) const;

    bool operator==(const SVGLength&) const = default;

private:
    double m_value = 0;
    Unit m_unit = PX;
    Type m_type = TYPE_LENGTH;
};

} // namespace dravlo::svg
