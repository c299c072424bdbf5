#pragma once

#include "data/Value.h"

#include <QString>

/// An element record is the map that a dashboard stores for one symbol, link, widget or picture: its kind ("type",
/// "value", "oid"), its "properties", the monitored object that it shows ("objectType", "selectedItem" and the other
/// "selected..." members) and, once a status has come, the last result ("dataresult"). Records stay plain values
/// because the server adds members of its own and widgets share them. These functions hold the rules for reading them.
namespace yorvex {

enum class ElementType { None, Symbol, Link, Sprite, Image };

/// Stored records spell the symbol kind in several ways, so any unknown "type" is a symbol.
ElementType elementType(const data::Value& record);
/// The same for the record's "type" member, read along with others.
ElementType elementTypeOf(const data::Value& type);

/// Gives a widget record of an older dashboard the type name and class path of today.
void convertLegacyRecord(data::Value& record);

/// The present type name of a chart or grid that older dashboards name differently; any other name as it is.
QString convertType(const QString& typeName);

/// Whether the record names a monitored object, and so takes part in the status refresh.
bool showsMonitoredObject(const data::Value& record);
/// The same for the record's "objectType" and "selectedItem" members, read along with others.
inline bool showsMonitoredObject(const data::Value& objectType, const data::Value& selectedItem)
{
    // Type 0 is a host, so presence counts here and truth does not.
    return !objectType.isNullish() && !selectedItem.isNullish();
}

} // namespace yorvex
