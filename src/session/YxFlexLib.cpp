// The stateless side of YxFlexLib.

#include "session/YxFlexLib.h"

#include "data/DateFormat.h"
#include "data/Numbers.h"
#include "runtime/Trace.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSysInfo>

#include <algorithm>

namespace yorvex {

using data::Value;
using runtime::trace;

namespace {

// Tries the standard formats first and month/day/year, as in "3/14/2024", last. The result is
// invalid when none fits, so callers must check it.
QDateTime readDate(const QString& text)
{
    for (const Qt::DateFormat format : {Qt::ISODate, Qt::RFC2822Date, Qt::TextDate}) {
        if (QDateTime time = QDateTime::fromString(text, format); time.isValid())
            return time;
    }
    return QDateTime::fromString(text, "M/d/yyyy");
}

bool hasMatch(const Value& wanted, const std::vector<Value>& items, const QString& prop)
{
    return std::any_of(items.begin(), items.end(), [&](const Value& item) { return item[prop].looselyEquals(wanted); });
}

} // namespace

QString YxFlexLib::BASELINE_METHOD_BOTH()
{
    return mode() == Mode::Tablet ? "0" : "3";
}

QString YxFlexLib::BASELINE_METHOD_DISABLED()
{
    return mode() == Mode::Tablet ? QString() : "0";
}

QString YxFlexLib::translate_string(const QString& text)
{
    static const QRegularExpression marker(R"(\[:([A-Za-z]{2})\])");
    // Only the two-letter language counts, so "en_US" selects "en". For a language other than
    // these three the text goes back with its markers.
    const QString language = (currentLang.isEmpty() ? defaultLang : currentLang).left(2);
    if (language != u"en" && language != u"es" && language != u"pt")
        return text;

    QString block;
    // Text in front of the first marker belongs to every language: with "es", "CPU
    // [:en]load[:es]carga" becomes "CPU carga". Any two-letter marker ends the block before it,
    // also one of an unsupported language.
    bool isWanted = true;
    qsizetype pieceStart = 0;
    for (const QRegularExpressionMatch& match : marker.globalMatch(text)) {
        if (isWanted)
            block += text.mid(pieceStart, match.capturedStart() - pieceStart);
        isWanted = match.captured(1) == language;
        pieceStart = match.capturedEnd();
    }
    if (isWanted)
        block += text.mid(pieceStart);
    // Without a piece for the language the whole text is returned, markers included, rather than
    // nothing.
    return block.isEmpty() ? text : block;
}

int YxFlexLib::getIndex(const Value& key, const Value& list, const QString& prop)
{
    const std::vector<Value> items = list.values();
    const auto found = std::find_if(items.begin(), items.end(), [&](const Value& item) {
        const Value member = item[prop];
        // A member that is present is compared as text, a nullish one as it is. Nullish items are
        // passed over, even when the key is nullish too.
        return !item.isNullish() && key.looselyEquals(member.isNullish() ? member : Value(member.toString()));
    });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

bool YxFlexLib::IsNumeric(const Value& input)
{
    const QString text = input.toString();
    const auto isDigit = [](QChar character) { return character >= u'0' && character <= u'9'; };
    // "0" and "10" pass; "", "007", "-1" and "1.5" do not.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isDigit) && (text.size() == 1 || text[0] != u'0');
}

bool YxFlexLib::isArrayEqual(const Value& first, const Value& second, const QStringList& props)
{
    if (first.size() != second.size() || first.isEmpty() || props.isEmpty())
        return false;
    const std::vector<Value> candidates = second.values();
    for (const Value& item : first.values()) {
        for (const QString& prop : props) {
            // Each property is looked up on its own, so two properties of one item may find their
            // matches in different items, in any order.
            if (!hasMatch(item[prop], candidates, prop))
                return false;
        }
    }
    return true;
}

std::uint32_t YxFlexLib::shadeBlend(double p, std::uint32_t color)
{
    const double target = p < 0 ? 0 : 255;
    // Each channel moves by its rounded share of the way to the target: with p = 0.5, black gives
    // 127.5, rounded to 128, and the result is 0x1808080.
    const auto blend = [&](double channel) { return data::roundHalfUp((target - channel) * std::abs(p)) + channel; };
    return data::toUInt32(0x1000000 + blend(color >> 16 & 0xFF) * 0x10000 + blend(color >> 8 & 0xFF) * 0x100
                          + blend(color & 0xFF));
}

QString YxFlexLib::str_replace(const QString& replace, const QString& replaceWith, const QString& original)
{
    // An empty search text splits between all characters, and also yields an empty part at both
    // ends. Skipping those makes "abc" with "-" into "a-b-c".
    return original.split(replace, replace.isEmpty() ? Qt::SkipEmptyParts : Qt::KeepEmptyParts).join(replaceWith);
}

QString YxFlexLib::dateFormat(const QString& dateText, const QString& pattern)
{
    if (mode() == Mode::Tablet)
        return dateText;
    const QDateTime time = readDate(dateText);
    // An unreadable date gives a null text and not the original one.
    QString result = time.isValid() ? data::formatDate(time, pattern) : QString();
    trace("dateFormat : " + dateText + " - " + pattern, result);
    return result;
}

QString YxFlexLib::returnFirstWord(const QString& text)
{
    const qsizetype blank = text.indexOf(u' ');
    // A text that starts with a space is returned whole, since its first word would be empty.
    return blank > 0 ? text.left(blank) : text;
}

QString YxFlexLib::getTreeIndex(const Value& collection, const Value& id)
{
    for (const auto& [key, member] : collection.members()) {
        if (member["id"].looselyEquals(id))
            return key;
    }
    return {};
}

QString YxFlexLib::os()
{
    return returnFirstWord(QSysInfo::prettyProductName());
}

QString YxFlexLib::version()
{
    static const QHash<QString, QString> codes{
        {"ios", "IOS"}, {"android", "AND"}, {"macos", "MAC"}, {"windows", "WIN"}};
    // Linux systems report the name of their distribution here, so whatever is not in the table
    // counts as Linux.
    return codes.value(QSysInfo::productType(), "LNX");
}

void YxFlexLib::logEvent(const QString& message, const Value& /*details*/)
{
    trace("logEvent", message);
}

void YxFlexLib::startSession(const QString& /*key*/)
{
    trace("startSession", "the analytics session starts");
}

void YxFlexLib::endSession()
{
    trace("endSession", "the analytics session ends");
}

void YxFlexLib::mdebug(const QString& text)
{
    trace("mdebug", "debug: " + text);
}

QString YxFlexLib::getFunctionName(const QString& stackText)
{
    // Takes what follows the first "at " and cuts it at the first "()": "at load() at run()" gives
    // "load".
    return stackText.section("at ", 1).section("()", 0, 0);
}

} // namespace yorvex
