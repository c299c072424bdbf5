#pragma once

#include <QtGlobal>

// A byte of input can become a hundred in memory, so the length of a reply is no bound on what reading it takes.
namespace data {

/// The most values that the JSON and AMF3 readers accept in one document.
inline constexpr qint64 maxValueCount = 1'000'000;
/// The longest text in JSON, in bytes. Texts hold further documents, and each level of decoding makes copies.
inline constexpr qsizetype maxJsonTextBytes = qsizetype{24} << 20;
/// The most tags and attributes, taken together, in one XML document. A drawing as large as its reader admits, some
/// hundred thousand objects with their anchors, holds about one and a half million.
inline constexpr qsizetype maxXmlMarkupCount = 2'000'000;

} // namespace data
