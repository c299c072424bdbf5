#pragma once

#include "charting/model/Graph.h"

namespace yorvex {

/// A graph of a YxCartesianChart, with a unit that it can put into its labels and balloon. The viewer makes one of the
/// four kinds below for each series record.
class YxSeries : public charting::Graph {
public:
    YxSeries() { connect = true; }

    /// Both name the value field; candles also read the members "_open", "_high" and "_low".
    const QString& yField() const { return valueField; }
    const QString& xField() const { return valueField; }
    void setYField(const QString& field);
    void setXField(const QString& field) { setYField(field); }

    const QString& displayName() const { return title; }
    void setDisplayName(const QString& name) { title = name; }

    /// "horizontal", "vertical", or "smoothed", which runs horizontally.
    const QString& gradientType() const { return m_gradientType; }
    void setGradientType(const QString& type);

    /// Where the unit goes: "left" of the value, nowhere for "none" or nothing, else right of it. Setting it builds
    /// the label and the balloon anew from `labelTextValue`, `unit` and the display name.
    const QString& appendUnit() const { return m_appendUnit; }
    void setAppendUnit(const QString& side);

    QString unit;
    /// The label template without the unit.
    QString labelTextValue = QStringLiteral("[[value]]");

private:
    QString m_gradientType = QStringLiteral("horizontal");
    QString m_appendUnit = QStringLiteral("none");
};

/// What line and area series have in common.
class YxCurveSeries : public YxSeries {
public:
    /// "smoothed", "step", "candlestick" or "ohlc"; anything else is a straight line.
    const QString& linetype() const { return m_linetype; }
    void setLinetype(const QString& linetype);

private:
    QString m_linetype = QStringLiteral("line");
};

class YxLineSeries final : public YxCurveSeries {};

class YxAreaSeries final : public YxCurveSeries {};

class YxColumnSeries final : public YxSeries {
public:
    YxColumnSeries() { kind = Kind::Column; }
};

class YxBarSeries final : public YxSeries {
public:
    YxBarSeries() { kind = Kind::Column; }
};

} // namespace yorvex
