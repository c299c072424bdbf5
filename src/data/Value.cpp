#include "data/Value.h"

#include "data/Json.h"
#include "data/Numbers.h"
#include "data/ShortHash.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>

namespace data {

namespace {

/// The list index that a key spells, or -1.
qsizetype indexOfKey(const QString& key)
{
    if (key.isEmpty() || !key.front().isDigit())
        return -1;
    const int index = key.toInt();
    return key == QString::number(index) ? index : -1;
}

/// The key as Latin-1, which it reads alike as UTF-8 when it is ASCII; none otherwise.
std::optional<QLatin1StringView> asciiKey(const char* key)
{
    // Its length and whether it is ASCII, in one pass.
    const char* end = key;
    uchar bits = 0;
    for (; *end; ++end)
        bits |= uchar(*end);
    return bits < 0x80 ? std::optional(QLatin1StringView(key, end - key)) : std::nullopt;
}

/// Keys are short, and a call to compare them costs more than comparing them.
bool isKey(const QString& text, QLatin1StringView key)
{
    if (text.size() != key.size())
        return false;
    const QChar* unit = text.constData();
    for (const char byte : key) {
        if (unit++->unicode() != uchar(byte))
            return false;
    }
    return true;
}

/// Where each key of a large map is: an array in which a search starts at a hash of the key's UTF-16 and goes on to
/// the next free place, so a look-up touches one or two neighbouring places. A place holds the hash, which settles most
/// comparisons, and the position among the members plus one; 0 marks a free place.
class KeyIndex final {
public:
    bool isEmpty() const { return m_count == 0; }
    void clear() { *this = {}; }
    void reserve(std::size_t count)
    {
        if (4 * count > 3 * m_slots.size())
            rehash(count);
    }

    /// The position of the key among `members`, or -1.
    qsizetype find(const QString& key, const std::vector<Member>& members) const
    {
        if (m_slots.empty())
            return -1;
        const std::uint32_t hash = hashOf(key);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = hash & mask; m_slots[at].place != 0; at = (at + 1) & mask) {
            const Slot& slot = m_slots[at];
            if (slot.hash == hash && members[slot.place - 1].key == key)
                return slot.place - 1;
        }
        return -1;
    }

    /// Notes where the key of `members[position]` is, unless the index has the key already, and answers whether it did
    /// so.
    bool insert(qsizetype position, const std::vector<Member>& members)
    {
        reserve(m_count + 1);
        const QString& key = members[position].key;
        const std::uint32_t hash = hashOf(key);
        const std::size_t mask = m_slots.size() - 1;
        std::size_t at = hash & mask;
        for (; m_slots[at].place != 0; at = (at + 1) & mask) {
            if (m_slots[at].hash == hash && members[m_slots[at].place - 1].key == key)
                return false;
        }
        // A map's members are far fewer than a place can number, as each takes tens of bytes.
        m_slots[at] = {hash, std::uint32_t(position + 1)};
        ++m_count;
        return true;
    }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t place = 0;
    };

    static std::uint32_t hashOf(const QString& key)
    {
        const auto* units = reinterpret_cast<const char*>(key.constData());
        return std::uint32_t(shortHash(std::string_view(units, std::size_t(key.size()) * sizeof(QChar)), hashSeed()));
    }

    void rehash(std::size_t count)
    {
        std::size_t size = 64;
        while (4 * count > 3 * size)
            size *= 2;
        std::vector<Slot> old(size);
        old.swap(m_slots);
        const std::size_t mask = m_slots.size() - 1;
        for (const Slot& slot : old) {
            if (slot.place == 0)
                continue;
            std::size_t at = slot.hash & mask;
            while (m_slots[at].place != 0)
                at = (at + 1) & mask;
            m_slots[at] = slot;
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

} // namespace

/// Members in their order. Small maps, which most are, are searched; larger ones keep an index.
struct Value::Map {
    static constexpr qsizetype largestUnindexed = 32;

    std::vector<Member> members;
    KeyIndex positions;

    Member* find(const QString& key)
    {
        if (positions.isEmpty()) {
            const auto found =
                std::find_if(members.begin(), members.end(), [&](const Member& member) { return member.key == key; });
            return found == members.end() ? nullptr : &*found;
        }
        const qsizetype position = positions.find(key, members);
        return position < 0 ? nullptr : &members[position];
    }

    /// For a map without an index.
    const Member* findUnindexed(QLatin1StringView key) const
    {
        const auto found =
            std::find_if(members.begin(), members.end(), [&](const Member& member) { return isKey(member.key, key); });
        return found == members.end() ? nullptr : &*found;
    }

    void set(const QString& key, Value value)
    {
        if (Member* member = find(key)) {
            member->value = std::move(value);
            return;
        }
        members.push_back({key, std::move(value)});
        // A map that outgrows the search is indexed whole, and a larger one takes the new key.
        indexFrom(positions.isEmpty() ? 0 : std::ssize(members) - 1);
    }

    bool remove(const QString& key)
    {
        const Member* member = find(key);
        if (!member)
            return false;
        members.erase(members.begin() + (member - members.data()));
        // The members after it have moved up a place.
        positions.clear();
        indexFrom(0);
        return true;
    }

    /// Takes `from` as the members when no key comes twice in it, and answers whether it did.
    bool adoptDistinct(std::vector<Member>& from)
    {
        if (std::ssize(from) <= largestUnindexed) {
            for (auto member = from.begin(); member != from.end(); ++member) {
                if (std::any_of(from.begin(), member, [&](const Member& other) { return other.key == member->key; }))
                    return false;
            }
        } else {
            positions.reserve(from.size());
            for (qsizetype position = 0; position < std::ssize(from); ++position) {
                if (!positions.insert(position, from)) {
                    positions.clear();
                    return false;
                }
            }
        }
        members = std::move(from);
        return true;
    }

    void indexFrom(qsizetype first)
    {
        if (std::ssize(members) <= largestUnindexed) {
            positions.clear();
            return;
        }
        for (qsizetype position = first; position < std::ssize(members); ++position)
            positions.insert(position, members);
    }
};

Value Value::bytes(QByteArray bytes)
{
    Value value;
    value.m_data = std::move(bytes);
    return value;
}

Value Value::date(double millisecondsSinceEpoch)
{
    Value value;
    value.m_data = Date{millisecondsSinceEpoch};
    return value;
}

Value Value::date(const QDateTime& time)
{
    return date(time.isValid() ? static_cast<double>(time.toMSecsSinceEpoch()) : notANumber);
}

Value Value::list(std::vector<Value> items)
{
    Value value;
    value.m_data = std::make_shared<List>(std::move(items));
    return value;
}

Value Value::map()
{
    Value value;
    value.m_data = std::make_shared<Map>();
    return value;
}

Value Value::map(std::initializer_list<Member> members)
{
    Value value = map();
    for (const Member& member : members)
        value.asMap()->set(member.key, member.value);
    return value;
}

Value Value::map(std::vector<Member> members)
{
    Value value = map();
    Map& target = *value.asMap();
    // Readers hand over maps whose keys come once each, as they are: the list is taken, not copied member by member.
    if (target.adoptDistinct(members))
        return value;
    target.members.reserve(members.size());
    for (Member& member : members)
        target.set(member.key, std::move(member.value));
    return value;
}

bool Value::toBool() const
{
    switch (type()) {
    case Type::Absent:
    case Type::Null:
        return false;
    case Type::Boolean:
        return std::get<bool>(m_data);
    case Type::Number:
        return toNumber() != 0 && !std::isnan(toNumber());
    case Type::Text:
        return !std::get<QString>(m_data).isEmpty();
    default:
        return true;
    }
}

double Value::toNumber() const
{
    switch (type()) {
    case Type::Absent:
    case Type::Map:
        return notANumber;
    case Type::Null:
        return 0;
    case Type::Boolean:
        return std::get<bool>(m_data) ? 1 : 0;
    case Type::Number:
        return std::get<double>(m_data);
    case Type::Date:
        return std::get<Date>(m_data).milliseconds;
    default:
        return data::toNumber(toString());
    }
}

double Value::parseFloat() const
{
    return isNumber() ? toNumber() : data::parseFloat(toString());
}

std::int32_t Value::toInt() const
{
    return toInt32(toNumber());
}

std::uint32_t Value::toUInt() const
{
    return toUInt32(toNumber());
}

QString Value::toString() const
{
    switch (type()) {
    case Type::Boolean:
        return toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Type::Number:
        return data::toString(toNumber());
    case Type::Text:
        return std::get<QString>(m_data);
    case Type::Bytes:
        return QString::fromUtf8(toBytes());
    case Type::Date:
        return toDateTime().toUTC().toString(Qt::ISODateWithMs);
    case Type::List: {
        QStringList texts;
        for (const Value& item : *asList())
            texts.append(item.toString());
        return texts.join(u',');
    }
    case Type::Map:
        return QStringLiteral("[object Object]");
    default:
        return {};
    }
}

QByteArray Value::toBytes() const
{
    return isBytes() ? std::get<QByteArray>(m_data) : toString().toUtf8();
}

QDateTime Value::toDateTime() const
{
    constexpr double furthestTime = 8.64e15;
    if ((!isDate() && !isNumber()) || !(std::abs(toNumber()) <= furthestTime))
        return {};
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(toNumber()));
}

int Value::size() const
{
    if (const List* items = asList())
        return static_cast<int>(items->size());
    return isMap() ? static_cast<int>(asMap()->members.size()) : 0;
}

bool Value::has(const QString& key) const
{
    if (Map* map = asMap())
        return map->find(key) != nullptr;
    const qsizetype index = indexOfKey(key);
    return index >= 0 && index < size();
}

bool Value::has(const char* key) const
{
    const Map* map = asMap();
    const std::optional<QLatin1StringView> ascii = map && map->positions.isEmpty() ? asciiKey(key) : std::nullopt;
    return ascii ? map->findUnindexed(*ascii) != nullptr : has(QString::fromUtf8(key));
}

Value Value::operator[](const char* key) const
{
    // Code reads its records by the keys it names, many times for each element of a dashboard. Such a key is ASCII, as
    // long in UTF-16 as it is in bytes, so most members are passed over by their length alone.
    const Map* map = asMap();
    if (const auto ascii = map && map->positions.isEmpty() ? asciiKey(key) : std::nullopt) {
        const Member* member = map->findUnindexed(*ascii);
        return member ? member->value : Value();
    }
    return (*this)[QString::fromUtf8(key)];
}

Value Value::operator[](QLatin1StringView key) const
{
    const Map* map = asMap();
    if (map && map->positions.isEmpty()) {
        const Member* member = map->findUnindexed(key);
        return member ? member->value : Value();
    }
    return (*this)[QString(key)];
}

void Value::pick(const QLatin1StringView* keys, std::size_t count, Value* values) const
{
    const Map* map = asMap();
    if (!map || !map->positions.isEmpty()) {
        for (std::size_t index = 0; index < count; ++index)
            values[index] = (*this)[keys[index]];
        return;
    }
    // Keys come once each in a map, so a member is the value of every key that names it and of no other.
    for (const Member& member : map->members) {
        for (std::size_t index = 0; index < count; ++index) {
            if (isKey(member.key, keys[index]))
                values[index] = member.value;
        }
    }
}

Value Value::operator[](const QString& key) const
{
    if (Map* map = asMap()) {
        const Member* member = map->find(key);
        return member ? member->value : Value();
    }
    return isList() ? itemAt(indexOfKey(key)) : Value();
}

Value Value::itemAt(qsizetype index) const
{
    if (isMap())
        return (*this)[QString::number(index)];
    return index >= 0 && index < size() ? (*asList())[index] : Value();
}

Value Value::first() const
{
    if (isEmpty())
        return {};
    return isList() ? asList()->front() : asMap()->members.front().value;
}

QStringList Value::keys() const
{
    QStringList keys;
    for (const Member& member : members())
        keys.append(member.key);
    return keys;
}

std::vector<Value> Value::values() const
{
    if (const List* items = asList())
        return *items;
    std::vector<Value> values;
    values.reserve(size());
    if (const Map* map = asMap()) {
        for (const Member& member : map->members)
            values.push_back(member.value);
    }
    return values;
}

std::vector<Member> Value::members() const
{
    if (const Map* map = asMap())
        return map->members;
    std::vector<Member> members;
    members.reserve(size());
    for (int index = 0; index < size(); ++index)
        members.push_back({QString::number(index), itemAt(index)});
    return members;
}

void Value::set(const QString& key, Value value)
{
    if (isList() && has(key)) {
        setAt(key.toInt(), std::move(value));
        return;
    }
    if (!isMap())
        *this = map();
    asMap()->set(key, withoutCycle(std::move(value)));
}

Value Value::ensureMap(const QString& key)
{
    if (!(*this)[key].isMap())
        set(key, map());
    return (*this)[key];
}

bool Value::remove(const QString& key)
{
    return isMap() && asMap()->remove(key);
}

void Value::append(Value item)
{
    insert(size(), std::move(item));
}

void Value::insert(int index, Value item)
{
    if (!isList())
        *this = list();
    asList()->insert(asList()->begin() + std::clamp(index, 0, size()), withoutCycle(std::move(item)));
}

void Value::setAt(int index, Value item)
{
    if (isList() && index >= 0 && index < size())
        (*asList())[index] = withoutCycle(std::move(item));
}

void Value::removeAt(int index)
{
    if (isList() && index >= 0 && index < size())
        asList()->erase(asList()->begin() + index);
}

void Value::clear()
{
    if (List* items = asList())
        items->clear();
    else if (Map* map = asMap())
        *map = {};
}

Value Value::shallowCopy() const
{
    Value copy = *this;
    if (const List* items = asList())
        copy.m_data = std::make_shared<List>(*items);
    else if (const Map* map = asMap())
        copy.m_data = std::make_shared<Map>(*map);
    return copy;
}

Value Value::deepCopy() const
{
    // Each item is copied once, as what it must become: a scalar as it is, a container deeply.
    const auto copyOf = [](const Value& value) { return value.isContainer() ? value.deepCopy() : value; };
    if (const List* items = asList()) {
        List copy;
        copy.reserve(items->size());
        for (const Value& item : *items)
            copy.push_back(copyOf(item));
        return list(std::move(copy));
    }
    if (const Map* map = asMap()) {
        auto copy = std::make_shared<Map>();
        copy->members.reserve(map->members.size());
        for (const Member& member : map->members)
            copy->members.push_back({member.key, copyOf(member.value)});
        copy->positions = map->positions;
        Value value;
        value.m_data = std::move(copy);
        return value;
    }
    return *this;
}

bool Value::looselyEquals(const Value& other) const
{
    if (isNullish() || other.isNullish())
        return isNullish() && other.isNullish();
    if (type() == other.type() || (isContainer() && other.isContainer()))
        return strictlyEquals(other);
    const auto isNumeric = [](const Value& value) { return value.isNumber() || value.isBoolean(); };
    return isNumeric(*this) || isNumeric(other) ? toNumber() == other.toNumber() : toString() == other.toString();
}

bool Value::strictlyEquals(const Value& other) const
{
    return m_data == other.m_data;
}

bool Value::operator==(const Value& other) const
{
    if (strictlyEquals(other))
        return true;
    if (type() != other.type() || size() != other.size())
        return false;
    if (const List* items = asList())
        return *items == *other.asList();
    if (const Map* map = asMap()) {
        return std::all_of(map->members.begin(), map->members.end(), [&](const Member& member) {
            const Member* counterpart = other.asMap()->find(member.key);
            return counterpart && counterpart->value == member.value;
        });
    }
    return (isNumber() || isDate()) && std::isnan(toNumber()) && std::isnan(other.toNumber());
}

Value::List* Value::asList() const
{
    const auto* items = std::get_if<std::shared_ptr<List>>(&m_data);
    return items ? items->get() : nullptr;
}

Value::Map* Value::asMap() const
{
    const auto* map = std::get_if<std::shared_ptr<Map>>(&m_data);
    return map ? map->get() : nullptr;
}

const void* Value::container() const
{
    return isList() ? static_cast<const void*>(asList()) : asMap();
}

bool Value::reaches(const void* target) const
{
    if (container() == target)
        return true;
    // Most containers that are stored hold only scalars, as a received status does, and need no walk.
    const auto isContainer = [](const Value& value) { return value.isContainer(); };
    const List* ownItems = asList();
    const bool holdsContainer = ownItems ? std::any_of(ownItems->begin(), ownItems->end(), isContainer)
                                         : std::any_of(asMap()->members.begin(), asMap()->members.end(),
                                                       [&](const Member& member) { return isContainer(member.value); });
    if (!holdsContainer)
        return false;
    std::vector<const Value*> pending{this};
    QSet<const void*> seen;
    const auto visit = [&](const Value& value) {
        if (value.isContainer() && !seen.contains(value.container())) {
            seen.insert(value.container());
            pending.push_back(&value);
        }
    };
    while (!pending.empty()) {
        const Value* value = pending.back();
        pending.pop_back();
        if (value->container() == target)
            return true;
        if (const List* items = value->asList()) {
            std::for_each(items->begin(), items->end(), visit);
        } else {
            for (const Member& member : value->asMap()->members)
                visit(member.value);
        }
    }
    return false;
}

Value Value::withoutCycle(Value value) const
{
    // A container that only this handle holds is inside nothing, which spares the walk while a tree is being built.
    const long holders = isList() ? std::get<std::shared_ptr<List>>(m_data).use_count()
                                  : std::get<std::shared_ptr<Map>>(m_data).use_count();
    if (holders > 1 && value.isContainer() && value.reaches(container()))
        return value.deepCopy();
    return value;
}

std::ostream& operator<<(std::ostream& stream, const Value& value)
{
    return stream << (value.isAbsent() ? "absent" : toJson(value).toStdString());
}

} // namespace data
