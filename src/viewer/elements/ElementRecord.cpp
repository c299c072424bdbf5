/*
 * Tells what kind of element a record describes and brings the names in older records up to date.
 * Classification only reads the record, while convertLegacyRecord rewrites it in place through
 * constant tables. For charts the conversion changes just the class path in "oid"; the old name in
 * "value" stays and has to go through convertType wherever it is compared with a present one.
 */
#include "viewer/elements/ElementRecord.h"

#include <QHash>
#include <QStringList>

namespace yorvex {

using data::Value;

namespace {

const QStringList legacyCharts = {"ColumnChart", "BarChart", "LineChart", "AreaChart", "PieChart"};

struct Replacement {
    QString typeName;
    QString classPath;
};

const QHash<QString, Replacement> legacyTypes = {
    {"TextArea", {"YxTextArea", "org.yorvex.YxTextArea"}},
    {"DataGrid", {"YxDataGrid", "org.yorvex.YxDataGrid"}},
    {"Circle", {"YxContainer", "org.yorvex.objects.YxContainer"}},
};

QString currentClassPath(const QString& classPath)
{
    if (classPath == "org.yorvex.YxLegend" || classPath.endsWith(".charts.Legend"))
        return "org.yorvex.charts.YxLegend";
    for (const QString& chart : legacyCharts) {
        // A path "old.charts.PieChart" becomes "org.yorvex.charts.YxPieChart". The result no
        // longer ends in ".charts.PieChart", so converting it again changes nothing.
        if (classPath.endsWith(".charts." + chart))
            return "org.yorvex.charts.Yx" + chart;
    }
    return classPath;
}

} // namespace

ElementType elementType(const Value& record)
{
    using namespace Qt::Literals::StringLiterals;
    return elementTypeOf(record["type"_L1]);
}

ElementType elementTypeOf(const Value& typeMember)
{
    using namespace Qt::Literals::StringLiterals;
    const QString type = typeMember.toString();
    // A missing type means no element at all, unlike an unknown one, which falls through to Symbol
    // below.
    if (type.isEmpty())
        return ElementType::None;
    // Compared as UTF-16 with their lengths known, without a conversion or a measure for each record.
    if (type == "sprite"_L1)
        return ElementType::Sprite;
    if (type == "image"_L1)
        return ElementType::Image;
    return type == "link"_L1 ? ElementType::Link : ElementType::Symbol;
}

void convertLegacyRecord(Value& record)
{
    // Kept as a copy, because "value" may be overwritten below while the text area test still
    // needs the old name.
    const QString typeName = record["value"].toString();
    if (const auto replacement = legacyTypes.constFind(typeName); replacement != legacyTypes.cend()) {
        record.set("value", replacement->typeName);
        record.set("oid", replacement->classPath);
        // Text areas used to have no template apart from their text.
        if (Value properties = record["properties"]; typeName == "TextArea" && properties.isMap())
            properties.set("macro", properties["htmlText"]);
    }
    // Comes after the replacement above, whose class paths pass through unchanged.
    if (record["oid"].isText())
        record.set("oid", currentClassPath(record["oid"].toString()));
}

QString convertType(const QString& typeName)
{
    return legacyCharts.contains(typeName) || typeName == "DataGrid" ? "Yx" + typeName : typeName;
}

bool showsMonitoredObject(const Value& record)
{
    // Type 0 is a host, so presence counts here and truth does not.
    using namespace Qt::Literals::StringLiterals;
    return !record["objectType"_L1].isNullish() && !record["selectedItem"_L1].isNullish();
}

} // namespace yorvex
