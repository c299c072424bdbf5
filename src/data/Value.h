#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

class QDateTime;

namespace data {

struct Member;

/// A piece of stored or received data: what JSON and AMF3 are read into, and what records are made of.
///
///     Value record = Value::map({{"name", "db1"}, {"ports", Value::list({80, 443})}});
///     record["ports"][1].toInt();    // 443
///     record["no"]["such"].isAbsent(); // reading never fails
///     record["ports"].append(8080);  // changes the list inside the record
///
/// Lists and maps are shared by reference: a copy of the Value is the same container, and deepCopy() makes another.
/// Maps keep the order in which their keys were first set. A container never comes to hold itself, however indirectly
/// (a deep copy is stored in such a case), so values cannot leak and walks over them end.
class Value final {
public:
    enum class Type { Absent, Null, Boolean, Number, Text, Bytes, Date, List, Map };

    /// An absent value.
    Value() = default;
    Value(std::nullptr_t) : m_data(nullptr) {}
    template <std::same_as<bool> T>
    Value(T flag) : m_data(flag)
    {
    }
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>) Value(T number) : m_data(static_cast<double>(number)) {}
    Value(QString text) : m_data(std::move(text)) {}
    Value(const char* text) : m_data(QString::fromUtf8(text)) {}

    Value(const Value&) = default;
    /// Leaves `other` absent.
    Value(Value&& other) noexcept : m_data(std::move(other.m_data))
    {
        // Moved from, the text or container is empty already, and nothing is left to free.
        other.m_data.emplace<std::monostate>();
    }
    ~Value() = default;
    // Not for temporaries: `record["a"] = 1` would change nothing. Use set().
    Value& operator=(const Value&) & = default;
    Value& operator=(Value&& other) & noexcept
    {
        m_data = std::exchange(other.m_data, {});
        return *this;
    }

    static Value null() { return {nullptr}; }
    static Value bytes(QByteArray bytes);
    static Value date(double millisecondsSinceEpoch);
    static Value date(const QDateTime& time);
    static Value list(std::vector<Value> items = {});
    static Value map();
    static Value map(std::initializer_list<Member> members);
    /// As set() one after the other: a key that comes again keeps its first place and takes the later value.
    static Value map(std::vector<Member> members);

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isAbsent() const { return type() == Type::Absent; }
    bool isNull() const { return type() == Type::Null; }
    /// Absent or null.
    bool isNullish() const { return isAbsent() || isNull(); }
    bool isBoolean() const { return type() == Type::Boolean; }
    bool isNumber() const { return type() == Type::Number; }
    bool isText() const { return type() == Type::Text; }
    bool isBytes() const { return type() == Type::Bytes; }
    bool isDate() const { return type() == Type::Date; }
    bool isList() const { return type() == Type::List; }
    bool isMap() const { return type() == Type::Map; }
    bool isContainer() const { return isList() || isMap(); }

    /// Truthiness. False for absent, null, false, 0, NaN and the empty text; "0", "false" and empty containers are
    /// true.
    bool toBool() const;
    explicit operator bool() const { return toBool(); }
    /// Absent is NaN, null 0, Booleans 0 and 1, a date its milliseconds; anything else is its text read by toNumber().
    double toNumber() const;
    /// A number stays as it is; anything else gives the leading decimal number of its text, or NaN.
    double parseFloat() const;
    /// toNumber() truncated and wrapped into 32 bits; NaN gives 0.
    std::int32_t toInt() const;
    std::uint32_t toUInt() const;
    /// The text to show or send. Absent and null give the empty text, bytes are read as UTF-8, a date is written in
    /// ISO 8601, a list is its items joined by "," and a map is "[object Object]".
    QString toString() const;
    /// The bytes themselves, or the UTF-8 of toString().
    QByteArray toBytes() const;
    /// The time of a date or of a number of milliseconds; invalid otherwise.
    QDateTime toDateTime() const;
    /// This value, or `fallback` when it is absent or null.
    Value valueOr(const Value& fallback) const { return isNullish() ? fallback : *this; }

    /// The number of items or members; 0 for anything that is no container.
    int size() const;
    bool isEmpty() const { return size() == 0; }
    /// Whether a map has the key, also with a null value. A list has the keys "0", "1" and so on.
    bool has(const QString& key) const;
    bool has(const char* key) const;
    /// The member or item, or an absent value. Servers send lists and maps in each other's place, so a list answers to
    /// the key "2" and a map to the index 2 (as that key).
    Value operator[](const QString& key) const;
    /// The same for a key written in the program, in UTF-8, which a map of a record's size finds without a text made.
    Value operator[](const char* key) const;
    /// The same for a Latin-1 key, which needs no look at its bytes before the search: `record["type"_L1]`.
    Value operator[](QLatin1StringView key) const;
    /// What operator[] gives for each of `keys`, read in one pass over a map: for code that reads several members of
    /// each of many records.
    template <std::size_t N>
    std::array<Value, N> pick(const std::array<QLatin1StringView, N>& keys) const
    {
        std::array<Value, N> values;
        pick(keys.data(), N, values.data());
        return values;
    }
    template <std::integral T>
    Value operator[](T index) const
    {
        return itemAt(static_cast<qsizetype>(index));
    }
    /// The first item or member value, or an absent value.
    Value first() const;

    // These three are snapshots, so a loop over them may change the container. Each serves lists and maps alike.
    QStringList keys() const;
    std::vector<Value> values() const;
    std::vector<Member> members() const;

    /// Sets a member; a key that exists keeps its place. A list takes the keys of its own items; in all other cases a
    /// value that is no map is first replaced by an empty one.
    void set(const QString& key, Value value);
    /// The member under `key`, which is first set to an empty map unless it is a map.
    Value ensureMap(const QString& key);
    /// Removes a member of a map, and tells whether there was one.
    bool remove(const QString& key);
    /// Adds an item to a list. A value that is no list is first replaced by an empty one.
    void append(Value item);
    /// Inserts an item before `index`, which is clamped to the list. A value that is no list is replaced likewise.
    void insert(int index, Value item);
    /// Replaces an item of a list; an index outside it is ignored.
    void setAt(int index, Value item);
    void removeAt(int index);
    /// Empties a container.
    void clear();

    /// A new container with the same items or members.
    Value shallowCopy() const;
    /// A value that shares no container with this one.
    Value deepCopy() const;

    /// Equality with conversions: absent equals null (and they equal nothing else), 1 equals "1" and true, "" equals 0.
    /// Two texts are compared as texts, and a container equals only itself.
    bool looselyEquals(const Value& other) const;
    /// The same type and the same scalar, or the very same container.
    bool strictlyEquals(const Value& other) const;
    /// The same type and contents, all the way down. The order of a map's keys does not count, and NaN equals NaN.
    bool operator==(const Value& other) const;

private:
    struct Date {
        double milliseconds;
        bool operator==(const Date&) const = default;
    };
    using List = std::vector<Value>;
    struct Map;

    List* asList() const;
    Map* asMap() const;
    const void* container() const;
    Value itemAt(qsizetype index) const;
    void pick(const QLatin1StringView* keys, std::size_t count, Value* values) const;
    bool reaches(const void* target) const;
    Value withoutCycle(Value value) const;

    // In the order of Type.
    std::variant<std::monostate, std::nullptr_t, bool, double, QString, QByteArray, Date, std::shared_ptr<List>,
                 std::shared_ptr<Map>>
        m_data;
};

/// A key of a map with its value.
struct Member {
    QString key;
    Value value;
};

/// Writes the value as JSON, for diagnostics.
std::ostream& operator<<(std::ostream& stream, const Value& value);

} // namespace data
