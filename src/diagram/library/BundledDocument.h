#pragma once

#include "data/Xml.h"

namespace dravlo::diagram {

/// Parses a document that is built into the program: "symbols.svg", "system.svg", or "mappings.xml", which gives each
/// of those symbols and each link scope the dashboard's proxy.
data::XmlElement bundledDocument(const QString& name);

} // namespace dravlo::diagram
