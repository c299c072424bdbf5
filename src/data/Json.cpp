#include "data/Json.h"

#include "data/Base64.h"
#include "data/ReaderLimits.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace data {

namespace {

using Json = nlohmann::json;

/// Turns the events of the SAX reader into a Value.
class ValueBuilder final : public nlohmann::json_sax<Json> {
public:
    const Value& result() const { return m_result; }

    bool null() override { return add(Value::null()); }
    bool boolean(bool flag) override { return add(flag); }
    bool number_integer(number_integer_t number) override { return add(number); }
    bool number_unsigned(number_unsigned_t number) override { return add(number); }
    bool number_float(number_float_t number, const string_t&) override { return add(number); }
    bool string(string_t& text) override { return add(toText(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Value::map()); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value::list()); }
    bool end_array() override { return close(); }

    bool key(string_t& key) override
    {
        m_open.back().key = toText(key);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const Json::exception&) override
    {
        // The library's own message quotes the input, which may be anything a server sent.
        throw ParseError(QString("Malformed JSON at byte %1").arg(position));
    }

private:
    struct OpenContainer {
        Value container;
        QString key;
    };

    static QString toText(const string_t& utf8)
    {
        if (std::ssize(utf8) > maxJsonTextBytes)
            throw ParseError("A text in the JSON is too long");
        return QString::fromStdString(utf8);
    }

    bool add(Value value)
    {
        if (++m_count > maxValueCount)
            throw ParseError("JSON holds too many values");
        if (m_open.empty())
            m_result = std::move(value);
        else if (auto& [container, key] = m_open.back(); container.isList())
            container.append(std::move(value));
        else
            container.set(key, std::move(value));
        return true;
    }

    bool open(Value container)
    {
        if (std::ssize(m_open) >= maxNestingDepth)
            throw ParseError("JSON is nested too deeply");
        m_open.push_back({std::move(container), {}});
        return true;
    }

    bool close()
    {
        Value container = std::move(m_open.back().container);
        m_open.pop_back();
        return add(std::move(container));
    }

    std::vector<OpenContainer> m_open;
    Value m_result;
    qint64 m_count = 0;
};

void writeText(QString& out, const QString& text)
{
    static constexpr QStringView special = u"\"\\\b\f\n\r\t";
    static constexpr QStringView escapes = u"\"\\bfnrt";
    out += u'"';
    for (const QChar character : text) {
        if (character >= u' ' && character != u'"' && character != u'\\')
            out += character;
        else if (const qsizetype index = special.indexOf(character); index >= 0)
            out.append(u'\\').append(escapes[index]);
        else
            out += QString::asprintf("\\u%04x", character.unicode());
    }
    out += u'"';
}

void write(QString& out, const Value& value);

void writeList(QString& out, const Value& list)
{
    out += u'[';
    for (int index = 0; index < list.size(); ++index) {
        if (index > 0)
            out += u',';
        write(out, list[index]);
    }
    out += u']';
}

void writeMap(QString& out, const Value& map)
{
    out += u'{';
    const qsizetype start = out.size();
    for (const auto& [key, value] : map.members()) {
        if (value.isAbsent())
            continue;
        if (out.size() > start)
            out += u',';
        writeText(out, key);
        out += u':';
        write(out, value);
    }
    out += u'}';
}

void write(QString& out, const Value& value)
{
    if (value.isMap())
        writeMap(out, value);
    else if (value.isList())
        writeList(out, value);
    else if (value.isText() || value.isDate())
        writeText(out, value.toString());
    else if (value.isBytes())
        writeText(out, toBase64(value.toBytes()));
    else if (value.isNull() || !std::isfinite(value.toNumber()))
        out += u"null";
    else
        out += value.toString();
}

} // namespace

Value parseJson(const QByteArray& utf8)
{
    ValueBuilder builder;
    Json::sax_parse(utf8.constBegin(), utf8.constEnd(), &builder);
    return builder.result();
}

Value parseJson(const QString& text)
{
    return parseJson(text.toUtf8());
}

std::optional<Value> tryParseJson(const QByteArray& utf8)
{
    try {
        return parseJson(utf8);
    } catch (const ParseError&) {
        return std::nullopt;
    }
}

QString toJson(const Value& value)
{
    QString out;
    write(out, value);
    return out;
}

} // namespace data
