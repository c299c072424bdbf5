/*
 * Turns label templates, numbers and shares into the text of a chart, leaving the digits to the
 * functions in data.
 */
#include "charting/model/LabelTemplate.h"

#include "data/NumberFormat.h"

namespace charting {

QString fillTemplate(QStringView text, const std::function<QString(const QString&)>& lookUp)
{
    QString filled;
    for (qsizetype close; (close = text.indexOf(u"]]")) >= 0; text = text.mid(close + 2)) {
        // The last "[[" before the "]]" counts, so "[[a [[b]]" keeps "[[a " and looks up "b".
        const qsizetype open = text.left(close).lastIndexOf(u"[[");
        if (open < 0) {
            filled += text.left(close + 2);
        } else {
            filled += text.left(open);
            filled += lookUp(text.mid(open + 2, close - open - 2).toString());
        }
    }
    return filled += text;
}

QString formatValue(double value, bool usePrefix, std::optional<int> decimals)
{
    return usePrefix ? data::formatWithPrefix(value, data::decimalsOf(value), decimals)
                     : data::formatNumber(value, decimals);
}

QString formatShare(double part, double whole)
{
    // A whole of 0 gives 0 instead of a division by zero; 1 of 3 gives 33.3.
    return data::formatNumber(whole == 0 ? 0 : data::roundToDecimals(part / whole * 100, 1), 1);
}

} // namespace charting
