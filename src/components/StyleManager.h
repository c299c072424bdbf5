#pragma once

#include "data/Value.h"
#include "runtime/Color.h"

namespace components {

/// The process's style declarations: maps of styles under a type selector ("Gauge") or a class selector (".label").
/// Components look them up at each `getStyle`; they are not told when a declaration changes.
class StyleManager final {
public:
    StyleManager() = delete;

    /// The declaration itself, shared; absent when there is none.
    static data::Value getStyleDeclaration(const QString& selector);
    /// An absent value removes the declaration.
    static void setStyleDeclaration(const QString& selector, const data::Value& styles);

    /// Whether a component without this style takes its parent's.
    static bool isInheritingStyle(const QString& name);
};

/// A stored colour: a number, or a text in decimal, "0xRRGGBB" or "#RRGGBB". Anything else gives the fallback.
runtime::Rgb toRgb(const data::Value& color, runtime::Rgb fallback = 0);

} // namespace components
