/*
 * Formats a time by consuming the pattern from the front: a known token is replaced by its part of
 * the time, and any other character is copied.
 */
#include "data/DateFormat.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace data {
namespace {

struct Token {
    QStringView name;
    QStringView qtFormat;
};

/// Longer names come before those that they start with.
constexpr Token TOKENS[] = {{u"YYYY", u"yyyy"}, {u"YY", u"yy"}, {u"MMM", u"MMM"}, {u"MM", u"MM"}, {u"DD", u"dd"},
                            {u"JJ", u"HH"},     {u"J", u"H"},   {u"NN", u"mm"},   {u"SS", u"ss"}};

} // namespace

QString formatDate(const QDateTime& time, QStringView pattern)
{
    QString text;
    while (time.isValid() && !pattern.isEmpty()) {
        // The first match wins, so "YYY" gives a year of two digits and then a literal Y.
        const auto token = std::find_if(std::begin(TOKENS), std::end(TOKENS),
                                        [&](const Token& candidate) { return pattern.startsWith(candidate.name); });
        if (token == std::end(TOKENS)) {
            text += pattern.front();
            pattern = pattern.mid(1);
        } else {
            // Inserted text is not searched for tokens, since only the pattern is scanned.
            text += QLocale::c().toString(time, token->qtFormat);
            pattern = pattern.mid(token->name.size());
        }
    }
    return text;
}

} // namespace data
