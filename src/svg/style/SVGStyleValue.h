#pragma once

#include "svg/values/SVGColor.h"
#include "svg/values/SVGDashArray.h"
#include "svg/values/SVGKeywords.h"
#include "svg/values/SVGLength.h"
#include "svg/values/SVGPaint.h"
#include "svg/values/XSVGActionAccept.h"
#include "svg/values/XSVGLock.h"

#include <QString>

#include <utility>
#include <variant>

namespace dravlo::svg {

/// The parsed value of a style property, or no value.
///
///     if (const auto* paint = library.getSelectorProperty(".link", "stroke").as<SVGPaint>()) ...
class SVGStyleValue final {
public:
    using Variant =
        std::variant<std::monostate, double, bool, QString, SVGLength, SVGColor, SVGPaint, SVGDashArray, SVGTextAnchor,
                     SVGStrokeLinecap, SVGStrokeLinejoin, SVGVisibility, XSVGLock, XSVGActionAccept>;

    SVGStyleValue() = default;
    explicit SVGStyleValue(Variant value) : m_value(std::move(value)) {}

    /// What look-ups answer when they find nothing. Inline: style look-ups answer it hundreds of thousands of times
    /// while a dashboard opens.
    static const SVGStyleValue& none()
    {
        static const SVGStyleValue value;
        return value;
    }

    explicit operator bool() const { return m_value.index() != 0; }

    /// The value if it is a T, else null.
    template <typename T>
    const T* as() const
    {
        return std::get_if<T>(&m_value);
    }

    /// The value as it is written in a style; empty for no value.
    QString toString() const;

private:
    Variant m_value;
};

} // namespace dravlo::svg
