/*
 * Reads the `points` text into a list of points, then traces, transforms and writes that list.
 * Text that forms no pair is passed over, but a pair with a unit or a doubled sign is an error,
 * and so is a list that ends up empty. SVGPolygonElement runs this traceOutline() before it asks
 * for the first point, and so relies on requirePoints() having thrown for an empty list.
 */
#include "svg/shape/SVGPolylineElement.h"

#include "data/Numbers.h"
#include "svg/NumberScanner.h"
#include "svg/graphics/ExtendedGraphics.h"
#include "svg/graphics/SVGGraphicUtils.h"

#include <algorithm>

namespace dravlo::svg {
namespace {

/// A number whose sign may stand apart from it. NaN if it has a unit or two signs.
std::optional<double> takeCoordinate(NumberScanner& scanner)
{
    // The sign is taken by itself so that blanks may follow it: "- 5" gives -5, but "- -5" gives
    // NaN.
    const bool negative = scanner.take(u'-');
    const bool hasSign = negative || scanner.take(u'+');
    scanner.skipBlanks();
    const bool twoSigns = hasSign && (scanner.peek() == u'-' || scanner.peek() == u'+');
    const std::optional<double> number = scanner.takeNumber();
    if (!number)
        return std::nullopt;
    // NaN, unlike nullopt, says that a number was there but is not allowed, so parsePoints() can
    // throw for it instead of skipping it.
    return scanner.takeUnit() || twoSigns ? data::notANumber : negative ? -*number : *number;
}

QList<QPointF> parsePoints(QStringView text)
{
    QList<QPointF> points;
    for (NumberScanner scanner(text); scanner.skipBlanks(), !scanner.atEnd();) {
        const std::optional<double> x = takeCoordinate(scanner);
        if (!x) {
            // Without this step the loop would stay for ever at a character that starts no number.
            scanner.advance();
            continue;
        }
        scanner.skipBlanks();
        // A number with no comma after it is dropped, and reading goes on behind it: "1 2,3" gives
        // the single point (2, 3).
        if (!scanner.take(u','))
            continue;
        scanner.skipBlanks();
        if (const std::optional<double> y = takeCoordinate(scanner)) {
            if (!runtime::isFinite(points.emplaceBack(*x, *y)))
                throw SVGError(SVGError::INVALID_COORDINATE_VALUE);
        }
    }
    return points;
}

} // namespace

std::shared_ptr<SVGElement> SVGPolylineElement::createEmpty(DisplayObject* parent) const
{
    return runtime::make<SVGPolylineElement>(parent);
}

void SVGPolylineElement::copyFrom(const SVGElement& source)
{
    SVGShapeElement::copyFrom(source);
    m_points = static_cast<const SVGPolylineElement&>(source).m_points;
}

void SVGPolylineElement::requirePoints() const
{
    if (m_points.isEmpty())
        throw SVGError(SVGError::EMPTY_POINTSARRAY);
}

void SVGPolylineElement::setPoints(QList<QPointF> points)
{
    m_points = std::move(points);
    draw();
}

void SVGPolylineElement::buildFromSVG(const data::XmlElement& xml)
{
    SVGShapeElement::buildFromSVG(xml);
    m_points = parsePoints(xml.attribute(QStringLiteral("points")));
    requirePoints();
}

void SVGPolylineElement::traceOutline(ExtendedGraphics& pen) const
{
    requirePoints();
    pen.moveTo(m_points.first());
    for (qsizetype index = 1; index < m_points.size(); ++index)
        pen.lineTo(m_points[index]);

    // Two or more points in one place give a line without length, so a dot is drawn there. A
    // single point gets none.
    const auto isAtStart = [&](QPointF point) { return runtime::samePoint(point, m_points.first()); };
    if (m_points.size() > 1 && std::all_of(m_points.begin(), m_points.end(), isAtStart))
        SVGGraphicUtils::drawDot(pen, m_points.first());
}

void SVGPolylineElement::transformGeometry(const QTransform& matrix)
{
    for (QPointF& point : m_points)
        point = matrix.map(point);
}

void SVGPolylineElement::writeGeometry(data::XmlElement& xml) const
{
    requirePoints();
    QStringList pairs;
    for (const QPointF& point : m_points)
        pairs.append(data::toString(point.x()) + u',' + data::toString(point.y()));
    xml.setAttribute("points", pairs.join(u' '));
}

} // namespace dravlo::svg
