/*
 * Changes a fuzz input without breaking its format: the input is parsed, a few random edits are
 * made to the tree, and the tree is written out again. mutateJson and mutateXml each name a
 * Mutator method, which mutate runs before it copies the result into libFuzzer's buffer or falls
 * back on LLVMFuzzerMutate. The edits rely on Value and XmlElement being handles: the collected
 * parts share their content with root, so a change to a part shows when root is written.
 */
#include "support/Mutators.h"

#include "data/Base64.h"
#include "data/Json.h"
#include "data/Xml.h"
#include "support/Harness.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>

// Supplied by libFuzzer: its own mutation of raw bytes, done in place, which returns the new size.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* bytes, std::size_t size, std::size_t maxSize);

namespace fuzz {

namespace {

using data::Value;
using data::XmlElement;

const QStringList& words()
{
    static const QStringList all = [] {
        QFile file(qEnvironmentVariable("YORVEX_FUZZ_DICTIONARY"));
        const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("id");
        // Quotes go, so a line "width" in quotes becomes the bare word. If the dictionary cannot
        // be opened, the one word is id.
        return QString(text).remove(u'"').split(u'\n', Qt::SkipEmptyParts);
    }();
    return all;
}

class Mutator final {
public:
    explicit Mutator(unsigned seed) : m_random(seed) {}

    bool oneIn(int count) { return below(count) == 0; }

    QByteArray changedJson(const QByteArray& json)
    {
        constexpr int mostChanges = 8;
        const Value root = data::parseJson(json);
        std::vector<Value> containers;
        collectContainers(root, containers);
        // Makes 1 to 8 changes. The list is not renewed in between, so a part that an earlier
        // change cut off can still be picked, and editing it then has no effect on the output. A
        // root that is a plain value has no containers and is written back as it is.
        for (int changes = 1 + below(mostChanges); changes > 0 && !containers.empty(); --changes)
            change(pick(containers), containers);
        return data::toJson(root).toUtf8();
    }

    QByteArray changedXml(const QByteArray& xml)
    {
        constexpr int mostChanges = 4;
        const XmlElement root = data::parseXml(xml);
        std::vector<XmlElement> elements = root.descendants();
        // descendants leaves the root out; adding it also means that there is an element to pick
        // in a document with no others.
        elements.push_back(root);
        for (int changes = 1 + below(mostChanges); changes > 0; --changes)
            change(pick(elements), pick(elements));
        return root.toString(XmlElement::Format::Compact).toUtf8();
    }

private:
    // The bound is exclusive: below(12) gives 0 to 11. The count must be above 0, so callers of
    // pick must pass a list that is not empty.
    int below(qsizetype count) { return m_random.bounded(static_cast<int>(count)); }

    template <class List>
    typename List::value_type pick(const List& list)
    {
        return list[below(std::ssize(list))];
    }

    QString number()
    {
        // Exponents are in the one form that the coordinates of a drawing allow.
        static const QStringList numbers =
            QString("0 1 -1 2 3 7 0.5 90 360 1000 -1000 65536 1000000 -1000000 1000000000 2147483647 -2147483648 "
                    "4294967296 1.0e+15 1.0e+19 1.0e+38 1.0e+154 1.0e+308 -1.0e+308 1.0e+999 0.001 1.0e-9 1.0e-300 "
                    "5.0e-324 NaN Infinity -Infinity")
                .split(u' ');
        return pick(numbers);
    }

    // Gives a word in 4 of 12 cases, "true" in 1 and a number in 7.
    QString scalarText() { return oneIn(3) ? pick(words()) : oneIn(8) ? QString("true") : number(); }

    // The recursion dies out by its odds: a list with two inner values comes up once in 24 calls
    // and a map with one once in 12, which makes one inner value per six calls on average.
    Value anyValue()
    {
        switch (below(12)) {
        case 0:
            return Value::null();
        case 1:
        case 2:
            return !oneIn(3);
        case 3:
            return oneIn(2) ? Value::list() : Value::list({anyValue(), anyValue()});
        case 4:
            return Value::map({{pick(words()), anyValue()}});
        case 5:
        case 6:
        case 7:
            return scalarText();
        default:
            return Value(number()).toNumber();
        }
    }

    QString changedText(QString text)
    {
        static const QRegularExpression numberPattern(R"(-?\d+(\.\d+)?(e[-+]?\d+)?)");
        constexpr int mostRepeats = 40;
        std::vector<QRegularExpressionMatch> numbers;
        for (const QRegularExpressionMatch& match : numberPattern.globalMatch(text))
            numbers.push_back(match);
        // If the text has numbers, one of them is replaced in 3 of 4 cases and the rest stays, so
        // that "20,20,480,360" may become "20,-1,480,360" and still read as a box.
        if (!numbers.empty() && !oneIn(4)) {
            const QRegularExpressionMatch match = pick(numbers);
            return text.replace(match.capturedStart(), match.capturedLength(), number());
        }
        if (oneIn(3))
            return text.insert(below(text.size() + 1), scalarText());
        // below can give 0 here, which makes the text empty.
        return oneIn(4) ? text.repeated(below(mostRepeats)) : scalarText();
    }

    Value changedValue(const Value& value)
    {
        if (!value.isText() || oneIn(4))
            return anyValue();
        const QString text = value.toString();
        // If this inner drawing does not parse, the ParseError reaches mutate, which drops the
        // other changes too and mutates the original bytes.
        if (text.startsWith("<diagram") && text.endsWith("</diagram>"))
            return QString::fromUtf8(changedXml(text.toUtf8()));
        // Ordinary words can happen to decode, so a text is taken for Base64 only if encoding the
        // result gives the same text back.
        if (const QString inner = data::textFromBase64(text); !inner.isEmpty() && data::textToBase64(inner) == text)
            return data::textToBase64(changedText(inner));
        return changedText(text);
    }

    static void collectContainers(const Value& value, std::vector<Value>& containers)
    {
        if (value.isContainer())
            containers.push_back(value);
        for (const Value& inner : value.values())
            collectContainers(inner, containers);
    }

    // Either adds to the container or picks one member to replace or remove. The container is
    // passed by value, yet the change reaches the tree because the copy is a handle to the same
    // content.
    void change(Value container, const std::vector<Value>& donors)
    {
        // Most names mean nothing in a given place, so many are tried at once.
        constexpr int mostNewMembers = 40;
        if (container.isEmpty() || oneIn(4)) {
            if (container.isList())
                container.append(oneIn(3) ? anyValue() : container.first().deepCopy());
            for (int count = container.isMap() ? below(mostNewMembers) : 0; count > 0; --count)
                container.set(pick(words()), anyValue());
            return;
        }
        const QString key = pick(container.keys());
        // A donor can be this container or one around it. Putting in a deep copy keeps the tree
        // free of circles, which toJson could not write to an end. In the removal below, a key
        // that remove does not accept is used as a list index.
        if (!oneIn(8))
            container.set(key, oneIn(10) ? pick(donors).deepCopy() : changedValue(container[key]));
        else if (!container.remove(key))
            container.removeAt(key.toInt());
    }

    void change(XmlElement element, const XmlElement& donor)
    {
        const std::vector<data::XmlAttribute> own = element.attributes();
        const std::vector<data::XmlAttribute> foreign = donor.attributes();
        // A kind whose condition fails drops through to the later branches: kind 1 on an element
        // without children copies a foreign attribute if the donor has any. Kinds 7 to 11 alter
        // one of the element's own attributes, or add one if it has none.
        const int kind = below(12);
        if (kind == 0) {
            // The donor may be the element itself or an ancestor, so a clone is attached and not
            // the donor.
            element.appendChild(donor.clone());
        } else if (kind == 1 && !element.children().empty()) {
            const XmlElement child = pick(element.children());
            oneIn(2) ? element.removeChild(child) : void(element.appendChild(child.clone()));
        } else if (kind == 2) {
            oneIn(2) ? element.setLocalName(donor.localName()) : element.appendText(changedText(element.text()));
        } else if (kind == 3 && !own.empty()) {
            element.removeAttribute(pick(own).name());
        } else if (kind <= 5 && !foreign.empty()) {
            // Under another name, an id becomes a reference, which is how circles come about.
            const data::XmlAttribute attribute = pick(foreign);
            element.setAttribute(own.empty() || oneIn(2) ? attribute.name() : pick(own).name(), attribute.value);
        } else if (kind == 6 || own.empty()) {
            // Neither sign may stand in an XML name. pick returns a copy, so the shared word list
            // keeps its entries.
            element.setAttribute(pick(words()).remove(u'%').remove(u'#'), scalarText());
        } else {
            const data::XmlAttribute attribute = pick(own);
            element.setAttribute(attribute.name(), changedText(attribute.value));
        }
    }

    QRandomGenerator m_random;
};

std::size_t mutate(QByteArray (Mutator::*changed)(const QByteArray&), std::uint8_t* bytes, std::size_t size,
                   std::size_t maxSize, unsigned seed)
{
    Mutator mutator(seed);
    try {
        // An empty result, made on purpose once in eight times, leads to libFuzzer's mutation
        // below, as does one longer than maxSize. The buffer is written only once a result fits,
        // so each fallback still starts from the original input.
        const QByteArray result = mutator.oneIn(8) ? QByteArray() : (mutator.*changed)(toByteArray(bytes, size));
        if (!result.isEmpty() && static_cast<std::size_t>(result.size()) <= maxSize)
            return std::copy(result.begin(), result.end(), bytes) - bytes;
        return LLVMFuzzerMutate(bytes, size, maxSize);
    } catch (const data::ParseError&) {
        return LLVMFuzzerMutate(bytes, size, maxSize);
    }
}

} // namespace

std::size_t mutateJson(std::uint8_t* bytes, std::size_t size, std::size_t maxSize, unsigned seed)
{
    return mutate(&Mutator::changedJson, bytes, size, maxSize, seed);
}

std::size_t mutateXml(std::uint8_t* bytes, std::size_t size, std::size_t maxSize, unsigned seed)
{
    return mutate(&Mutator::changedXml, bytes, size, maxSize, seed);
}

} // namespace fuzz
