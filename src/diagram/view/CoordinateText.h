#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

/// The `box` and `points` attributes of the diagram document.
///
/// Their readers pick numbers out of any text, and take an exponent only after a fraction. The writers keep to that
/// form, so whatever they write reads back.
namespace dravlo::diagram::coordinates {

/// Throws INVALID_FILEFORMAT unless the text holds exactly four numbers.
QRectF readBox(QStringView text);
inline QRectF readBox(const QString& text)
{
    return readBox(QStringView(text));
}
QString writeBox(const QRectF& box);

/// Every "x,y" pair in the text. Throws INVALID_FILEFORMAT when there is none, or a pair's number does not read.
std::vector<QPointF> readPoints(QStringView text);
inline std::vector<QPointF> readPoints(const QString& text)
{
    return readPoints(QStringView(text));
}
/// How many points readPoints() would find, without reading them.
qsizetype countPoints(QStringView text);
inline qsizetype countPoints(const QString& text)
{
    return countPoints(QStringView(text));
}
QString writePoints(const std::vector<QPointF>& points);

} // namespace dravlo::diagram::coordinates
