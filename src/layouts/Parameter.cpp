/*
 * Keeps settings of every kind in one double and converts it back on reading.
 */
#include "layouts/Parameter.h"

#include "layouts/LayoutError.h"
#include "layouts/utils/Geometry.h"

#include <cmath>

namespace dravlo::diagram::layouts {

Parameter Parameter::number(std::string label, double value, double minimum, double maximum)
{
    return {std::move(label), Kind::Number, value, minimum, maximum};
}

Parameter Parameter::choice(std::string label, double index, std::vector<std::string> choices)
{
    return {std::move(label), Kind::Choice, index, 0, 0, std::move(choices)};
}

Parameter Parameter::boolean(std::string label, bool value)
{
    return {std::move(label), Kind::Boolean, value ? 1.0 : 0.0};
}

std::int32_t Parameter::toInt() const
{
    return Geometry::toWhole(value);
}

std::uint32_t Parameter::toUnsigned() const
{
    // Negative numbers wrap: -1 becomes 4294967295, a large code rather than a small one.
    return static_cast<std::uint32_t>(toInt());
}

bool Parameter::toBool() const
{
    // NaN differs from 0, so without the second test it would read as true.
    return value != 0 && !std::isnan(value);
}

double requireWithin(double value, double minimum, double maximum, const char* message)
{
    // Written as a negation because comparisons with NaN are false, so that NaN is refused too.
    // Both bounds are allowed.
    if (!(value >= minimum && value <= maximum))
        throw LayoutError(message);
    return value;
}

} // namespace dravlo::diagram::layouts
