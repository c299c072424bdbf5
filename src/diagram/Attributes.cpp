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
    const bool isAscii = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!isAscii)
        return name.toLower() == tag;
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; };
    return name.size() == tag.size() && std::equal(name.begin(), name.end(), tag.begin(), [&](QChar c, QChar t) {
               return lower(c.unicode()) == t;
           });
}

double number(const data::XmlElement& xml, const QString& name, double fallback)
{
    // Most attributes of a drawing are numbers, read once and never kept as texts.
    const auto text = xml.findAttributeView(name);
    return text ? withUtf16(*text, [](QStringView digits) { return data::toNumber(digits); }) : fallback;
}

int wholeNumber(const data::XmlElement& xml, const QString& name, int fallback)
{
    const double value = number(xml, name, fallback);
    const int whole = data::toInt32(value);
    return value == whole ? whole : 0;
}

bool flag(const data::XmlElement& xml, const QString& name, bool fallback)
{
    const auto text = xml.findAttributeView(name);
    return text ? withUtf16(*text, [](QStringView word) { return DiagramFactory::parseBoolean(word); }) : fallback;
}

} // namespace dravlo::diagram::attributes
