#include "diagram/Attributes.h"

#include "data/Numbers.h"
#include "diagram/DiagramFactory.h"

namespace dravlo::diagram::attributes {

QString tagOf(const data::XmlElement& xml)
{
    return xml.localName().toLower();
}

bool hasTag(const data::XmlElement& xml, QStringView tag)
{
    const QString name = xml.localName();
    // Lowering keeps the length of every text that it could make equal to an ASCII tag, so one of another length
    // differs; and a name that is ASCII up to a character that does not match differs as well.
    if (name.size() != tag.size())
        return false;
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; };
    for (qsizetype index = 0; index < name.size(); ++index) {
        const char16_t unit = name[index].unicode();
        if (unit >= 0x80)
            return name.toLower() == tag;
        if (lower(unit) != tag[index].unicode())
            return false;
    }
    return true;
}

bool sameText(QAnyStringView text, QStringView other)
{
    return text.visit([&](auto view) {
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>) {
            // Up to the first byte that is not ASCII, each byte is one character and stands where it is compared.
            const auto* bytes = reinterpret_cast<const unsigned char*>(view.data());
            for (qsizetype index = 0; index < view.size(); ++index) {
                if (bytes[index] >= 0x80)
                    return QAnyStringView::equal(view, other);
                if (index == other.size() || bytes[index] != other[index].unicode())
                    return false;
            }
            return view.size() == other.size();
        } else {
            return QAnyStringView::equal(view, other);
        }
    });
}

double number(std::optional<QAnyStringView> text, double fallback)
{
    // Most attributes of a drawing are numbers, read once and never kept as texts.
    if (!text)
        return fallback;
    const std::optional<double> whole = text->visit([](auto view) { return data::shortWholeNumber(view); });
    return whole ? *whole : withUtf16(*text, [](QStringView digits) { return data::toNumber(digits); });
}

int wholeNumber(std::optional<QAnyStringView> text, int fallback)
{
    const double value = number(text, fallback);
    const int whole = data::toInt32(value);
    return value == whole ? whole : 0;
}

bool flag(std::optional<QAnyStringView> text, bool fallback)
{
    return text ? withUtf16(*text, [](QStringView word) { return DiagramFactory::parseBoolean(word); }) : fallback;
}

double number(const data::XmlElement& xml, const QString& name, double fallback)
{
    return number(xml.findAttributeView(name), fallback);
}

int wholeNumber(const data::XmlElement& xml, const QString& name, int fallback)
{
    return wholeNumber(xml.findAttributeView(name), fallback);
}

bool flag(const data::XmlElement& xml, const QString& name, bool fallback)
{
    return flag(xml.findAttributeView(name), fallback);
}

} // namespace dravlo::diagram::attributes
