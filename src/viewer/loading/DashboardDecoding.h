#pragma once

#include "data/Value.h"
#include "data/Xml.h"

#include <QSet>
#include <QStringList>

/// Reading the texts that a dashboard record embeds. Each reader throws data::ParseError for a text it cannot decode.
namespace yorvex {

/// The value as an encoded object: Base64 of its AMF3.
QString serialize(const data::Value& value);

/// The "background" or the "metadata" of a record, in JSON or as an encoded object.
data::Value decodeStoredObject(const data::Value& stored);

/// Whether decodeStoredObject() may make of the text a value that holds one container in several places. Only an
/// encoded object can: JSON makes each container afresh.
bool mayShareContainers(const data::Value& stored);

/// The "diagram" of a record: Base64 of an AMF3 string or of UTF-8.
data::XmlElement decodeDiagram(const data::Value& stored);

/// The symbols that the drawing uses and the library lacks, in document order.
QStringList missingSymbols(const data::XmlElement& diagram, const QSet<QString>& libassets);

} // namespace yorvex
