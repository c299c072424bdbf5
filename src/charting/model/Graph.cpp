/*
 * Maps stored names to a graph's enums and derives its main colour and fill brush from its colours
 * and alphas. The value axis layout also asks fill() whether a line graph is an area, which must
 * then start at zero.
 */
#include "charting/model/Graph.h"

#include <QHash>
#include <QLinearGradient>

#include <algorithm>

namespace charting {

Graph::Bullet Graph::bulletFromName(const QString& name)
{
    static const QHash<QString, Bullet> bullets{{"round", Bullet::Round},
                                                {"square", Bullet::Square},
                                                {"triangleUp", Bullet::TriangleUp},
                                                {"triangleDown", Bullet::TriangleDown},
                                                {"bubble", Bullet::Bubble}};
    return bullets.value(name, Bullet::None);
}

Graph::LabelPosition Graph::labelPositionFromName(const QString& name)
{
    static const QHash<QString, LabelPosition> positions{{"bottom", LabelPosition::Bottom},
                                                         {"left", LabelPosition::Left},
                                                         {"right", LabelPosition::Right},
                                                         {"middle", LabelPosition::Middle},
                                                         {"inside", LabelPosition::Inside}};
    // "top" needs no entry, as it gets the fallback too.
    return positions.value(name, LabelPosition::Top);
}

runtime::Rgb Graph::mainColor() const
{
    // Without any colour the result is 0, which is black.
    return lineColor.value_or(fillColors.empty() ? 0 : fillColors.front());
}

QBrush Graph::fill() const
{
    // Also true for an empty list, which keeps fillAlphas.size() - 1 below from wrapping around.
    if (std::none_of(fillAlphas.begin(), fillAlphas.end(), [](double alpha) { return alpha > 0; }))
        return {};

    QGradientStops stops;
    const std::size_t count = std::max<std::size_t>(fillColors.size(), 1);
    for (std::size_t i = 0; i < count; ++i) {
        const runtime::Rgb color = fillColors.empty() ? mainColor() : fillColors[i];
        // Three colours with alphas 0.8 and 0.2 get 0.8, 0.2 and 0.2.
        const double alpha = fillAlphas[std::min(i, fillAlphas.size() - 1)];
        // Three stops lie at 0, 0.5 and 1; a single one would divide by zero.
        stops.append({count > 1 ? double(i) / double(count - 1) : 0, runtime::toColor(color, alpha)});
    }
    if (std::all_of(stops.begin(), stops.end(), [&](const auto& stop) { return stop.second == stops.front().second; }))
        return stops.front().second;

    QLinearGradient gradient({0, 0}, gradientOrientation == Qt::Horizontal ? QPointF(1, 0) : QPointF(0, 1));
    // Makes the coordinates shares of the filled shape, so 1 is its far side.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setStops(stops);
    return gradient;
}

} // namespace charting
