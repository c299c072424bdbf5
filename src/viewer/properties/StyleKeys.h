#pragma once

#include "data/Value.h"
#include "viewer/properties/DressedElement.h"

/// The keys in the "style" of a properties record. Most are styles of the element under the same name. The others are
/// meant for some kinds of element only, and are translated onto their parts: axes, a caption's text.
namespace yorvex {

/// A key that is meant for another kind of element is dropped.
void applyStyleKey(const DressedElement& element, const QString& key, const data::Value& value);

/// Absent when it cannot be read.
data::Value readStyleKey(const DressedElement& element, const QString& key);

} // namespace yorvex
