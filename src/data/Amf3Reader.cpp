/*
 * Decodes one AMF3 value by recursive descent over a byte view. readValue() takes the marker and
 * handles simple values itself, while those that can be referred to go through readReferable(),
 * which enters them in the object table. Strings, traits and objects each have a table, filled in
 * reading order, and references are indexes into these. Weight and depth are counted along the
 * way, also for what references repeat, so that a small input cannot expand without bound. Every
 * failure leaves as a ParseError.
 */
#include "data/Amf3.h"

#include "data/Amf3Marker.h"
#include "data/ReaderLimits.h"

#include <QtEndian>

#include <algorithm>

namespace data {

namespace {

/// A character or byte weighs 1, which puts weights near the memory that a deep copy or a JSON text of a value takes.
constexpr qint64 weightPerValue = 64;
/// What a value may weigh with its references written out.
constexpr qint64 weightLimit = weightPerValue * maxValueCount;

/// The externalizable classes whose whole content is one wrapped value.
bool isWrapperClass(const QString& name)
{
    // Only the ending counts, so the classes match in whatever package they are, but not without
    // one, because of the dot.
    return name.endsWith(".ArrayCollection") || name.endsWith(".ArrayList") || name.endsWith(".ObjectProxy");
}

class Amf3Reader final {
public:
    explicit Amf3Reader(const QByteArray& bytes) : m_bytes(bytes) {}

    Value readValue()
    {
        addWeight(weightPerValue);
        const auto marker = static_cast<Amf3Marker>(read<quint8>());
        switch (marker) {
        case Amf3Marker::Undefined:
            return {};
        case Amf3Marker::Null:
            return Value::null();
        case Amf3Marker::False:
            return false;
        case Amf3Marker::True:
            return true;
        case Amf3Marker::Integer: {
            const std::int32_t bits = readU29();
            // The 29 bits are two's complement: the upper half of the range stands for negative
            // numbers. 0x1FFFFFFF is 536870911, and less 536870912 it gives -1.
            return bits < amf3IntegerLimit ? bits : bits - 2 * amf3IntegerLimit;
        }
        case Amf3Marker::Double:
            return read<double>();
        case Amf3Marker::String:
            return readString();
        default:
            // The markers from XmlDocument to Dictionary are left here, and all of them begin with
            // a header that may be a reference.
            if (marker > Amf3Marker::Dictionary)
                fail("unknown type marker");
            return readReferable(marker);
        }
    }

private:
    struct Traits {
        QString className;
        QStringList sealedNames;
        bool isDynamic = false;
        bool isExternalizable = false;
    };

    /// An entry of the object table, with what a reference to it adds to the whole.
    struct Referable {
        Value value;
        qint64 weight = 0;
        int height = 0;
        bool isComplete = false;
    };

    [[noreturn]] void fail(const QString& reason) const
    {
        throw ParseError(QString("Malformed AMF3 at byte %1: %2").arg(m_position).arg(reason));
    }

    [[noreturn]] void refuseSize(const QString& reason) const
    {
        throw ParseError(QString("AMF3 beyond the limits at byte %1: %2").arg(m_position).arg(reason),
                         ParseError::Reason::TooLarge);
    }

    void addWeight(qint64 weight)
    {
        m_weight += weight;
        if (m_weight > weightLimit)
            refuseSize("the values expand too far");
    }

    void reachDepth(int depth)
    {
        if (depth > maxNestingDepth)
            refuseSize("nested too deeply");
        m_deepest = std::max(m_deepest, depth);
    }

    QByteArrayView take(qsizetype count)
    {
        // Compared with what is left, rather than added to the position, so that a huge count
        // cannot overflow. Every read from the input passes through here.
        if (count > m_bytes.size() - m_position)
            fail("the data ends early");
        m_position += count;
        return m_bytes.sliced(m_position - count, count);
    }

    QByteArrayView takeWeighed(qsizetype count)
    {
        // Taken before it is weighed, so a length beyond the data is reported as malformed and not
        // as too large.
        const QByteArrayView bytes = take(count);
        addWeight(count);
        return bytes;
    }

    template <typename T>
    T read()
    {
        return qFromBigEndian<T>(take(sizeof(T)).data());
    }

    /// Up to three bytes of seven bits, each announcing another in its top bit, and then one of eight.
    std::int32_t readU29()
    {
        // The bytes 0x82 0x2C give 2 << 7 | 44, which is 300. Four bytes hold 7 + 7 + 7 + 8 = 29
        // bits, so the result is never negative.
        std::int32_t bits = 0;
        for (int index = 0; index < 3; ++index) {
            const quint8 byte = read<quint8>();
            bits = bits << 7 | (byte & 0x7F);
            if (!(byte & 0x80))
                return bits;
        }
        return bits << 8 | read<quint8>();
    }

    template <typename T>
    const T& lookUp(const std::vector<T>& table, std::int32_t index) const
    {
        // Indexes come from readU29() shifted right, so they need no check against zero.
        if (index >= std::ssize(table))
            fail("a reference leads nowhere");
        return table[index];
    }

    QString readString()
    {
        const std::int32_t header = readU29();
        // A set low bit means that the text follows and the other bits are its length in bytes; a
        // clear one makes them an index into the table.
        const bool isInline = header & 1;
        QString text = isInline ? QString::fromUtf8(take(header >> 1)) : lookUp(m_strings, header >> 1);
        // The empty text gets no entry. Storing it would shift the index of every later text.
        if (isInline && !text.isEmpty())
            m_strings.push_back(text);
        // Charged for references too, since each use of a text counts as if it were written out.
        addWeight(text.size());
        return text;
    }

    Value readReferable(Amf3Marker marker)
    {
        const std::int32_t header = readU29();
        if (!(header & 1))
            return followReference(header >> 1);

        // The entry is made before the content is read, so that a value comes before those nested
        // in it, and a reference from inside finds it incomplete.
        const std::size_t slot = m_objects.size();
        m_objects.emplace_back();
        const qint64 weightBefore = m_weight;
        // Starts afresh to measure this value alone; the earlier maximum is merged back below.
        const int deepestBefore = std::exchange(m_deepest, 0);
        reachDepth(++m_depth);
        Value value = readContent(marker, header >> 1);
        --m_depth;
        // Found by index again, as nested values may have made the vector move its entries. The
        // depth is already back at that of the parent: a list at depth 2 that holds another at
        // depth 3 gets the height 3 - 1 = 2.
        m_objects[slot] = {value, m_weight - weightBefore, m_deepest - m_depth, true};
        m_deepest = std::max(m_deepest, deepestBefore);
        return value;
    }

    Value followReference(std::int32_t index)
    {
        const Referable& target = lookUp(m_objects, index);
        // Still being read, so the reference comes from within the value itself. Following it
        // would have no end.
        if (!target.isComplete)
            fail("a value contains itself");
        // The 64 for the marker was charged in readValue() and is not part of this weight, so a
        // reference costs exactly what the value did.
        addWeight(target.weight);
        reachDepth(m_depth + target.height);
        return target.value;
    }

    Value readContent(Amf3Marker marker, std::int32_t header)
    {
        switch (marker) {
        case Amf3Marker::Date:
            return Value::date(read<double>());
        case Amf3Marker::XmlDocument:
        case Amf3Marker::Xml:
            return QString::fromUtf8(takeWeighed(header));
        case Amf3Marker::ByteArray:
            return Value::bytes(takeWeighed(header).toByteArray());
        case Amf3Marker::Array:
            return readArray(header);
        case Amf3Marker::Object:
            return readObject(header);
        case Amf3Marker::Dictionary:
            return readDictionary(header);
        default:
            // The four vector types are all that remain.
            return readVector(marker, header);
        }
    }

    void readNamedMembers(Value& map)
    {
        for (QString key = readString(); !key.isEmpty(); key = readString())
            map.set(key, readValue());
    }

    // Counts are never used to reserve memory: a false one runs into the end of the data.
    Value readArray(std::int32_t count)
    {
        Value array = Value::map();
        readNamedMembers(array);
        // Without named members the array is a plain list; otherwise it stays a map, and the items
        // get their indexes as keys.
        if (array.isEmpty())
            array = Value::list();
        for (std::int32_t index = 0; index < count; ++index) {
            if (array.isList())
                array.append(readValue());
            else
                array.set(QString::number(index), readValue());
        }
        return array;
    }

    Traits readTraits(std::int32_t header)
    {
        // The object's own low bit is gone by now. Of the rest, bit 0 announces new traits, bit 1
        // an externalizable class, bit 2 dynamic members, and the bits above count the sealed
        // names. The writer's 0b1011 arrives as 0b101: new, dynamic, with no sealed names.
        if (!(header & 1))
            return lookUp(m_traits, header >> 1);
        Traits traits{readString(), {}, (header & 4) != 0, (header & 2) != 0};
        const std::int32_t sealedCount = traits.isExternalizable ? 0 : header >> 3;
        // Charged before the names are read, so that an outsized count can be refused early.
        addWeight(weightPerValue * sealedCount);
        for (std::int32_t index = 0; index < sealedCount; ++index)
            traits.sealedNames.append(readString());
        m_traits.push_back(traits);
        return traits;
    }

    Value readObject(std::int32_t header)
    {
        // A copy, because objects nested in the members may add traits and move the table.
        const Traits traits = readTraits(header);
        if (traits.isExternalizable) {
            if (!isWrapperClass(traits.className))
                fail("an object has a private format");
            // The wrapped value takes its own entry in the object table, after that of the
            // wrapper, and both then hold the same value.
            return readValue();
        }
        Value object = Value::map();
        for (const QString& name : traits.sealedNames) {
            // A reference to traits is short, yet each object gets all the names, so they are
            // charged per object.
            addWeight(name.size());
            object.set(name, readValue());
        }
        if (traits.isDynamic)
            readNamedMembers(object);
        return object;
    }

    Value readVector(Amf3Marker marker, std::int32_t count)
    {
        take(1); // Whether its length is fixed.
        if (marker == Amf3Marker::ObjectVector)
            readString(); // The type of its items.
        Value list = Value::list();
        for (std::int32_t index = 0; index < count; ++index)
            list.append(marker == Amf3Marker::ObjectVector ? readValue() : readVectorNumber(marker));
        return list;
    }

    Value readVectorNumber(Amf3Marker marker)
    {
        // These numbers have no marker and bypass readValue(), so their weight is added here.
        addWeight(weightPerValue);
        if (marker == Amf3Marker::IntVector)
            return read<qint32>();
        return marker == Amf3Marker::UIntVector ? Value(read<quint32>()) : Value(read<double>());
    }

    Value readDictionary(std::int32_t count)
    {
        take(1); // Whether its keys are weak.
        Value map = Value::map();
        for (std::int32_t index = 0; index < count; ++index) {
            // Read in a statement of its own, since the order in which arguments are evaluated is
            // not fixed and the key comes first in the data.
            const QString key = readValue().toString();
            map.set(key, readValue());
        }
        return map;
    }

    // A view only: the bytes must outlive the reader.
    QByteArrayView m_bytes;
    qsizetype m_position = 0;
    std::vector<QString> m_strings;
    std::vector<Traits> m_traits;
    std::vector<Referable> m_objects;
    qint64 m_weight = 0;
    int m_depth = 0;
    /// The greatest depth reached inside the value being read.
    int m_deepest = 0;
};

} // namespace

Value parseAmf3(const QByteArray& bytes)
{
    return Amf3Reader(bytes).readValue();
}

} // namespace data
