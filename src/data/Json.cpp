#include "data/Json.h"

#include "data/Base64.h"
#include "data/ReaderLimits.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

namespace data {

namespace {

using Json = nlohmann::json;

/// Turns the events of the SAX reader into a Value. Containers are made at their exact size once they are complete,
/// and keys and short texts that come again share one copy, so that a reply costs a small multiple of its length.
class ValueBuilder final : public nlohmann::json_sax<Json> {
public:
    explicit ValueBuilder(const ItemFilter& keep) : m_keep(keep) {}

    const Value& result() const { return m_result; }

    bool null() override { return add(Value::null()); }
    bool boolean(bool flag) override { return add(flag); }
    bool number_integer(number_integer_t number) override { return add(number); }
    bool number_unsigned(number_unsigned_t number) override { return add(number); }
    bool number_float(number_float_t number, const string_t&) override { return add(number); }
    bool string(string_t& text) override { return add(toText(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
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
        bool isList;
        std::vector<Value> items;
        std::vector<Member> members;
        QString key;
    };

    static constexpr std::size_t longestSharedText = 24;
    static constexpr std::size_t mostSharedTexts = 8192;

    QString toText(const string_t& utf8)
    {
        if (std::ssize(utf8) > maxJsonTextBytes)
            throw ParseError("A text in the JSON is too long", ParseError::Reason::TooLarge);
        if (utf8.size() > longestSharedText)
            return QString::fromStdString(utf8);
        if (const auto found = m_sharedTexts.find(utf8); found != m_sharedTexts.end())
            return found->second;
        QString text = QString::fromStdString(utf8);
        if (m_sharedTexts.size() < mostSharedTexts)
            m_sharedTexts.emplace(utf8, text);
        return text;
    }

    bool add(Value value)
    {
        if (++m_count > maxValueCount)
            throw ParseError("JSON holds too many values", ParseError::Reason::TooLarge);
        if (m_open.empty()) {
            m_result = std::move(value);
        } else if (OpenContainer& container = m_open.back(); container.isList) {
            // An item that nobody wants is dropped as soon as it is complete.
            if (m_open.size() > 1 || !m_keep || m_keep(value))
                container.items.push_back(std::move(value));
        } else {
            container.members.push_back({std::move(container.key), std::move(value)});
        }
        return true;
    }

    bool open(bool isList)
    {
        if (std::ssize(m_open) >= maxNestingDepth)
            throw ParseError("JSON is nested too deeply", ParseError::Reason::TooLarge);
        m_open.push_back({isList, {}, {}, {}});
        return true;
    }

    bool close()
    {
        OpenContainer container = std::move(m_open.back());
        m_open.pop_back();
        if (container.isList) {
            container.items.shrink_to_fit();
            return add(Value::list(std::move(container.items)));
        }
        return add(Value::map(std::move(container.members)));
    }

    const ItemFilter& m_keep;
    std::vector<OpenContainer> m_open;
    std::unordered_map<std::string, QString> m_sharedTexts;
    Value m_result;
    qint64 m_count = 0;
};

/// Refuses a text over the limit before the reader, which would first gather all of it, sees it.
void checkTextLengths(const QByteArray& utf8)
{
    const char* at = utf8.constBegin();
    const char* const end = utf8.constEnd();
    while ((at = static_cast<const char*>(std::memchr(at, '"', end - at)))) {
        const char* const start = ++at;
        while (at < end && *at != '"')
            at += *at == '\\' ? 2 : 1;
        if (at - start > maxJsonTextBytes)
            throw ParseError("A text in the JSON is too long", ParseError::Reason::TooLarge);
        if (at >= end)
            return;
        ++at;
    }
}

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

Value parseJson(const QByteArray& utf8, const ItemFilter& keep)
{
    checkTextLengths(utf8);
    ValueBuilder builder(keep);
    Json::sax_parse(utf8.constBegin(), utf8.constEnd(), &builder);
    return builder.result();
}

Value parseJson(const QByteArray& utf8)
{
    return parseJson(utf8, {});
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
