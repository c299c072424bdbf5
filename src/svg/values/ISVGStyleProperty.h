#pragma once

#include <QString>
#include <QStringView>

#include <concepts>
#include <utility>

namespace dravlo::svg {

/// What the style engine asks of a value class: it reads its SVG text, prints it back, and copies are independent.
template <typename T>
concept ISVGStyleProperty = std::copyable<T> && requires(T value, QStringView text)
{
    value.parse(text);
    {
        std::as_const(value).toString()
        } -> std::same_as<QString>;
};

} // namespace dravlo::svg
