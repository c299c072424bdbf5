/*
 * Turns a style value back into text by visiting whichever alternative the variant holds.
 */
#include "svg/style/SVGStyleValue.h"

#include "data/Numbers.h"
#include "svg/values/ISVGStyleProperty.h"

namespace dravlo::svg {
namespace {

struct Printer {
    QString operator()(std::monostate) const { return {}; }
    QString operator()(double number) const { return data::toString(number); }
    QString operator()(bool flag) const { return flag ? "true" : "false"; }
    QString operator()(const QString& text) const { return text; }
    // Covers the SVG and XSVG types; a type added to the variant has to satisfy this concept or
    // get its own overload.
    QString operator()(const ISVGStyleProperty auto& value) const { return value.toString(); }
};

} // namespace

QString SVGStyleValue::toString() const
{
    return std::visit(Printer(), m_value);
}

} // namespace dravlo::svg
