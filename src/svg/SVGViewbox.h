#pragma once

#include <QString>
#include <QStringView>

namespace dravlo::svg {

/// The `viewBox` of an svg element: the part of its own coordinates that fills its viewport.
class SVGViewbox final {
public:
    /// Anything but exactly four numbers changes nothing.
    void parse(QStringView text);
    QString toString() const;

    double x() const { return m_x; }
    double y() const { return m_y; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    void setX(double x) { m_x = x; }
    void setY(double y) { m_y = y; }
    void setWidth(double width) { m_width = width; }
    void setHeight(double height) { m_height = height; }
    void modify(double x, double y, double width, double height);

private:
    double m_x = 0;
    double m_y = 0;
    double m_width = 0;
    double m_height = 0;
};

} // namespace dravlo::svg
