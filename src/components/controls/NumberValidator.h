#pragma once

#include "components/controls/TextInput.h"

namespace components {

/// Requires a text input to hold a number within bounds, and shows at the input what is wrong.
struct NumberValidator {
    runtime::Weak<TextInput> source;
    double minValue = -data::infinity;
    double maxValue = data::infinity;
    QString lowerThanMinError = "The number is too small.";
    QString exceedsMaxError = "The number is too large.";
    QString requiredFieldError = "This field is required.";
    QString invalidNumberError = "This is not a number.";

    /// Sets or clears the input's error string. An input that has ended is valid.
    bool validate() const;
    /// Validates every one of them, and answers whether all are valid.
    static bool validateAll(const std::vector<NumberValidator>& validators);
};

} // namespace components
