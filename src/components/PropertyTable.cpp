/*
 * Copies the base table's entries and then inserts the class's own over them, so `find` needs a
 * single hash lookup and no walk up the classes.
 */
#include "components/PropertyTable.h"

namespace components {

PropertyTable::PropertyTable(const PropertyTable* base, std::initializer_list<Property> properties)
{
    if (base)
        m_properties = base->m_properties;
    for (const Property& property : properties)
        m_properties.insert(property.name, property);
}

const Property* PropertyTable::find(const QString& name) const
{
    const auto found = m_properties.constFind(name);
    return found == m_properties.cend() ? nullptr : &*found;
}

} // namespace components
