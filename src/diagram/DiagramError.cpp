/*
 * Builds the exception text by using the error code as an index into a fixed table.
 */
#include "diagram/DiagramError.h"

#include <array>

namespace dravlo::diagram {

namespace {

// The order must follow the values of `Code`: PARSING is 7 and finds the eighth entry. A code
// without an entry makes at() throw std::out_of_range instead.
constexpr std::array messages{
    "Internal error",
    "SVGAssetLibrary already instanciated.",
    "No symbol library has been loaded yet.",
    "SVGAsset creation failed.",
    "Invalid diagram tool class.",
    "Action id is null.",
    "Factory already created.",
    "Parsing error.",
    "Invalid file format.",
    "DiagramLink is already initialized.",
    "The view already has a model.",
    "Invalid mappings document.",
    "The diagram is too large.",
};

} // namespace

DiagramError::DiagramError(Code code) : std::runtime_error(messages.at(code)), m_code(code) {}

DiagramError::DiagramError(Code code, const QString& detail)
    : std::runtime_error(std::string(messages.at(code)) + ' ' + detail.toStdString()), m_code(code)
{
}

} // namespace dravlo::diagram
