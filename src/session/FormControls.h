#pragma once

#include "data/Value.h"

#include <functional>

/// What the service library does for the controls of a page that embeds the stand-alone viewer. The controls are the
/// page's own; it presents them through these small interfaces.
namespace yorvex {

/// A record that tells a listener when one of its members is given another value.
class ObjectProxy final {
public:
    using Listener = std::function<void(const QString& key, const data::Value& oldValue, const data::Value& newValue)>;

    explicit ObjectProxy(data::Value record) : m_record(std::move(record)) {}

    const data::Value& record() const { return m_record; }
    void set(const QString& key, const data::Value& value);
    void setListener(Listener listener) { m_listener = std::move(listener); }

private:
    data::Value m_record;
    Listener m_listener;
};

/// A proxy for each record of the list.
std::vector<ObjectProxy> applyObjectProxy(const data::Value& list);

class DateField {
public:
    virtual ~DateField() = default;

    virtual void setCalendarOpen(bool open) = 0;
    /// January is 1.
    virtual void showMonth(int year, int month) = 0;
    /// Clears the selected date and the text.
    virtual void clear() = 0;
};

/// Empties the field, and turns its calendar back to the present month.
void resetDateField(DateField& field);

class TreeControl {
public:
    virtual ~TreeControl() = default;

    /// Closes every item and scrolls to the top.
    virtual void setData(const data::Value& items) = 0;
    virtual data::Value openItems() const = 0;
    virtual void setOpenItems(const data::Value& items) = 0;
    virtual double verticalScrollPosition() const = 0;
    virtual void setVerticalScrollPosition(double position) = 0;
    virtual void validateNow() = 0;
};

/// Gives the item with that id its children, and shows the tree anew as the user had left it.
void forceTreeRedraw(TreeControl& tree, const data::Value& items, const data::Value& id, const data::Value& children);

} // namespace yorvex
