#pragma once

#include "svg/shape/SVGShapeElement.h"

#include <QList>
#include <QPointF>

namespace dravlo::svg {

/// The `polyline` element. Reading, drawing or writing one without points throws EMPTY_POINTSARRAY.
class SVGPolylineElement : public SVGShapeElement {
public:
    using SVGShapeElement::SVGShapeElement;

    QStringView getTagName() const override { return u"polyline"; }

    const QList<QPointF>& points() const { return m_points; }
    void setPoints(QList<QPointF> points);

    /// A point is two numbers with a comma between them; one with a unit throws INVALID_COORDINATE_VALUE.
    void buildFromSVG(const data::XmlElement& xml) override;

protected:
    std::shared_ptr<SVGElement> createEmpty(DisplayObject* parent) const override;
    void copyFrom(const SVGElement& source) override;
    void traceOutline(ExtendedGraphics& pen) const override;
    void transformGeometry(const QTransform& matrix) override;
    void writeGeometry(data::XmlElement& xml) const override;

private:
    void requirePoints() const;

    QList<QPointF> m_points;
};

} // namespace dravlo::svg
