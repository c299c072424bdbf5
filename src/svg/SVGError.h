/*
 * Lets callers tell failures apart by code() and show them by message(), which converts the text
 * held by the base class.
 */
#pragma once

#include <QString>

#include <stdexcept>

namespace dravlo::svg {

/// The one exception of the SVG model: a code and that code's fixed message.
class SVGError final : public std::runtime_error {
public:
    // Values count up from 0 and index the message table, whose size comes from the last one. A
    // new code needs its text at the same position, and one added at the end also a new table
    // size.
    enum Code {
        UNDEFINED,
        PARSING,
        INTERNAL,
        INVALID_ATTRIBUTE_VALUE,
        INVALID_COORDINATE_VALUE,
        EMPTY_POINTSARRAY,
        INVALID_PATHCOMMAND,
        EMPTY_PATHCOMMANDSARRAY,
        MISSING_PATHCONTEXT,
        INVALID_STYLEPROPERTYNAME,
        INVALID_STYLEPROPERTYVALUE,
        MISSING_VIEWCONTEXT,
        FACTORYALREADYCREATED,
        PARENTCANNOTBENULL,
        INVALID_STYLESELECTOR,
        INVALID_STYLESHEET,
    };

    explicit SVGError(Code code = UNDEFINED);

    Code code() const { return m_code; }
    QString message() const { return QString::fromLatin1(what()); }

private:
    Code m_code;
};

} // namespace dravlo::svg
