#pragma once

#include "data/Value.h"
#include "viewer/properties/DressedElement.h"

/// The keys of a properties record other than "style": each names a property of the element.
namespace yorvex {

struct ObjectProperty;

/// A key with the property of symbols or links that it names, if any, found once: for a record that is applied to
/// many elements.
class PlainKey final {
public:
    explicit PlainKey(QString key);
    const QString& key() const { return m_key; }

private:
    friend bool applyPlainKey(const DressedElement& element, const PlainKey& key, const data::Value& value);

    QString m_key;
    const ObjectProperty* m_property;
};

/// False when the element has no such property, or is of a kind that the key is not meant for.
bool applyPlainKey(const DressedElement& element, const QString& key, const data::Value& value);
bool applyPlainKey(const DressedElement& element, const PlainKey& key, const data::Value& value);

/// In the stored form; absent when it cannot be read.
data::Value readPlainKey(const DressedElement& element, const QString& key);

} // namespace yorvex
