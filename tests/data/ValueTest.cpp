/*
 * Checks the Value type and what is built around it: the JSON reader and writer, Base64 and the
 * hash for short keys. Containers in a Value are shared between handles, keep the order of their
 * keys and change their way of finding a key as they grow, so many tests repeat the same checks at
 * small and large sizes. Others slide one odd character through a long text, because the readers
 * take several bytes at a time. Expected results come from literals, from a plain model kept
 * beside the value, or from Qt's own decoder.
 */
#include "data/Value.h"

#include "data/Base64.h"
#include "data/Json.h"
#include "data/Numbers.h"
#include "data/ShortHash.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace data;
using namespace Qt::Literals::StringLiterals;

TEST(Value, TruthinessAndLooseEquality)
{
    // Only the empty text is false; "0" and "false" are true, and so are containers without
    // members.
    for (const Value& value : {Value(), Value::null(), Value(false), Value(0), Value(notANumber), Value("")})
        EXPECT_FALSE(value) << value;
    for (const Value& value : {Value("0"), Value("false"), Value(-1), Value::list(), Value::map()})
        EXPECT_TRUE(value) << value;

    // A text against a number or a boolean is compared as a number: "1.0" equals 1, while "true"
    // is no number and equals nothing. Two texts are compared by their characters. Two separate
    // maps differ even when both are empty, unlike with ==, which the other tests use to compare
    // contents.
    const struct {
        Value left, right;
        bool equal;
    } cases[] = {
        {{}, nullptr, true},
        {nullptr, 0, false},
        {1, "1.0", true},
        {"1", "1.0", false},
        {true, "1", true},
        {true, "true", false},
        {"", 0, true},
        {notANumber, notANumber, false},
        {Value::map(), Value::map(), false},
    };
    for (const auto& [left, right, equal] : cases) {
        // Both directions are tried, since the order of the operands must not matter.
        EXPECT_EQ(left.looselyEquals(right), equal) << left << " and " << right;
        EXPECT_EQ(right.looselyEquals(left), equal) << right << " and " << left;
    }
}

TEST(Value, ContainersAreSharedUntilCopied)
{
    const Value record = Value::map({{"ports", Value::list({80})}});
    const Value copy = record.deepCopy();
    // record is const, but indexing gives a handle to the same list, so the append shows through
    // record. The deep copy has a list of its own and keeps one element.
    record["ports"].append(443);

    EXPECT_EQ(record["ports"]["1"], Value(443));
    EXPECT_EQ(copy["ports"].size(), 1);
    // A missing member gives an absent value that can be indexed again, so a path needs no check
    // at each step.
    EXPECT_TRUE(record["no"]["such"][3].isAbsent());

    // A map large enough to index its keys, with maps in lists below it.
    Value large = Value::map();
    for (int key = 0; key < 40; ++key)
        large.set("k" + QString::number(key), Value::list({Value::map({{"n", key}})}));
    const Value largeCopy = large.deepCopy();
    // One change lies two containers down and one at the top; a copy that still shared either
    // level would show it.
    large["k39"][0].set("n", -1);
    large.set("k40", 40);
    EXPECT_EQ(largeCopy["k39"][0]["n"], Value(39));
    EXPECT_EQ(largeCopy.size(), 40);
    EXPECT_TRUE(largeCopy["k40"].isAbsent());
    // The copy keeps the order of the keys, and the added k40 comes last, so the first 40 must
    // match.
    EXPECT_EQ(largeCopy.keys(), large.deepCopy().keys().mid(0, 40));
}

TEST(Value, MapsKeepTheirOrderAtEverySize)
{
    // An absent value becomes a map with the first set.
    Value map;
    QStringList expected;
    // Counting down gives an order that is not the sorted one, so a map that sorted its keys would
    // fail.
    for (int number = 40; number > 0; --number) {
        expected.append(QString::number(number));
        map.set(expected.last(), number);
    }
    // Each round checks the whole map and then removes the middle key, so every size from 40 down
    // to 1 is visited.
    while (!expected.isEmpty()) {
        // Setting a key that is already there must not move it to the end.
        map.set(expected.first(), expected.first().toInt());
        ASSERT_EQ(map.keys(), expected);
        for (const QString& key : expected) {
            ASSERT_EQ(map[key].toString(), key);
            // A key that the program writes finds the same member, whether the map is searched or indexed.
            ASSERT_EQ(map[key.toUtf8().constData()].toString(), key);
            ASSERT_TRUE(map.has(key.toUtf8().constData()));
            ASSERT_EQ(map[QLatin1StringView(key.toLatin1())].toString(), key);
        }
        ASSERT_FALSE(map.has("0"));
        // These arrays own the bytes that the views given to pick point into, so they have to
        // outlive the call.
        const QByteArray first = expected.first().toLatin1();
        const QByteArray last = expected.last().toLatin1();
        const auto picked =
            map.pick(std::array{QLatin1StringView(first), "0"_L1, QLatin1StringView(last), QLatin1StringView(first)});
        // pick answers in the order asked: a missing key leaves an absent value in its place, and
        // a key asked for twice is answered twice.
        ASSERT_EQ(picked, (std::array<Value, 4>{map[first.constData()], Value(), map[last.constData()],
                                                map[first.constData()]}));
        // takeAt shortens the model and names the key to remove in one step, which keeps map and
        // model alike.
        EXPECT_TRUE(map.remove(expected.takeAt(expected.size() / 2)));
    }
    EXPECT_EQ(Value::map({{"größe", 2}})["größe"], Value(2));
    EXPECT_EQ(Value::list({1, 2, 3})["2"], Value(3));
    EXPECT_TRUE(Value::list({1, 2, 3}).has("2"));
    // The same key in Latin-1 takes one byte for each letter. The last e is written \x65 because a
    // plain e would be read as a further digit of \xDF.
    EXPECT_EQ(Value::map({{"größe", 2}})["gr\xF6\xDF\x65"_L1], Value(2));
    EXPECT_EQ(Value::list({1, 2, 3}).pick(std::array{"2"_L1, "x"_L1}), (std::array<Value, 2>{3, Value()}));
    // A value that is no container gives an absent value for each key.
    EXPECT_EQ(Value(3).pick(std::array{"0"_L1})[0], Value());
}

TEST(Value, ALargeMapFindsEachKeyAfterGrowingAndShrinking)
{
    Value map = Value::map();
    // The empty text is a key as well. Every seventh number gets a long key, and those differ only
    // after 40 equal characters, so comparing the beginnings is not enough.
    QStringList keys{""};
    for (int number = 0; number < 2000; ++number)
        keys.append(number % 7 == 0 ? QString(40, u'x') + QString::number(number) : "k" + QString::number(number));
    for (const QString& key : keys)
        map.set(key, key);
    // Removing every third key leaves gaps all through the map; the keys behind them must still be
    // found.
    for (int index = 0; index < std::ssize(keys); index += 3)
        ASSERT_TRUE(map.remove(keys[index]));
    for (int index = 0; index < std::ssize(keys); ++index) {
        ASSERT_EQ(map.has(keys[index]), index % 3 != 0) << index;
        ASSERT_EQ(map[keys[index]], index % 3 == 0 ? Value() : Value(keys[index])) << index;
    }
    EXPECT_FALSE(map.has("k2000"));
    // The empty key stood first and was removed, so the next one moves up.
    EXPECT_EQ(map.keys().first(), keys[1]);

    // A key that comes again in a large map read whole.
    const Value read = data::parseJson(data::toJson(map).chopped(1) + R"(,"k1":"again"})");
    // The text names k1 twice, once in its place and once at the end, but only the value changes,
    // not the size or the order.
    EXPECT_EQ(read.size(), map.size());
    EXPECT_EQ(read.keys().first(), keys[1]);
    EXPECT_EQ(read["k1"], Value("again"));
}

TEST(ShortHash, EveryByteCounts)
{
    // Texts of each length up to three words that differ in one byte.
    for (std::size_t length = 1; length <= 24; ++length) {
        const std::string base(length, 'a');
        // One hash for the unchanged text and one for each changed place: if a byte were left out,
        // two would be equal and the set would come out smaller than length + 1.
        std::set<std::size_t> hashes{data::shortHash(base, 0)};
        for (std::size_t at = 0; at < length; ++at) {
            std::string changed = base;
            changed[at] = 'b';
            hashes.insert(data::shortHash(changed, 0));
        }
        EXPECT_EQ(hashes.size(), length + 1) << length;
        // A zero byte at the end must count too, so the length has to enter the hash.
        EXPECT_NE(data::shortHash(base, 0), data::shortHash(base + '\0', 0)) << length;
    }
}

TEST(ShortHash, KeysChosenToShareAPlaceSpreadUnderAnotherSeed)
{
    // Keys that a sender has found to fall into one place of a table of 256, knowing the seed...
    constexpr std::size_t places = 256;
    // The remainder by 256 keeps just the low eight bits of the hash, as a table of that size
    // would.
    const auto placeOf = [&](const std::string& key, std::size_t seed) { return data::shortHash(key, seed) % places; };
    std::vector<std::string> crowded;
    // About one key in 256 lands in place 0, so the search tries some 16,000 keys.
    for (int index = 0; crowded.size() < 64; ++index) {
        const std::string key = "key" + std::to_string(index);
        if (placeOf(key, 1) == 0)
            crowded.push_back(key);
    }
    // ...are scattered by any seed that it does not know, as the process's own is: 64 keys thrown at random take
    // about 57 places, and fewer than 41 hardly ever.
    std::vector<std::size_t> seeds = {2, 0x9e3779b97f4a7c15, data::hashSeed() ^ 1};
    // The product wraps around, which is well defined for unsigned numbers and spreads the seeds
    // over all the bits.
    for (std::size_t index = 1; index <= 1000; ++index)
        seeds.push_back(index * 0xd1342543de82ef95);
    for (const std::size_t seed : seeds) {
        std::set<std::size_t> taken;
        for (const std::string& key : crowded)
            taken.insert(placeOf(key, seed));
        // A seed that was merely added to the finished hash would move all the keys together and
        // leave them in one place.
        EXPECT_GT(taken.size(), 40u) << seed;
    }
}

// Putting a container into itself stores a copy of it as it was at that moment. The list receives
// the map with its list still empty, and self then receives the map with that one element. A
// shared handle would make a ring, which has no finite JSON text.
TEST(Value, NeverComesToHoldItself)
{
    Value outer = Value::map({{"inner", Value::list()}});
    outer["inner"].append(outer);
    outer.set("self", outer);
    EXPECT_EQ(toJson(outer).toStdString(), R"({"inner":[{"inner":[]}],"self":{"inner":[{"inner":[]}]}})");
}

TEST(Json, KeepsKeyOrderAndTakesScalars)
{
    const std::string text = R"({"z":[1,2.5,null,true],"a":"é\"\n\u0001","m":{}})";
    EXPECT_EQ(toJson(parseJson(text.c_str())).toStdString(), text);
    EXPECT_EQ(toJson(Value("a\tb\\c\u0002d")).toStdString(), R"("a\tb\\c\u0002d")");
    EXPECT_EQ(parseJson(" 12 "), Value(12));
    EXPECT_TRUE(parseJson("null").isNull());
    // An absent member is left out altogether, whereas NaN, which JSON cannot express, is written
    // as null.
    EXPECT_EQ(toJson(Value::map({{"gone", {}}, {"n", notANumber}})).toStdString(), R"({"n":null})");
}

TEST(Json, RefusesMalformedAndAbsurdlyDeepText)
{
    // The last text is well formed and fails for its depth alone; it must end in a ParseError and
    // not in an exhausted stack.
    for (const QByteArray& text : {QByteArray(), QByteArray("{\"a\":"), QByteArray("[1] x"), QByteArray("<html>"),
                                   QByteArray(100'000, '[') + QByteArray(100'000, ']')})
        EXPECT_THROW(parseJson(text), ParseError) << text.left(10).toStdString();
    // tryParseJson reports the same failures as an empty optional instead of throwing.
    EXPECT_FALSE(tryParseJson(QByteArray("<html>")).has_value());
    EXPECT_FALSE(tryParseJson(QByteArray()).has_value());
}

TEST(Json, ReadsEscapesCharactersAndNumbersAsTheGrammarHasThem)
{
    EXPECT_EQ(parseJson(R"("\u00e9\ud83d\ude00\/\"\\\b\f\n\r\t")"), Value(QString::fromUtf8("é😀/\"\\\b\f\n\r\t")));
    EXPECT_EQ(parseJson("\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""), Value(QString::fromUtf8("é€😀")));
    // A byte order mark may stand before the text, and white space around every token.
    EXPECT_EQ(parseJson("\xEF\xBB\xBF \t\r\n[ 1 , {\"k\" : [ ] } ] \n"),
              Value::list({1, Value::map({{"k", Value::list()}})}));
    // Too small a number becomes 0. One that is too large is refused, as the next test shows with
    // 1e400.
    const std::pair<const char*, double> numbers[] = {
        {"0.1", 0.1},
        {"1E+2", 100},
        {"-12.5e-1", -1.25},
        {"1e-400", 0},
        {"9007199254740993", 9007199254740992.0},
        {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const auto& [text, number] : numbers)
        EXPECT_EQ(parseJson(text).toNumber(), number) << text;
    // A whole number has no sign of zero; a fraction has.
    EXPECT_FALSE(std::signbit(parseJson("-0").toNumber()));
    EXPECT_TRUE(std::signbit(parseJson("-0.0").toNumber()));
}

TEST(Json, RefusesWhatTheGrammarDoesNotHave)
{
    // The surrogates fail alone or in front of an ordinary character. The raw bytes are, in turn,
    // an overlong zero, an encoded surrogate, a character past U+10FFFF, one cut short and a
    // continuation byte without a start. The last text ends right after a backslash.
    for (const char* text : {R"("\ud800")",
                             R"("\udc00")",
                             R"("\ud800\u0041")",
                             R"("\x")",
                             R"("\u12G4")",
                             "\"a\tb\"",
                             "\"\xC0\x80\"",
                             "\"\xED\xA0\x80\"",
                             "\"\xF5\x80\x80\x80\"",
                             "\"\xE2\x82\"",
                             "\"\x80\"",
                             "\"abc",
                             "01",
                             "1.",
                             ".5",
                             "-",
                             "+1",
                             "1e",
                             "1e400",
                             "-1e400",
                             "NaN",
                             "Infinity",
                             "tru",
                             "nul",
                             "nulls",
                             R"({"a" 1})",
                             R"({"a":1,})",
                             "[1,]",
                             "{1:2}",
                             "[1 2]",
                             R"({"a":1)",
                             "[",
                             "]",
                             "\"\\"}) {
        EXPECT_THROW(parseJson(text), ParseError) << text;
    }
}

TEST(Base64, ToleratesLineBreaksButNoForeignCharacters)
{
    // The padding may be missing as well: seven symbols still give five bytes.
    EXPECT_EQ(fromBase64("aGVs\r\nbG8"), QByteArray("hello"));
    EXPECT_EQ(fromBase64("{\"a\":1}"), std::nullopt);
    EXPECT_EQ(textFromBase64(textToBase64("año €")), QString("año €"));
}

TEST(Json, AFilterSeesEveryKindOfTopLevelItemAndNothingNested)
{
    QStringList seen;
    // The filter notes each item it is shown and turns texts away, so seen and kept can be checked
    // separately.
    const auto keep = [&](const Value& item) {
        seen << toJson(item);
        return !item.isText();
    };
    const Value kept = parseJson(QByteArray(R"([1, "a", true, null, ["b", 2], {"c": "d"}, "e"])"), keep);
    // "b" and "d" survive because they lie inside other items and are never offered to the filter.
    EXPECT_EQ(toJson(kept).toStdString(), R"([1,true,null,["b",2],{"c":"d"}])");
    EXPECT_EQ(seen.join(' ').toStdString(), R"(1 "a" true null ["b",2] {"c":"d"} "e")");
    // A top-level scalar or map is no list to filter.
    EXPECT_EQ(parseJson(QByteArray("\"a\""), keep), Value("a"));
    EXPECT_EQ(toJson(parseJson(QByteArray(R"({"a":"b"})"), keep)).toStdString(), R"({"a":"b"})");
}

TEST(Json, AKeyGivenTwiceKeepsItsFirstPlaceAndTakesTheLaterValue)
{
    EXPECT_EQ(toJson(parseJson(R"({"a":1,"b":2,"a":3})")).toStdString(), R"({"a":3,"b":2})");
    // Past the size at which a map keeps an index of its keys.
    QString text = "{";
    QString expected = "{";
    for (int key = 0; key < 40; ++key) {
        // One arg fills both places of %1, so each key k5 has the value 5.
        text += QString("\"k%1\":%1,").arg(key);
        // Only k7 differs: it stands in its first place with the value that comes last.
        expected += QString("\"k%1\":%2,").arg(key).arg(key == 7 ? 99 : key);
    }
    text += "\"k7\":99}";
    // The comma after the last member becomes the closing brace.
    expected.back() = u'}';
    const Value map = parseJson(text);
    EXPECT_EQ(toJson(map), expected);
    EXPECT_EQ(map["k39"], Value(39));
    // Texts with escapes between plain runs, and short ones that come again.
    EXPECT_EQ(parseJson(R"(["ab\ncd\\ef\u00e9gh\"", "ab\ncd\\ef\u00e9gh\"", "x\ty", "x\ty"])"),
              Value::list({QString::fromUtf8("ab\ncd\\ef\xC3\xA9gh\""), QString::fromUtf8("ab\ncd\\ef\xC3\xA9gh\""),
                           "x\ty", "x\ty"}));
    // Each escaped text is resolved in room that a longer one used before it, and a shared one may be as long as any.
    EXPECT_EQ(parseJson(R"({"long\tkey with \"escapes\" in it":"a\nb", "sixteen\tbytes+\/x":"sixteen\tbytes+\/x"})"),
              Value::map({{"long\tkey with \"escapes\" in it", "a\nb"}, {"sixteen\tbytes+/x", "sixteen\tbytes+/x"}}));
}

TEST(Json, ShortTextsReadTheSameBeforeAndPastAsManyAsAreShared)
{
    QByteArray text = "[";
    // The second round repeats all 10,000 texts, so each is read once as new and once as known.
    for (int round = 0; round < 2; ++round) {
        for (int index = 0; index < 10'000; ++index)
            text += "\"t" + QByteArray::number(index) + "\",";
    }
    // An empty text takes the place after the last comma, where JSON allows no gap.
    text += "\"\"]";
    const Value list = parseJson(text);
    ASSERT_EQ(list.size(), 20'001);
    for (int index = 0; index < 20'000; ++index)
        ASSERT_EQ(list[index], Value("t" + QString::number(index % 10'000))) << index;
    EXPECT_EQ(list[20'000], Value(""));
}

TEST(Json, ReadsEveryKindOfByteAtEveryPlaceInALongText)
{
    // Past two blocks of sixteen bytes and a word of eight, at each place within them.
    for (int place = 0; place < 44; ++place) {
        // before and after always have 47 characters together, so only the place of the middle
        // part changes.
        const std::string before(place, 'a');
        const std::string after(47 - place, 'z');
        const auto text = [&](const std::string& middle) {
            return QByteArray::fromStdString('"' + before + middle + after + '"');
        };
        const auto expect = [&](const char* middle) { return Value(QString::fromUtf8(before + middle + after)); };
        EXPECT_EQ(parseJson(text("\\\"")), expect("\"")) << place;
        EXPECT_EQ(parseJson(text("\\n")), expect("\n")) << place;
        EXPECT_EQ(parseJson(text("\\\\\\u00e9x\\t")), expect("\\\xC3\xA9x\t")) << place;
        EXPECT_EQ(parseJson(text("\xC3\xA9")), expect("\xC3\xA9")) << place;
        // The byte 7F is allowed: the grammar bars only the control characters below 20.
        EXPECT_EQ(parseJson(text("\x7F~ ")), expect("\x7F~ ")) << place;
        EXPECT_EQ(parseJson(text("")), expect("")) << place;
        // The C3 lacks its second byte, and the bare quote ends the text too early. The zero byte
        // needs the constructor with a count, because a literal would end at it.
        for (const std::string& refused : {std::string("\x1F"), std::string("\t"), std::string("\xC3"),
                                           std::string("\xFF"), std::string("\""), std::string(1, '\0')})
            EXPECT_THROW(parseJson(text(refused)), ParseError) << place << " " << int(refused[0]);
    }
}

TEST(Base64, DecodesAsTheGeneralDecoderDoesAtEveryLengthAndPadding)
{
    // Qt's decoder sets the standard once white space is taken out. toLatin1 turns characters
    // outside Latin-1 into question marks, which it refuses as it should.
    const auto general = [](const QString& text) -> std::optional<QByteArray> {
        QByteArray symbols = text.toLatin1();
        symbols.removeIf([](char symbol) { return symbol == ' ' || (symbol >= '\t' && symbol <= '\r'); });
        auto result = QByteArray::fromBase64Encoding(symbols, QByteArray::AbortOnBase64DecodingErrors);
        return result ? std::optional(result.decoded) : std::nullopt;
    };
    // No results are listed here: whatever Qt makes of odd padding or leftover bits is what is
    // expected.
    QStringList texts = {"", "QQ==", "QUI=", "QUJD", "QR==", "QUJ=", "QQ", "QUI", "Q", "QQ=", "=",
                         "==", "====", "QQ==QQ==", "QU=D", "Q===", "QUJD\n", "QU JD", "QUJ\u00e9", "QUJ-", "QUJ_",
                         "AAAA////++++",
                         // Characters whose low byte alone would be a symbol.
                         "QUJ\u0141", "\u0151UJD", "QU\u012bD"};
    QByteArray bytes;
    // The bytes grow by one each round, so lengths 0 to 39 are tried with and without padding; 40
    // bytes remain for the long text.
    for (int length = 0; length < 40; ++length) {
        texts.append(QString::fromLatin1(bytes.toBase64()));
        texts.append(QString::fromLatin1(bytes.toBase64(QByteArray::OmitTrailingEquals)));
        bytes.append(char(length * 37 + 11));
    }
    // Long texts are decoded sixteen symbols at a time: a foreign character anywhere in them refuses them as well.
    const QString plain = QString::fromLatin1(bytes.toBase64());
    for (qsizetype at = 0; at < plain.size(); ++at) {
        // Some of these have a valid symbol as their low byte, such as U+0141 with that of A;
        // others, such as @ and [, stand right beside a range of the alphabet.
        for (const char16_t foreign : {u'\u0141', u'\u012b', u'\u00e9', u'\u8041', u'\uff2f', u'\u00ff', u'\u0080',
                                       u'\u007f', u'-', u'=', u' ', u'\0', u'@', u'[', u'`', u'{', u':', u'.', u'*'}) {
            QString text = plain;
            text[at] = foreign;
            texts.append(text);
        }
    }
    // And every symbol of the alphabet in every place of such a run.
    const QString alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Each text has 128 symbols. Over the 16 shifts, each of the 64 symbols comes to stand in each
    // place of a block of sixteen.
    for (qsizetype shift = 0; shift < 16; ++shift)
        texts.append(alphabet.sliced(shift) + alphabet + alphabet.first(shift));
    for (const QString& text : texts)
        EXPECT_EQ(fromBase64(text), general(text)) << text.toStdString();
    // Compares with the bytes themselves, so that agreeing with the other decoder is not the only
    // proof.
    EXPECT_EQ(fromBase64(plain), bytes);
}
