#pragma once

#include "data/Value.h"
#include "viewer/properties/DressedElement.h"

/// The keys of a properties record other than "style": each names a property of the element.
namespace yorvex {

/// False when the element has no such property, or is of a kind that the key is not meant for.
bool applyPlainKey(const DressedElement& element, const QString& key, const data::Value& value);

/// In the stored form; absent when it cannot be read.
data::Value readPlainKey(const DressedElement& element, const QString& key);

} // namespace yorvex
