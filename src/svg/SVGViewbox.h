#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringView>

namespace dravlo::svg {

/// The `viewBox` of an svg element: the part of its own coordinates that fills its viewport.
///
/// By default each axis is scaled by itself. With a `preserveAspectRatio` other than "none", both axes take one
/// factor, the smaller of the two ("meet", the default) or the larger ("slice"), and the viewBox is aligned within the
/// viewport on each axis at its start, middle or end.
class SVGViewbox final {
public:
    enum class Align { Min, Mid, Max };

    /// How the viewBox lies in a viewport: its scale on each axis, and where its corner lies from the viewport's.
    struct Fit {
        double scaleX = 1;
        double scaleY = 1;
        QPointF offset;
    };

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

    /// Reads a `preserveAspectRatio` text; anything that is not one scales each axis by itself, as "none" does.
    void parseAspectRatio(QStringView text);
    /// The `preserveAspectRatio` text, or an empty one for "none".
    QString aspectRatioText() const;
    /// Whether the viewBox is scaled evenly, keeping the shape of what it shows.
    bool keepsAspectRatio() const { return m_evenly; }
    bool isEmpty() const { return m_width <= 0 || m_height <= 0; }
    /// How the viewBox fills a viewport of that size; for an empty viewBox, scale 1 and no offset.
    Fit fitInto(QSizeF viewport) const;

private:
    double m_x = 0;
    double m_y = 0;
    double m_width = 0;
    double m_height = 0;
    bool m_evenly = false;
    bool m_slice = false;
    Align m_alignX = Align::Mid;
    Align m_alignY = Align::Mid;
};

} // namespace dravlo::svg
