/*
 * Tests the text of an input against a chain of rules; the first one to fail supplies the message.
 */
#include "components/controls/NumberValidator.h"

#include <cmath>

namespace components {

bool NumberValidator::validate() const
{
    if (!source)
        return true;
    const double number = data::toNumber(source->text());
    const QString* error = nullptr;
    if (source->text().trimmed().isEmpty())
        error = &requiredFieldError;
    else if (!std::isfinite(number))
        error = &invalidNumberError;
    else if (number < minValue)
        error = &lowerThanMinError;
    else if (number > maxValue)
        error = &exceedsMaxError;
    // Passing clears the message that an earlier failed check left behind.
    source->setErrorString(error ? *error : QString());
    return !error;
}

bool NumberValidator::validateAll(const std::vector<NumberValidator>& validators)
{
    bool valid = true;
    // No short circuit here: inputs after a failed one are still checked and get their own
    // messages.
    for (const NumberValidator& validator : validators)
        valid &= validator.validate();
    return valid;
}

} // namespace components
