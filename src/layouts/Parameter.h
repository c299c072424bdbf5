#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dravlo::diagram::layouts {

/// One setting of a layout, described well enough to build a control for it.
struct Parameter {
    enum class Kind { Number, Choice, Boolean };

    std::string label;
    Kind kind = Kind::Number;
    /// The number, the index of the choice, or 1 for true and 0 for false.
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    std::vector<std::string> choices;

    static Parameter number(std::string label, double value, double minimum, double maximum);
    static Parameter choice(std::string label, double index, std::vector<std::string> choices);
    static Parameter boolean(std::string label, bool value);

    std::int32_t toInt() const;
    std::uint32_t toUnsigned() const;
    bool toBool() const;

    template <typename Code>
    Code toCode() const
    {
        return static_cast<Code>(toUnsigned());
    }

    bool operator==(const Parameter&) const = default;
};

/// A layout's settings, in a fixed order for each layout type. A layout reads the values back by position.
using ParameterList = std::vector<Parameter>;

/// Answers the value, or throws a LayoutError with the message when it is outside the range or not a number.
double requireWithin(double value, double minimum, double maximum, const char* message);

} // namespace dravlo::diagram::layouts
