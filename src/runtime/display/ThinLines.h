#pragma once

#include <QPointF>
#include <QRect>
#include <QTransform>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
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
///
/// Pieces that follow one another along one straight line, as the dashes of a dashed line do, are shaded together,
/// each pixel by its distance to the nearest of them, where they lie far enough apart for that to look the same.
/// So a piece is drawn only once the next one is known, or at the latest when the lines are destroyed.
class ThinLines final {
public:
    /// The forms of the shading, each of which gives the same pictures: lane by lane, four lanes at a time with the
    /// vector steps that every x86-64 processor has, and eight at a time with those that only some have.
    enum class Form { Plain, FourLanes, EightLanes };
    /// The forms that this processor can run, the quickest last; that one is used unless `useForm` says otherwise.
    static std::vector<Form> forms();
    /// For comparing the forms. False for a form that the processor cannot run.
    static bool useForm(Form form);
    /// The half width on the device up to which a line is left to Qt, which draws such a line with a quick stroker of
    /// its own, shaded its own way.
    static constexpr double largestRadiusLeftToQt = 0.5;

    /// Ready for lines of `pen` in the painter's coordinates, or none where Qt must draw them: a pen wider than sixteen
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
    /// Draws what has been kept back to be drawn with the pieces that may follow it.
    void flush();
    const QTransform& toDevice() const { return m_toDevice; }
    /// The pixels that may change.
    QRect deviceClip() const { return m_clip; }

private:
    struct Span {
        int row;
        int first;
        int last;
    };
    /// Along a straight line from its start, in pixels.
    struct Interval {
        double start;
        double end;
    };

    ThinLines() = default;
    void finish();
    /// Whether the piece from `from` to `to` goes on along the line of the pieces kept back, in the same direction,
    /// far enough past the last for the two to be shaded together.
    bool continuesRun(QPointF from, QPointF to);
    void sweep(QPointF from, QPointF to, std::span<const Interval> dashes);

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
    /// The pieces kept back: where the first starts and the last ends, the direction of their line, and their
    /// intervals along it.
    QPointF m_runStart;
    QPointF m_runEnd;
    QPointF m_runDirection;
    std::vector<Interval> m_run;
    bool m_isActive = false;
};

} // namespace runtime
