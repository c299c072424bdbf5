#pragma once

#include <QString>

class QDateTime;

namespace data {

/// Writes a time by a pattern, in English whatever the locale. YYYY and YY are the year, MMM the month's abbreviated
/// name, MM and DD month and day, JJ the hour from 00 to 23 and J the same without a leading zero, NN minutes and SS
/// seconds; other characters stand for themselves. An invalid time gives the empty text.
///
///     formatDate(time, u"MMM DD, YY - JJ:NN:SS"); // "Mar 07, 24 - 09:05:07"
QString formatDate(const QDateTime& time, QStringView pattern);

} // namespace data
