#pragma once

#include "data/Value.h"
#include "runtime/events/EventDispatcher.h"

#include <QHash>

#include <algorithm>
#include <memory>
#include <vector>

namespace yorvex {

/// Tells that a field of a data object has got another value.
class PropertyChangeEvent final : public runtime::Event {
public:
    static constexpr std::string_view PROPERTY_CHANGE = "propertyChange";

    PropertyChangeEvent(QString property, data::Value oldValue, data::Value newValue)
        : Event(PROPERTY_CHANGE), property(std::move(property)), oldValue(std::move(oldValue)),
          newValue(std::move(newValue))
    {
    }

    QString property;
    data::Value oldValue;
    data::Value newValue;
};

/// What the application notes about a symbol or link that was created while it ran. Every field announces its changes.
class DataObject : public runtime::EventDispatcher {
public:
    template <typename T>
    class Field final {
    public:
        Field(DataObject& owner, const char* name, T initial = {}) : m_owner(owner), m_name(name), m_value(initial) {}

        const T& get() const { return m_value; }
        void set(const T& value)
        {
            const data::Value before = std::exchange(m_value, value);
            if (!before.strictlyEquals(value))
                m_owner.dispatchEvent(PropertyChangeEvent(m_name, before, value));
        }

    private:
        DataObject& m_owner;
        const char* m_name;
        T m_value;
    };

    /// The element's data-object id.
    Field<QString> uid{*this, "uid"};
    /// The element's tag.
    Field<QString> type{*this, "type"};
    /// The element's caption.
    Field<QString> name{*this, "name"};
    Field<QString> color{*this, "color"};
    Field<data::Value> data{*this, "data"};
};

/// The data object of a symbol.
class YxObject final : public DataObject {
public:
    /// How many symbols are composed into this one.
    Field<double> compositions{*this, "compositions"};
    Field<QString> master{*this, "master"};
    Field<QString> did{*this, "did"};
    Field<QString> spriteid{*this, "spriteid"};
};

/// The data object of a link.
class YxLinks final : public DataObject {
public:
    /// The data-object ids of the link's source and target.
    Field<QString> start{*this, "start"};
    Field<QString> end{*this, "end"};
};

/// Data objects in the order of their creation.
template <typename Record>
class DataObjectList final {
public:
    const std::vector<std::shared_ptr<Record>>& records() const { return m_records; }
    void add(std::shared_ptr<Record> record) { m_records.push_back(std::move(record)); }

    Record* find(const QString& uid) const
    {
        const auto found = position(uid);
        return found == m_records.end() ? nullptr : found->get();
    }

    void remove(const QString& uid)
    {
        if (const auto found = position(uid); found != m_records.end())
            m_records.erase(found);
    }

    /// Drops the records of all the elements, each known by its data-object id, in one pass: as `remove` for each, the
    /// first record of an id for each element of it, so that another drawing's records of the same ids stay.
    template <class Elements>
    void removeAll(const Elements& elements)
    {
        if (m_records.empty())
            return;
        QHash<QString, int> leaving;
        leaving.reserve(static_cast<qsizetype>(elements.size()));
        for (const auto* element : elements) {
            if (QString uid = element->dataobjectid(); !uid.isEmpty())
                ++leaving[std::move(uid)];
        }
        std::erase_if(m_records, [&](const auto& record) {
            const auto found = leaving.find(record->uid.get());
            if (found == leaving.end() || *found == 0)
                return false;
            --*found;
            return true;
        });
    }

private:
    auto position(const QString& uid) const
    {
        return std::find_if(m_records.begin(), m_records.end(),
                            [&](const auto& record) { return !uid.isEmpty() && record->uid.get() == uid; });
    }

    std::vector<std::shared_ptr<Record>> m_records;
};

} // namespace yorvex
