/*
 * Pairs each error code with its text and builds the exception from the two.
 */
#include "svg/SVGError.h"

#include <array>

namespace dravlo::svg {
namespace {

// Indexed by code, so the order must follow the enum: PARSING is 1 and finds "Parsing error". An
// entry left out at the end would be a null pointer.
constexpr std::array<const char*, SVGError::INVALID_STYLESHEET + 1> messages{
    "Undefined error",
    "Parsing error",
    "Internal error",
    "Invalid attribute value",
    "Invalid coordinate value",
    "Points array is empty",
    "Invalid path command",
    "Empty path commands",
    "Path context is null",
    "Invalid style property name",
    "Invalid style property value",
    "View context is missing",
    "SVGFactory has already been created",
    "Parent cannot be null",
    "Invalid style selector",
    "Invalid style sheet",
};

} // namespace

SVGError::SVGError(Code code) : std::runtime_error(messages.at(code)), m_code(code) {}

} // namespace dravlo::svg
