#include "viewer/properties/RecordMerging.h"

namespace yorvex {

using data::Value;

Value mergeObjects2(const Value& base, const Value& overlay)
{
    Value merged = base.isMap() ? base.deepCopy() : Value::map();
    for (const auto& [key, value] : overlay.members())
        merged.set(key, key == "style" && merged.has(key) ? mergeObjects2(merged[key], value) : value.deepCopy());
    return merged;
}

Value mergeObjects(const Value& first, const Value& second)
{
    Value merged = first.isMap() ? first.shallowCopy() : Value::map();
    merged.remove("style");
    for (const auto& [key, value] : second.members())
        merged.set(key, key == "style" && first.has(key) ? mergeObjects(first[key], value) : value);
    return merged;
}

Value intersectObjects(const Value& base, const Value& overlay)
{
    Value common = Value::map();
    for (const QString& key : base.keys()) {
        if (overlay.has(key))
            common.set(key, overlay[key]);
    }
    return common;
}

} // namespace yorvex
