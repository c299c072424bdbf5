#include "diagram/Attributes.h"

#include "data/Numbers.h"
#include "diagram/DiagramFactory.h"

namespace dravlo::diagram::attributes {

QString tagOf(const data::XmlElement& xml)
{
    return xml.localName().toLower();
}

double number(const data::XmlElement& xml, const QString& name, double fallback)
{
    const auto text = xml.findAttribute(name);
    return text ? DiagramFactory::parseNumber(*text) : fallback;
}

int wholeNumber(const data::XmlElement& xml, const QString& name, int fallback)
{
    const double value = number(xml, name, fallback);
    const int whole = data::toInt32(value);
    return value == whole ? whole : 0;
}

bool flag(const data::XmlElement& xml, const QString& name, bool fallback)
{
    const auto text = xml.findAttribute(name);
    return text ? DiagramFactory::parseBoolean(*text) : fallback;
}

} // namespace dravlo::diagram::attributes
