#pragma once

#include "runtime/display/DisplayObject.h"

#include <QBrush>
#include <QImage>
#include <QPen>

#include <optional>

namespace runtime {

/// Paints a tree with a `QPainter`, skipping what lies outside the area asked for.
class Renderer final {
public:
    /// How many pixels beyond its bounds a node may touch: antialiasing, hairlines, and bitmaps set on whole pixels.
    static constexpr double pixelSlack = 2;

    /// Paints `node` with its alpha and filters, but under `matrix` in place of its own, and even when it is hidden.
    /// Only nodes that touch `area` (device pixels) are painted. `opacity` is that of what lies around the node.
    static void paint(QPainter& painter, const DisplayObject& node, const QTransform& matrix, const QRect& area,
                      double opacity = 1);
    /// Paints the part `area` of the node, clipped to it, each of its rectangles in turn. The children of a node that
    /// has many are sorted out once for each band of the region, so that a region of many small rectangles costs about
    /// a walk of the tree for each band.
    static void paint(QPainter& painter, const DisplayObject& node, const QTransform& matrix, const QRegion& area,
                      double opacity = 1);

    /// How many nodes have been painted since the program started.
    static std::uint64_t paintedNodeCount();
    /// How many clip rectangles of nodes have been set on a painter since the program started.
    static std::uint64_t clipCount();

private:
    friend void paintArea(QImage& image, const DisplayObject& node, const QTransform& matrix, const QRegion& area,
                          std::optional<QColor> background);

    class Band;
    class Strips;

    Renderer(QPainter& painter, const QRect& area, Band* band = nullptr, Strips* strips = nullptr);

    static void paintRegion(QPainter& painter, const DisplayObject& node, const QTransform& matrix, const QRegion& area,
                            double opacity, Strips* strips);

    /// `filterScale` is the scale of the node's parent, in which filters are measured.
    void paintNode(const DisplayObject& node, const QTransform& toDevice, double filterScale, double opacity);
    void paintSubtree(const DisplayObject& node, const QTransform& toDevice, double opacity);
    /// Whether the node's clip would leave out any pixel of what it and its children paint. Most clips of a drawing
    /// hold their content whole, such as the viewport of each symbol and caption, and each clip that is set costs the
    /// painter a fresh list of all its device's lines once text is drawn through it.
    static bool cutsContent(const DisplayObject& node, const QRectF& clip, const QTransform& toDevice);
    /// Leaves the painter's matrix as it needs it: what is painted next sets its own.
    void clipTo(const QRectF& rect, const QTransform& toDevice);
    /// Sets `m_deviceClip` on the painter again where a node before has left its own clip there.
    void showClip();
    void paintChildren(const DisplayObject& node, const QTransform& toDevice, double opacity);
    void paintLayer(const DisplayObject& node, const QTransform& toDevice, double filterScale, double opacity);
    /// The part `area` of the node under `matrix`, filtered.
    static QImage filtered(const DisplayObject& node, const QTransform& matrix, const QRect& area, double filterScale);
    void blit(const QImage& image, QPointF corner, double opacity);

    QPainter& m_painter;
    QRect m_area;
    /// The band of a region that `m_area` lies in, if it shares the band with other rectangles.
    Band* m_band;
    /// The strips of the picture, when the area is one of them, or part of one.
    Strips* m_strips;
    /// The painter's pen and brush as they were given, which each node's own content is painted with at first.
    QPen m_pen;
    QBrush m_brush;
    /// Whether a drawing has left its last pen and brush on the painter. Drawings set their own for each line and fill,
    /// and one after another they find the pen and brush that they share already set.
    bool m_isPenLeft = false;
    /// The painter's clip while it is known to be this one rectangle of device pixels. A clip within it is then taken
    /// back by setting this one again, which costs far less than keeping and restoring the painter's whole state, and
    /// leaves the pen that the clipped content set for the content after it.
    std::optional<QRect> m_deviceClip;
    /// Whether the painter still holds the clip of a node painted before, in place of `m_deviceClip`. A clip that one
    /// node after another sets is then set once for each.
    bool m_isClipLeft = false;
};

/// Paints any node, shown or not, over `image`; `matrix` leads from the node's own coordinates to pixels.
void drawInto(QImage& image, const DisplayObject& node, const QTransform& matrix = {});

/// Paints the part `area` of any node into `image`, which is first filled there with `background` when one is given.
/// The image is painted a strip of rows at a time. Each clip that text is drawn through costs the painter a fresh list
/// of all the lines of its device, so that on a whole window, where every caption that overflows its box is clipped,
/// those lists would cost more than the text; a strip's painter lists a strip's lines only.
void paintArea(QImage& image, const DisplayObject& node, const QTransform& matrix, const QRegion& area,
               std::optional<QColor> background = std::nullopt);

/// A picture of the node on `background`. Null when the size is empty or beyond what can be held.
QImage snapshot(const DisplayObject& node, QSize size, const QTransform& matrix = {},
                const QColor& background = Qt::transparent);

} // namespace runtime
