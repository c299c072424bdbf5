#pragma once

#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>

namespace runtime {

inline bool isFinite(QPointF point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

inline bool isFinite(const QRectF& rect)
{
    return isFinite(rect.topLeft()) && isFinite(rect.bottomRight());
}

inline bool isFinite(const QTransform& matrix)
{
    return std::isfinite(matrix.m11() + matrix.m12() + matrix.m21() + matrix.m22() + matrix.dx() + matrix.dy());
}

/// Exact equality; Qt's own `==` on points is fuzzy.
inline bool samePoint(QPointF a, QPointF b)
{
    return a.x() == b.x() && a.y() == b.y();
}

/// A bounding box, or none where nothing is drawn. Unlike an empty `QRectF`, a box may be a line or a point.
using Bounds = std::optional<QRectF>;

/// Grows `bounds` to hold `more`.
inline void unite(Bounds& bounds, const Bounds& more)
{
    if (!bounds || !more) {
        bounds = bounds ? bounds : more;
        return;
    }
    bounds = QRectF(QPointF(std::min(bounds->left(), more->left()), std::min(bounds->top(), more->top())),
                    QPointF(std::max(bounds->right(), more->right()), std::max(bounds->bottom(), more->bottom())));
}

inline QRectF inflated(const QRectF& rect, double margin)
{
    return rect.adjusted(-margin, -margin, margin, margin);
}

} // namespace runtime
