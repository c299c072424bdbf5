/*
 * Serves a page's controls through their interfaces: proxies that report changed members, a date
 * field put back to empty, and a tree given new children without losing the user's place.
 */
#include "session/FormControls.h"

#include "session/YxFlexLib.h"

#include <QDate>

namespace yorvex {

using data::Value;

void ObjectProxy::set(const QString& key, const Value& value)
{
    const Value oldValue = m_record[key];
    m_record.set(key, value);
    // The record already holds the new value when the listener runs; setting a strictly equal one
    // calls nobody.
    if (m_listener && !oldValue.strictlyEquals(value))
        m_listener(key, oldValue, value);
}

std::vector<ObjectProxy> applyObjectProxy(const Value& list)
{
    const std::vector<Value> records = list.values();
    return std::vector<ObjectProxy>(records.begin(), records.end());
}

void resetDateField(DateField& field)
{
    const QDate today = QDate::currentDate();
    field.setCalendarOpen(true);
    field.showMonth(today.year(), today.month());
    field.clear();
    field.setCalendarOpen(false);
}

void forceTreeRedraw(TreeControl& tree, const Value& items, const Value& id, const Value& children)
{
    // Both are read before setData(), which closes the items and scrolls to the top.
    const Value openItems = tree.openItems();
    const double scrollPosition = tree.verticalScrollPosition();
    if (const QString key = YxFlexLib::getTreeIndex(items, id); !key.isNull())
        items[key].set("children", children);

    tree.setData(items);
    tree.setOpenItems(openItems);
    // The scroll range is that of the old rows until the tree has been laid out.
    tree.validateNow();
    tree.setVerticalScrollPosition(scrollPosition);
}

} // namespace yorvex
