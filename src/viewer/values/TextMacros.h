#pragma once

#include "data/Value.h"

#include <QDateTime>
#include <QSizeF>

namespace yorvex {

/// What the template of a text area is filled from.
struct MacroSources {
    /// The metric record of the last reply; anything but a map counts as none.
    data::Value metric;
    /// The element record, with the last result as its "dataresult".
    data::Value record;
    /// The size that pictures are given.
    QSizeF widgetSize;
    QDateTime now = QDateTime::currentDateTime();
};

/// The metric's value: a number where it reads as one other than 0, else as it came; "" without a metric.
data::Value shownValue(const data::Value& metric);

/// Fills in a template's tokens, and keeps the block of the current language.
///
/// The fixed tokens are %val%, %min%, %max%, %avg%, %metric%, %unit%, %name%, %date%, %time% and %output%, the first
/// three also with the prefix c (two decimals) or n (three), and %pval% with an SI prefix. Any other %word% is a member
/// of the result or the metric, a dotted path into the result, or the http address of a picture; one that names
/// nothing stays as it is.
QString expandMacros(const QString& text, const MacroSources& sources);

/// A custom handler's description in the current language, else in the default one; absent when it has none.
data::Value handlerDescription(const data::Value& record);

} // namespace yorvex
