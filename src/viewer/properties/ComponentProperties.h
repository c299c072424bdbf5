#pragma once

#include "data/Value.h"
#include "viewer/properties/DefaultProperties.h"
#include "viewer/properties/RecordMerging.h"

#include <span>
#include <vector>

namespace runtime {
class DisplayObject;
}

/// A properties record is the "properties" member of an element record: plain keys that name properties of the
/// element, and a "style" map whose keys become its styles or are translated onto its parts (axes, caption).
namespace yorvex {

/// Applies one record to a symbol, link, widget or background. Keys that the element does not have are skipped, and a
/// null element is ignored.
void setComponentProperties(const data::Value& properties, runtime::DisplayObject* element);
/// The same for the members of a record, for one that is applied to many elements and whose members are taken once.
void setComponentProperties(std::span<const data::Member> properties, runtime::DisplayObject* element);

/// A properties record taken apart once, for one that is applied to many elements: each key with what it names, and
/// the members of its "style". Later changes to the record do not reach it.
class PreparedProperties final {
public:
    explicit PreparedProperties(const data::Value& properties);
    ~PreparedProperties();
    Q_DISABLE_COPY_MOVE(PreparedProperties)

private:
    friend void setComponentProperties(const PreparedProperties& properties, runtime::DisplayObject* element);

    struct Entry;
    std::vector<Entry> m_entries;
};

/// The same as for the record that `properties` was taken from.
void setComponentProperties(const PreparedProperties& properties, runtime::DisplayObject* element);

/// Applies the stored properties of an element record over the defaults of its type. A symbol takes only "alpha",
/// "rotation" and "style", and no defaults unless the record has no properties at all.
void setAllComponentProperties(runtime::DisplayObject* element, const data::Value& record);

/// The reverse of setComponentProperties(): the defaults of the type, each replaced by what the element has now.
data::Value getComponentProperties(const QString& typeName, runtime::DisplayObject& element);

/// The first text element in an annotation's drawing, the first image element in any other sprite's, or null.
runtime::DisplayObject* getInnerElement(runtime::DisplayObject* element);

} // namespace yorvex
