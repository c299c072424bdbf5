#pragma once

#include "runtime/Color.h"

#include <QBrush>
#include <QString>

#include <optional>
#include <vector>

namespace charting {

/// One series of a SerialChart: which member of the rows it shows, and how. After changing a graph that is in a chart,
/// call the chart's invalidateData(). The texts are label templates (see fillTemplate()).
struct Graph {
    enum class Kind { Line, SmoothedLine, Step, Column, Candlestick, Ohlc };
    enum class Bullet { None, Round, Square, TriangleUp, TriangleDown, Bubble };
    /// On a column, Top is past its end, Inside within its end and Bottom within its foot, whichever way it points.
    enum class LabelPosition { Top, Bottom, Left, Right, Middle, Inside };

    /// By the names that dashboards store, such as "triangleUp"; an unknown name gives the first of each kind.
    static Bullet bulletFromName(const QString& name);
    static LabelPosition labelPositionFromName(const QString& name);

    virtual ~Graph() = default;

    bool isLine() const { return kind == Kind::Line || kind == Kind::SmoothedLine || kind == Kind::Step; }
    bool isRange() const { return kind == Kind::Candlestick || kind == Kind::Ohlc; }
    /// The line's colour, else the first of the fill.
    runtime::Rgb mainColor() const;
    /// Stretches over whatever shape it fills; no brush when all its stops are transparent.
    QBrush fill() const;

    Kind kind = Kind::Line;
    QString title;
    QString valueField;
    QString openField;
    QString highField;
    QString lowField;
    QString closeField;
    int valueAxis = 0; ///< An index into the chart's value axes.
    bool stackable = true;
    bool connect = false; ///< Whether a line goes on across rows without a value.
    bool hidden = false;

    std::optional<runtime::Rgb> lineColor;
    double lineAlpha = 1;
    double lineThickness = 1;
    double dashLength = 0;
    std::vector<runtime::Rgb> fillColors;
    std::vector<double> fillAlphas; ///< The last one serves for all further stops.
    Qt::Orientation gradientOrientation = Qt::Horizontal;

    QString labelText;
    LabelPosition labelPosition = LabelPosition::Top;
    double labelRotation = 0;
    std::optional<runtime::Rgb> labelColor;
    std::optional<double> labelFontSize;
    std::optional<int> decimals; ///< Of its numbers; all that they have when not set.

    Bullet bullet = Bullet::None;
    std::optional<runtime::Rgb> bulletColor;
    double bulletAlpha = 1;
    double bulletSize = 8;
    double bulletOffset = 0; ///< Toward higher values.

    bool showBalloon = true;
    QString balloonText = QStringLiteral("[[value]]");

    bool visibleInLegend = true;
    QString legendValueText; ///< The legend's own template serves when this is empty.
    std::optional<runtime::Rgb> legendColor;
    double legendAlpha = 1;
};

} // namespace charting
