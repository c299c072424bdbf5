/*
 * Writes the text for one row of a graph by handing fillTemplate() a look-up that draws on the
 * row's members, the graph and the other graphs of the model.
 */
#include "charting/model/SerialModel.h"

#include "charting/model/LabelTemplate.h"

#include <cmath>

namespace charting {

QString SerialModel::itemText(const QString& pattern, const Graph& graph, int row) const
{
    const data::Value& members = rows->row(row);
    // Runs when a tag asks for it. Hidden graphs and gaps are left out; a single NaN would make
    // the whole sum NaN.
    const auto total = [&] {
        double sum = 0;
        for (const auto& other : graphs) {
            const double value = plottedNumber(members[other->valueField]);
            if (!other->hidden && other->valueAxis == graph.valueAxis && !std::isnan(value))
                sum += value;
        }
        return sum;
    };
    // The fields are held by reference, which works because `graph` outlives this table.
    const std::pair<const char*, const QString&> numberTags[] = {{"value", graph.valueField},
                                                                 {"open", graph.openField},
                                                                 {"close", graph.closeField},
                                                                 {"low", graph.lowField},
                                                                 {"high", graph.highField}};

    return fillTemplate(pattern, [&](const QString& name) {
        for (const auto& [tag, field] : numberTags) {
            if (name == QLatin1String(tag))
                return formatValue(plottedNumber(members[field]), usePrefix, graph.decimals);
        }
        if (name == u"total") {
            // Adding leaves noise in the last digits.
            constexpr int SIGNIFICANT_DIGITS = 14;
            // 0.1 + 0.2 adds up to 0.30000000000000004, which 14 digits bring back to 0.3.
            return formatValue(QString::number(total(), 'g', SIGNIFICANT_DIGITS).toDouble(), usePrefix, graph.decimals);
        }
        if (name == u"percents")
            return formatShare(plottedNumber(members[graph.valueField]), total());
        if (name == u"category")
            return rows->category(row);
        // The row's members come last, so a member that is named like one of the tags, such as
        // "total", is hidden by that tag.
        return name == u"title" ? graph.title : members[name].toString();
    });
}

} // namespace charting
