#pragma once

#include "data/Xml.h"

/// How the readers of the diagram and mappings documents look at an element. The texts are converted by the rules of
/// DiagramFactory; a fallback stands in for an attribute that is absent, never for one that is empty or malformed.
namespace dravlo::diagram::attributes {

/// Tags match whatever their case and namespace.
QString tagOf(const data::XmlElement& xml);

/// NaN for a text that is no number.
double number(const data::XmlElement& xml, const QString& name, double fallback = 0);
/// 0 for anything but a whole number that fits.
int wholeNumber(const data::XmlElement& xml, const QString& name, int fallback = 0);
bool flag(const data::XmlElement& xml, const QString& name, bool fallback);

} // namespace dravlo::diagram::attributes
