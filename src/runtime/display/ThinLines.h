#pragma once

#include <QPointF>
#include <QRect>
#include <QTransform>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QImage;
class QPainter;
class QPen;

namespace runtime {

/// Draws a line of a thin pen with round caps and joints straight into the pixels of the picture that a painter
/// paints on, one straight piece at a time, each a capsule whose coverage of a pixel follows from the distance of the
/// pixel's centre to the piece. It looks as Qt's antialiased round-capped lines do, within the shading of their edges,
/// in a small share of the time Qt takes for the many short pieces of a long or dashed line.
///
/// A translucent paint goes through a mask of coverage, so that where the line overlaps itself it is not darker.
/// Only a few painters qualify (see `start`); for any other the caller draws with Qt.
class ThinLines final {
public:
    /// Ready for lines of `pen` in the painter's coordinates, or none where Qt must draw them: a pen wider than a few
    /// pixels, hairlines, paint other than one colour, another composition mode, a painter without antialiasing or
    /// that does not paint on a picture in memory, a clip that is not one upright rectangle, and a transform that
    /// would turn the round ends into visible ellipses.
    static std::optional<ThinLines> start(QPainter& painter, const QPen& pen);

    ThinLines(ThinLines&& other) noexcept;
    ThinLines& operator=(ThinLines&&) = delete;
    /// Lays a translucent line's coverage down.
    ~ThinLines();

    /// From and to points in the painter's coordinates. A line of no length is a dot.
    void line(QPointF from, QPointF to) { deviceLine(m_toDevice.map(from), m_toDevice.map(to)); }
    /// The same, in pixels.
    void deviceLine(QPointF from, QPointF to);
    const QTransform& toDevice() const { return m_toDevice; }
    /// The pixels that may change.
    QRect deviceClip() const { return m_clip; }

private:
    struct Span {
        int row;
        int first;
        int last;
    };

    ThinLines() = default;
    void finish();

    std::uint32_t* m_pixels = nullptr;
    qsizetype m_stride = 0;
    QRect m_clip;
    QTransform m_toDevice;
    /// Half the pen's width, in pixels.
    double m_radius = 0;
    std::uint32_t m_color = 0;
    /// The channels of an opaque colour, twice over, as the shading takes them.
    std::array<std::uint16_t, 8> m_colorTwice{};
    /// For a translucent paint: the mask, as large as the picture, and the spans of it that have been written.
    std::uint8_t* m_mask = nullptr;
    std::vector<Span> m_spans;
    bool m_isActive = false;
};

} // namespace runtime
