/*
 * Encodes a value as AMF3 by walking it recursively and appending to one buffer. Each value starts
 * with its marker, followed by a number, a sized run of bytes or its members. Short texts and the
 * traits of maps are written once and referred to afterwards, which works only while the counts
 * here match the tables that a reader builds. Lists, maps, dates and bytes are written out in full
 * each time.
 */
#include "data/Amf3.h"

#include "data/Amf3Marker.h"
#include "data/Numbers.h"

#include <QHash>
#include <QtEndian>

#include <cmath>

namespace data {

namespace {

/// Object headers: new traits that are dynamic and have no sealed members, and a reference to the first traits.
constexpr qsizetype newDynamicTraits = 0b1011;
constexpr qsizetype firstTraitsAgain = 0b01;

class Amf3Writer final {
public:
    const QByteArray& bytes() const { return m_bytes; }

    void writeValue(const Value& value)
    {
        switch (value.type()) {
        case Value::Type::Absent:
            return writeMarker(Amf3Marker::Undefined);
        case Value::Type::Null:
            return writeMarker(Amf3Marker::Null);
        case Value::Type::Boolean:
            return writeMarker(value ? Amf3Marker::True : Amf3Marker::False);
        case Value::Type::Number:
            return writeNumber(value.toNumber());
        case Value::Type::Text:
            writeMarker(Amf3Marker::String);
            return writeString(value.toString());
        case Value::Type::Bytes:
            writeMarker(Amf3Marker::ByteArray);
            return writeSized(value.toBytes());
        case Value::Type::Date:
            writeMarker(Amf3Marker::Date);
            writeInlineHeader(0);
            return writeDouble(value.toNumber());
        case Value::Type::List:
            return writeList(value);
        case Value::Type::Map:
            return writeMap(value);
        }
    }

private:
    void writeByte(qsizetype byte) { m_bytes.append(static_cast<char>(byte)); }
    void writeMarker(Amf3Marker marker) { writeByte(static_cast<qsizetype>(marker)); }
    // The set low bit says that the content follows, as opposed to a reference.
    void writeInlineHeader(qsizetype count) { writeU29(count << 1 | 1); }

    void writeU29(qsizetype bits)
    {
        // From 2^21 on, four bytes are needed, and the last carries eight bits instead of seven,
        // hence the shifts of 22, 15 and 8.
        if (bits >= 1 << 21) {
            for (const int shift : {22, 15, 8})
                writeByte(bits >> shift | 0x80);
            writeByte(bits);
            return;
        }
        // Leading groups that would be empty are left out: 300 skips the first shift and becomes
        // 0x82 0x2C. Higher bits are cut off in writeByte().
        for (const int shift : {14, 7}) {
            if (bits >= 1 << shift)
                writeByte(bits >> shift | 0x80);
        }
        writeByte(bits & 0x7F);
    }

    void writeDouble(double number)
    {
        m_bytes.resize(m_bytes.size() + qsizetype{sizeof number});
        qToBigEndian(number, m_bytes.end() - sizeof number);
    }

    void writeNumber(double number)
    {
        const std::int32_t whole = toInt32(number);
        const bool isNegativeZero = number == 0 && std::signbit(number);
        // Fractions and NaN differ from their whole part and go out as doubles, as does negative
        // zero, whose sign an integer would lose.
        if (whole == number && whole >= -amf3IntegerLimit && whole < amf3IntegerLimit && !isNegativeZero) {
            writeMarker(Amf3Marker::Integer);
            // Keeps the low 29 bits, so -1 becomes 0x1FFFFFFF.
            writeU29(whole & (2 * amf3IntegerLimit - 1));
        } else {
            writeMarker(Amf3Marker::Double);
            writeDouble(number);
        }
    }

    void writeSized(const QByteArray& bytes)
    {
        writeInlineHeader(bytes.size());
        m_bytes.append(bytes);
    }

    void writeString(const QString& text)
    {
        // Long texts are repeated: references to them could expand beyond what the reader allows.
        constexpr qsizetype longestShared = 64;
        if (!text.isEmpty() && text.size() <= longestShared) {
            if (const auto known = m_strings.constFind(text); known != m_strings.cend())
                return writeU29(*known << 1);
            m_strings.insert(text, m_stringCount);
        }
        // Long texts are counted although they are never looked up, because the reader stores them
        // too. After a text of 70 characters at index 0, a new short one has index 1.
        if (!text.isEmpty())
            ++m_stringCount;
        writeSized(text.toUtf8());
    }

    void writeList(const Value& list)
    {
        writeMarker(Amf3Marker::Array);
        writeInlineHeader(list.size());
        // The empty name ends the named members, of which a list has none.
        writeString({});
        for (const Value& item : list.values())
            writeValue(item);
    }

    void writeMap(const Value& map)
    {
        writeMarker(Amf3Marker::Object);
        // The flag is set before the members are written, so that maps nested in the first one
        // already refer to its traits.
        if (std::exchange(m_hasTraits, true)) {
            writeU29(firstTraitsAgain);
        } else {
            writeU29(newDynamicTraits);
            writeString({});
        }
        for (const auto& [key, value] : map.members()) {
            // The empty name ends the members, so the format cannot hold it.
            if (key.isEmpty())
                continue;
            writeString(key);
            writeValue(value);
        }
        writeString({});
    }

    QByteArray m_bytes;
    QHash<QString, qsizetype> m_strings;
    qsizetype m_stringCount = 0;
    bool m_hasTraits = false;
};

} // namespace

QByteArray toAmf3(const Value& value)
{
    Amf3Writer writer;
    writer.writeValue(value);
    return writer.bytes();
}

} // namespace data
