#pragma once

#include "data/Value.h"
#include "viewer/properties/DressedElement.h"

#include <span>

/// The keys in the "style" of a properties record. Most are styles of the element under the same name. The others are
/// meant for some kinds of element only, and are translated onto their parts: axes, a caption's text.
namespace yorvex {

/// The keys of one "style" record. A key that is meant for another kind of element is dropped, and so is one whose
/// value the element cannot read; the caption, if any key changed it, is drawn once at the end.
void applyStyleKeys(const DressedElement& element, const data::Value& styles);
/// The same for the members of a "style" record, taken once for a record that is applied to many elements.
void applyStyleKeys(const DressedElement& element, std::span<const data::Member> styles);

/// Absent when it cannot be read.
data::Value readStyleKey(const DressedElement& element, const QString& key);

} // namespace yorvex
