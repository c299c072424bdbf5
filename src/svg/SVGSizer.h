#pragma once

#include "runtime/Geometry.h"

#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <optional>

namespace dravlo::svg {

class SVGElement;

/// Lays one element out when its svg container is resized, by the element's `lock` property: a part locked to two
/// opposite edges stretches, one locked to a single edge or a centre line keeps its size, one without locks scales.
///
/// It remembers where the element stood at its first sizing and starts from there each time, so that two resizes end
/// as one resize to the last size does.
class SVGSizer final {
public:
    /// The matrix that takes `element` from its last layout to the one for a container of the given size. The caller
    /// applies it. Nothing for an element outside any svg element.
    [[nodiscard]] std::optional<QTransform> computeSize(const SVGElement& element, double width, double height);

    /// The element's rectangle in its container at its first sizing.
    const runtime::Bounds& originalrect() const { return m_originalRect; }

    /// How one axis is mapped: position × scale + offset.
    struct AxisMap {
        double scale = 1;
        double offset = 0;
    };

private:
    runtime::Bounds m_originalRect;
    QSizeF m_originalContainerSize;
    AxisMap m_lastX;
    AxisMap m_lastY;
};

} // namespace dravlo::svg
