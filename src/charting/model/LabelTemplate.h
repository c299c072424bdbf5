#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace charting {

/// Replaces each tag of a label template, a name in double square brackets as in "[[title]]: [[value]]", by what
/// `lookUp` gives for that name. What it gives is not searched for tags again.
QString fillTemplate(QStringView text, const std::function<QString(const QString& name)>& lookUp);

/// A number as labels, balloons and legends write it; the empty text for NaN.
QString formatValue(double value, bool usePrefix, std::optional<int> decimals = std::nullopt);

/// `part` as a percentage of `whole`, with one decimal and without the sign for it.
QString formatShare(double part, double whole);

} // namespace charting
