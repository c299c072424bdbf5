#include "session/YxFlexLib.h"

#include "data/Amf3.h"
#include "data/Base64.h"
#include "data/Json.h"
#include "session/Base64Decoder.h"
#include "session/Configuration.h"
#include "session/LoginToken.h"
#include "session/SimpleCrypt.h"
#include "support/Fixtures.h"

#include <QCryptographicHash>
#include <QTemporaryFile>
#include <gtest/gtest.h>

using namespace yorvex;
using data::parseJson;
using data::Value;

TEST(YxFlexLib, PicksTheBlockOfTheCurrentLanguage)
{
    const struct {
        const char *language, *text, *expected;
    } cases[] = {
        {"", "All [:en]one[:pt]um[:en]!", "All one!"},
        {"es_ES", "All [:en]one[:pt]um", "All "},
        {"de", "All [:en]one", "All [:en]one"},
        {"", "[:EN]words", "[:EN]words"},
    };
    for (const auto& [language, text, expected] : cases) {
        YxFlexLib::currentLang = language;
        EXPECT_EQ(YxFlexLib::translate_string(text), expected);
    }
    YxFlexLib::currentLang.clear();
}

TEST(YxFlexLib, ComparesListsByEveryElement)
{
    const auto equal = [](const char* first, const char* second) {
        return YxFlexLib::isArrayEqual(parseJson(first), parseJson(second), {"f"});
    };
    EXPECT_TRUE(equal(R"([{"f":1},{"f":"b"}])", R"([{"f":"b"},{"f":"1"}])"));
    EXPECT_FALSE(equal(R"([{"f":"a"},{"f":"z"}])", R"([{"f":"b"},{"f":"z"}])"));
    EXPECT_FALSE(equal("[]", "[]"));

    const Value list = parseJson(R"([null, {"value": 60}, {}])");
    EXPECT_EQ(YxFlexLib::getIndex("60", list), 1);
    EXPECT_EQ(YxFlexLib::getIndex({}, list), 2);
    EXPECT_EQ(YxFlexLib::getIndex("60.0", list), -1);
}

TEST(YxFlexLib, JudgesNumbersAndBlendsColours)
{
    for (const Value& value : {Value("0"), Value(60), Value("120")})
        EXPECT_TRUE(YxFlexLib::IsNumeric(value)) << value;
    for (const Value& value : {Value("007"), Value(-1), Value(1.5), Value("1\n"), Value()})
        EXPECT_FALSE(YxFlexLib::IsNumeric(value)) << value;
    EXPECT_EQ(YxFlexLib::shadeBlend(-0.4, 0x5dbc5e), 0x1387138U);
    EXPECT_EQ(YxFlexLib::shadeBlend(1, 0x123456), 0x1FFFFFFU);
}

TEST(YxFlexLib, OnlyTheStandAloneViewerFormatsDates)
{
    YxFlexLib::start(YxFlexLib::Mode::StandAlone);
    EXPECT_EQ(YxFlexLib::dateFormat("2020-03-09T07:05:00", "DD/MM/YYYY JJ:NN"), "09/03/2020 07:05");
    EXPECT_EQ(YxFlexLib::dateFormat("no date", "DD"), "");
    YxFlexLib::start(YxFlexLib::Mode::Tablet);
    EXPECT_EQ(YxFlexLib::dateFormat("2020-03-09", "DD"), "2020-03-09");
}

TEST(YxFlexLib, DeserializesAmf3AndTheOlderJson)
{
    const Value value = Value::map({{"a", Value::list({1, "two"})}});
    EXPECT_EQ(YxFlexLib::deserialize(data::toBase64(data::toAmf3(value)).insert(5, "\r\n")), value);
    EXPECT_EQ(YxFlexLib::deserialize(data::toJson(value)), value);
    // Its letters alone are the Base64 of an AMF3 "undefined".
    EXPECT_EQ(YxFlexLib::deserialize(R"({"AAAA":1})"), Value::map({{"AAAA", 1}}));
    EXPECT_THROW(YxFlexLib::deserialize("not a value"), data::ParseError);
}

TEST(Base64Decoder, JoinsPiecesAndStopsAtPadding)
{
    Base64Decoder decoder;
    decoder.decode("aG€V");
    decoder.decode("sbG8=ignored");
    EXPECT_EQ(decoder.drain(), "hello");
    decoder.decode("IQ");
    EXPECT_EQ(decoder.toByteArray(), "hello");
    EXPECT_TRUE(decoder.drain().isEmpty());
}

TEST(LoginToken, HasTheFormThatServersRead)
{
    const Configuration configuration;
    const QString cipherText = data::textFromBase64(makeLoginToken({"ç", "b"}, configuration));
    const auto digestOf = [](const QString& text) {
        return QString(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
    };
    const auto pairAt = [&](int position) {
        const QString& alphabet = configuration.tokenAlphabet;
        return 66 * alphabet.indexOf(cipherText[position]) + alphabet.indexOf(cipherText[position + 1]);
    };

    ASSERT_EQ(cipherText.size(), 204);
    EXPECT_EQ(cipherText.mid(132, 64), digestOf("ç||b"));
    const qsizetype firstPadCode = pairAt(0) - digestOf(configuration.tokenKey)[0].unicode();
    EXPECT_EQ(pairAt(196) - firstPadCode, u'ç');
}

TEST(LoginToken, DiffersEachTimeAndIsReadOnlyWithTheRightKey)
{
    Configuration configuration;
    const Login login{"joão", QString(100, QChar(SimpleCrypt::firstUnusableCodeUnit - 1)) + "||"};
    const QString token = makeLoginToken(login, configuration);
    EXPECT_NE(token, makeLoginToken(login, configuration));
    EXPECT_EQ(readLoginToken(token, configuration), login);
    EXPECT_FALSE(readLoginToken(token.left(200), configuration));
    EXPECT_TRUE(makeLoginToken({"a", ""}, configuration).isEmpty());
    EXPECT_TRUE(makeLoginToken({"a", QChar(SimpleCrypt::firstUnusableCodeUnit)}, configuration).isEmpty());

    configuration.tokenKey = "0000000000000000";
    EXPECT_FALSE(readLoginToken(token, configuration));
}

TEST(Configuration, TheEnvironmentOverridesTheFileAndABadAlphabetIsRefused)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("# Ours\nYORVEX_DEMO_HOST = file:1\nYORVEX_DEMO_PASSWORD=a=b\n");
    file.flush();
    qputenv("YORVEX_DEMO_HOST", "environment:2");
    const Configuration configuration = Configuration::load(file.fileName());
    qunsetenv("YORVEX_DEMO_HOST");
    EXPECT_EQ(configuration.defaultHostServiceProviderDemo, "environment:2");
    EXPECT_EQ(configuration.passwordDemo, "a=b");

    const QString good = configuration.tokenAlphabet;
    for (const QString& alphabet : {good.mid(1), good.mid(1) + "!", good.mid(1) + good.back(), QString("")}) {
        qputenv("YORVEX_TOKEN_ALPHABET", alphabet.toUtf8());
        EXPECT_THROW(Configuration::load(file.fileName()), ConfigurationError);
    }
    qunsetenv("YORVEX_TOKEN_ALPHABET");
}
