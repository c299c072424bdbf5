#include "runtime/display/Renderer.h"

#include "runtime/display/Effects.h"
#include "runtime/display/FilterPainting.h"
#include "runtime/display/Fingerprint.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <numeric>
#include <optional>
#include <span>
#include <unordered_map>

namespace runtime {
namespace {

/// A larger node is filtered only where it shows, and its bitmap is not kept.
constexpr double largestLayer = 2560.0 * 1600;
constexpr double widestFilterMargin = 512;
constexpr qint64 largestSnapshot = qint64{8192} * 8192;

std::uint64_t paintedNodes = 0;
std::uint64_t setClips = 0;

/// The rows that one painter paints of a larger picture: few enough that a list of them is cheap beside the text drawn
/// through a clip, many enough that a walk of the tree for each strip is cheap beside the picture. An antialiased edge
/// that crosses from one strip into the next may differ there by a step of coverage, as it may at the edge of a
/// repainted area, so the strips are not made thinner than they need to be.
constexpr int stripHeight = 128;

/// A node with fewer children is cheaper to look through again for each rectangle of a band.
constexpr std::size_t manyChildren = 32;

double scaleOf(const QTransform& matrix)
{
    return std::sqrt(std::abs(matrix.m11() * matrix.m22() - matrix.m12() * matrix.m21()));
}

bool isWithinPixelRange(const QRectF& rect)
{
    constexpr double range = 1e9;
    return rect.left() > -range && rect.top() > -range && rect.right() < range && rect.bottom() < range;
}

/// Sets the painter's matrix unless it holds that one already: on any change, even to the same matrix, the painter
/// makes its pen, its brush and its outlines ready again at what it draws next.
void placeOn(QPainter& painter, const QTransform& matrix)
{
    const QTransform& current = painter.worldTransform();
    const bool isSame = painter.worldMatrixEnabled() && !painter.viewTransformEnabled() && current.m11() == matrix.m11()
                        && current.m12() == matrix.m12() && current.m13() == matrix.m13()
                        && current.m21() == matrix.m21() && current.m22() == matrix.m22()
                        && current.m23() == matrix.m23() && current.m31() == matrix.m31()
                        && current.m32() == matrix.m32() && current.m33() == matrix.m33();
    if (!isSame)
        painter.setTransform(matrix);
}

/// `QRectF::intersects`, to the last case, made inline: a frame asks it of every child that it passes.
bool meets(const QRectF& a, const QRectF& b)
{
    const auto overlap = [](double start, double extent, double otherStart, double otherExtent) {
        const double low = extent < 0 ? start + extent : start;
        const double high = extent < 0 ? start : start + extent;
        const double otherLow = otherExtent < 0 ? otherStart + otherExtent : otherStart;
        const double otherHigh = otherExtent < 0 ? otherStart : otherStart + otherExtent;
        return low != high && otherLow != otherHigh && !(low >= otherHigh || otherLow >= high);
    };
    return overlap(a.x(), a.width(), b.x(), b.width()) && overlap(a.y(), a.height(), b.y(), b.height());
}

QImage blankImage(QSize size, const QColor& color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

} // namespace

/// The rectangles of a region that lie side by side, and for each node with many children the ones that reach the
/// band. Painting must not change the tree, so the children stay valid while the band is painted.
class Renderer::Band {
public:
    explicit Band(const QRect& box) : m_box(box) {}

    /// The children of `node` that may paint into the band, whose pixels `fromDevice` leads to the node's coordinates.
    /// They are picked from `candidates` when given, else from all the node's children.
    const std::vector<const DisplayObject*>& childrenOf(const DisplayObject& node, const QTransform& fromDevice,
                                                        const std::span<const DisplayObject* const>* candidates)
    {
        for (const auto& [parent, children] : m_children) {
            if (parent == &node)
                return children;
        }
        const QRectF wanted = fromDevice.mapRect(inflated(m_box, pixelSlack));
        std::vector<const DisplayObject*> children;
        const auto pick = [&](const DisplayObject& child) {
            if (child.paintBounds().intersects(wanted))
                children.push_back(&child);
        };
        if (candidates) {
            for (const DisplayObject* child : *candidates)
                pick(*child);
        } else {
            for (const auto& child : node.m_children)
                pick(*child);
        }
        return m_children.emplace_back(&node, std::move(children)).second;
    }

private:
    QRect m_box;
    std::vector<std::pair<const DisplayObject*, std::vector<const DisplayObject*>>> m_children;
};

/// The strips of a picture that is painted a strip at a time, and for each node with many children the ones that may
/// reach each strip: sorted out once for the whole picture, where looking through them all again for every strip would
/// cost about as much as the strips' own culling. Painting must not change the tree, so the children stay valid while
/// the picture is painted, and each node lies under the same matrix in every strip, but for the strip's own offset.
class Renderer::Strips {
public:
    Strips(const QRect& box, int height) : m_box(box), m_height(height), m_count((box.height() + height - 1) / height)
    {
    }

    /// Makes the strip of rows from `index` times the height below the top of the box the one being painted.
    void select(int index) { m_current = index; }

    /// The children of `node` that may paint into the strip being painted, bottom to top, among them all that do;
    /// none when they are not sorted out, and any child may. `toDevice` leads from the node's coordinates to the
    /// strip's pixels.
    std::optional<std::span<const DisplayObject* const>> childrenOf(const DisplayObject& node,
                                                                    const QTransform& toDevice)
    {
        // A drawing may hold many nodes that each have many children, so they are found by address.
        auto [found, isNew] = m_sorted.try_emplace(&node);
        Sorted& sorted = found->second;
        if (isNew)
            sorted = sort(node, toDevice * QTransform::fromTranslate(0, m_box.top() + m_current * m_height));
        if (sorted.starts.empty())
            return std::nullopt;
        const auto begin = sorted.children.begin();
        return std::span(begin + sorted.starts[m_current], begin + sorted.starts[m_current + 1]);
    }

private:
    struct Sorted {
        /// Where each strip's children begin in `children`, and where the last strip's end; empty when the children
        /// are not sorted out.
        std::vector<std::size_t> starts;
        std::vector<const DisplayObject*> children;
    };

    /// `toPicture` leads from the node's coordinates to the picture's pixels.
    Sorted sort(const DisplayObject& node, const QTransform& toPicture) const
    {
        // The strip's own culling still decides, so a child may be kept for a strip that it misses, never the other
        // way. Under an upright matrix of moderate numbers a child's box lands on the picture far more exactly than
        // the margin beyond the slack. Under any other matrix, or where the children would be listed many times over,
        // such as under a turn or for boxes far beyond the picture, they are not sorted out at all.
        // Sorting a child costs about what looking at it costs in four strips: a picture of fewer, such as the few
        // rows around one changed symbol, looks at each child in each of its strips instead.
        constexpr double margin = pixelSlack + 1;
        constexpr double moderate = 1e9;
        constexpr std::size_t mostListings = 4;
        constexpr int fewestSortedStrips = 4;
        if (m_count < fewestSortedStrips || toPicture.isRotating()
            || !(std::abs(toPicture.dx()) < moderate && std::abs(toPicture.dy()) < moderate))
            return {};
        const double left = m_box.left() - margin;
        const double right = m_box.left() + m_box.width() + margin;
        const auto stripAt = [&](double row) { return std::floor((row - m_box.top()) / m_height); };

        std::vector<std::pair<int, int>> reach;
        reach.reserve(node.m_children.size());
        Sorted sorted{std::vector<std::size_t>(m_count + 1), {}};
        for (const auto& child : node.m_children) {
            int first = 0;
            int last = m_count - 1;
            if (const QRectF onPicture = toPicture.mapRect(child->paintBounds()); isWithinPixelRange(onPicture)) {
                const bool isBeside = onPicture.right() < left || onPicture.left() > right;
                first = isBeside ? m_count : static_cast<int>(std::max(0.0, stripAt(onPicture.top() - margin)));
                last = static_cast<int>(std::min(last + 0.0, stripAt(onPicture.bottom() + margin)));
            }
            reach.emplace_back(first, last);
            for (int strip = first; strip <= last; ++strip)
                ++sorted.starts[strip + 1];
        }
        std::partial_sum(sorted.starts.begin(), sorted.starts.end(), sorted.starts.begin());
        if (sorted.starts.back() > mostListings * reach.size())
            return {};
        sorted.children.resize(sorted.starts.back());
        std::vector<std::size_t> next(sorted.starts.begin(), sorted.starts.end() - 1);
        for (std::size_t index = 0; index < reach.size(); ++index) {
            for (int strip = reach[index].first; strip <= reach[index].second; ++strip)
                sorted.children[next[strip]++] = node.m_children[index].get();
        }
        return sorted;
    }

    QRect m_box;
    int m_height;
    int m_count;
    int m_current = 0;
    std::unordered_map<const DisplayObject*, Sorted> m_sorted;
};

Renderer::Renderer(QPainter& painter, const QRect& area, Band* band, Strips* strips)
    : m_painter(painter), m_area(area), m_band(band), m_strips(strips), m_pen(painter.pen()), m_brush(painter.brush())
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

void Renderer::paint(QPainter& painter, const DisplayObject& node, const QTransform& matrix, const QRect& area,
                     double opacity)
{
    painter.save();
    Renderer(painter, area).paintNode(node, matrix, scaleOf(matrix), opacity);
    painter.restore();
}

void Renderer::paint(QPainter& painter, const DisplayObject& node, const QTransform& matrix, const QRegion& area,
                     double opacity)
{
    paintRegion(painter, node, matrix, area, opacity, nullptr);
}

void Renderer::paintRegion(QPainter& painter, const DisplayObject& node, const QTransform& matrix, const QRegion& area,
                           double opacity, Strips* strips)
{
    const double filterScale = scaleOf(matrix);
    // A region lists its rectangles band by band, each band from left to right.
    for (auto first = area.begin(); first != area.end();) {
        const auto end = std::find_if(first, area.end(), [&](const QRect& rect) { return rect.top() != first->top(); });
        std::optional<Band> band;
        if (end - first > 1)
            band.emplace(QRect(first->topLeft(), (end - 1)->bottomRight()));
        for (; first != end; ++first) {
            const bool isUnclipped = !painter.hasClipping();
            painter.save();
            painter.resetTransform();
            painter.setClipRect(*first, Qt::IntersectClip);
            Renderer renderer(painter, *first, band ? &*band : nullptr, strips);
            if (isUnclipped)
                renderer.m_deviceClip = *first;
            renderer.paintNode(node, matrix, filterScale, opacity);
            painter.restore();
        }
    }
}

std::uint64_t Renderer::paintedNodeCount()
{
    return paintedNodes;
}

std::uint64_t Renderer::clipCount()
{
    return setClips;
}

void Renderer::paintNode(const DisplayObject& node, const QTransform& toDevice, double filterScale, double opacity)
{
    if (!(node.m_alpha > 0) || !isFinite(toDevice))
        return;
    ++paintedNodes;
    opacity *= std::min(node.m_alpha, 1.0);
    if (node.isLayered())
        paintLayer(node, toDevice, filterScale, opacity);
    else
        paintSubtree(node, toDevice, opacity);
}

void Renderer::paintSubtree(const DisplayObject& node, const QTransform& toDevice, double opacity)
{
    const Bounds clip = node.clipRect();
    const bool cuts = clip && cutsContent(node, *clip, toDevice);
    const bool isMasked = node.mask() != nullptr;
    const bool hasDrawing = !node.m_graphics.isEmpty();
    const bool keepsState = isMasked || (cuts && (!m_deviceClip || toDevice.isRotating()));
    const bool hasContent = node.paintsContent() && node.contentBounds().has_value();
    const QRect wholeArea = m_area;
    const std::optional<QRect> wholeClip = m_deviceClip;
    const bool penWasLeft = m_isPenLeft;

    if (keepsState) {
        showClip();
        m_painter.save();
        // A turned clip or a mask is no rectangle of pixels, and the painter's state brings back the one around it.
        m_deviceClip.reset();
    }
    if (cuts)
        clipTo(*clip, toDevice);
    // Each node sets the matrix and opacity of what it paints itself, so a node that only holds others, such as the
    // clipped box of a caption's lines, leaves them as they are.
    if (hasContent || isMasked || hasDrawing) {
        showClip();
        placeOn(m_painter, toDevice);
        m_painter.setOpacity(opacity);
    }
    if (isMasked)
        m_painter.setClipPath(node.maskOutline(), Qt::IntersectClip);

    if (!m_area.isEmpty()) {
        if (hasDrawing) {
            node.m_graphics.paint(m_painter);
            m_isPenLeft = true;
        }
        if (hasContent && node.paintsWithOwnPen()) {
            // Each caption's line is such content, and keeping the whole state for it would cost more than its glyphs.
            node.paintContent(m_painter);
            m_isPenLeft = true;
        } else if (hasContent) {
            if (m_isPenLeft) {
                m_painter.setPen(m_pen);
                m_painter.setBrush(m_brush);
                m_isPenLeft = false;
            }
            m_painter.save();
            node.paintContent(m_painter);
            m_painter.restore();
        }
        paintChildren(node, toDevice, opacity);
    }

    if (keepsState) {
        m_painter.restore();
        m_isPenLeft = penWasLeft;
    } else if (cuts) {
        // Left on the painter until something is painted outside the node: the next caption sets a clip of its own.
        m_isClipLeft = true;
    }
    m_deviceClip = wholeClip;
    m_area = wholeArea;
}

bool Renderer::cutsContent(const DisplayObject& node, const QRectF& clip, const QTransform& toDevice)
{
    if (toDevice.isRotating())
        return true;
    Bounds content = node.m_graphics.paintBounds();
    unite(content, node.contentBounds());
    for (const auto& child : node.m_children) {
        if (const QRectF& childBounds = child->paintBounds(); !childBounds.isEmpty())
            unite(content, childBounds);
    }
    if (!content)
        return false;
    // The pixels that clipTo keeps, against the pixels that the content covers. A symbol's viewport leaves its
    // drawing a margin of a fraction of a pixel once zoomed out, so the slack of the culling cannot be asked for here.
    // Either beyond whole pixels, as a clip or drawing far off may be, is left to the painter's own clip.
    const QRectF kept = toDevice.mapRect(clip);
    const QRectF covered = toDevice.mapRect(*content);
    if (!isWithinPixelRange(kept) || !isWithinPixelRange(covered))
        return true;
    const QRect keptPixels(kept.topLeft().toPoint(), kept.bottomRight().toPoint() - QPoint(1, 1));
    return !keptPixels.contains(covered.toAlignedRect());
}

void Renderer::clipTo(const QRectF& rect, const QTransform& toDevice)
{
    ++setClips;
    const QRectF onDevice = toDevice.mapRect(rect);
    const QRectF shown = isFinite(onDevice) && !rect.isEmpty() ? onDevice & m_area : QRectF();
    m_area &= shown.toAlignedRect();
    if (toDevice.isRotating()) {
        placeOn(m_painter, toDevice);
        m_painter.setClipRect(rect, Qt::IntersectClip);
        return;
    }
    // An upright clip on whole pixels keeps the painter on its fast paths.
    placeOn(m_painter, QTransform());
    const QRect pixels(shown.topLeft().toPoint(), shown.bottomRight().toPoint() - QPoint(1, 1));
    if (!m_deviceClip) {
        m_painter.setClipRect(pixels, Qt::IntersectClip);
        return;
    }
    // The painter would make the same intersection; set whole, the clip leaves the painter no list of clips to grow.
    m_deviceClip = *m_deviceClip & pixels;
    m_painter.setClipRect(*m_deviceClip, Qt::ReplaceClip);
    m_isClipLeft = false;
}

void Renderer::showClip()
{
    if (!m_isClipLeft)
        return;
    placeOn(m_painter, QTransform());
    m_painter.setClipRect(*m_deviceClip, Qt::ReplaceClip);
    m_isClipLeft = false;
}

void Renderer::paintChildren(const DisplayObject& node, const QTransform& toDevice, double opacity)
{
    if (node.m_children.empty())
        return;
    bool isInvertible = false;
    const QTransform fromDevice = toDevice.inverted(&isInvertible);
    if (!isInvertible)
        return;
    const QRectF wanted = fromDevice.mapRect(inflated(m_area, pixelSlack));
    const double scale = scaleOf(toDevice);
    const auto paintIfWanted = [&](const DisplayObject& child) {
        if (meets(child.paintBounds(), wanted))
            paintNode(child, child.m_matrix * toDevice, scale, opacity);
    };
    if ((m_band || m_strips) && node.m_children.size() >= manyChildren) {
        const auto inStrip = m_strips ? m_strips->childrenOf(node, toDevice) : std::nullopt;
        if (m_band) {
            for (const DisplayObject* child : m_band->childrenOf(node, fromDevice, inStrip ? &*inStrip : nullptr))
                paintIfWanted(*child);
            return;
        }
        if (inStrip) {
            for (const DisplayObject* child : *inStrip)
                paintIfWanted(*child);
            return;
        }
    }
    for (const auto& child : node.m_children)
        paintIfWanted(*child);
}

void Renderer::paintLayer(const DisplayObject& node, const QTransform& toDevice, double filterScale, double opacity)
{
    // The bitmap is made for an origin on a whole pixel, so that it serves the same look in any place. A bitmap
    // without filters stands for crisp vectors, and is made for the origin's eighth of a pixel as well.
    // Halves round up, never away from zero, so that a node lands on the same pixels wherever the device begins.
    const bool keepsPhase = node.filters().empty() && node.colorTransform().isIdentity();
    const QPointF exact(toDevice.dx(), toDevice.dy());
    const auto nearest = [](double offset) { return std::floor(offset + 0.5); };
    const auto eighths = [&](double offset) { return nearest(offset * 8) / 8; };
    const QPointF snapped = keepsPhase ? QPointF(eighths(exact.x()), eighths(exact.y())) : exact;
    const QPointF origin(keepsPhase ? std::floor(snapped.x()) : nearest(exact.x()),
                         keepsPhase ? std::floor(snapped.y()) : nearest(exact.y()));
    const QPointF phase = keepsPhase ? snapped - origin : QPointF();
    const QTransform upright(toDevice.m11(), toDevice.m12(), toDevice.m21(), toDevice.m22(), phase.x(), phase.y());

    Fingerprint key;
    key << node.fingerprint() << upright << filterScale;
    node.addLayerFilters(key);

    auto& layer = node.m_effects->layer;
    if (!layer || layer->key != key.value())
        layer = Layer::find(key.value());
    if (layer) {
        blit(layer->image, origin + layer->offset, opacity);
        return;
    }

    const double margin = std::min(filterMargin(node.filters(), filterScale), widestFilterMargin) + 1;
    const QRectF whole = inflated(upright.mapRect(node.localPaintBounds()), margin);
    const bool isSmall = whole.width() * whole.height() <= largestLayer;
    const QRectF needed = isSmall ? whole : whole & inflated(QRectF(m_area).translated(-origin), margin);
    if (needed.isEmpty() || !isWithinPixelRange(needed))
        return;

    const QRect area = needed.toAlignedRect();
    const QImage image = filtered(node, upright, area, filterScale);
    if (isSmall)
        layer = Layer::keep(key.value(), image, area.topLeft());
    blit(image, origin + area.topLeft(), opacity);
}

QImage Renderer::filtered(const DisplayObject& node, const QTransform& matrix, const QRect& area, double filterScale)
{
    QImage image = blankImage(area.size(), Qt::transparent);
    if (image.isNull())
        return image;
    {
        QPainter painter(&image);
        const QTransform toImage = matrix * QTransform::fromTranslate(-area.left(), -area.top());
        Renderer(painter, image.rect()).paintSubtree(node, toImage, 1);
    }
    applyFilters(image, node.layerFilters(), filterScale);
    return image;
}

void Renderer::blit(const QImage& image, QPointF corner, double opacity)
{
    if (!isWithinPixelRange({corner, corner}))
        return;
    showClip();
    placeOn(m_painter, QTransform());
    m_painter.setOpacity(opacity);
    m_painter.drawImage(corner.toPoint(), image);
}

void drawInto(QImage& image, const DisplayObject& node, const QTransform& matrix)
{
    paintArea(image, node, matrix, image.rect());
}

void paintArea(QImage& image, const DisplayObject& node, const QTransform& matrix, const QRegion& area,
               std::optional<QColor> background)
{
    const QRect box = area.boundingRect() & image.rect();
    if (box.isEmpty())
        return;
    // The strips share the image's rows, so it must have them to itself before the first strip is made.
    uchar* const rows = image.bits();
    const qsizetype stride = image.bytesPerLine();
    Renderer::Strips strips(box, stripHeight);
    for (int index = 0, top = box.top(); top <= box.bottom(); ++index, top += stripHeight) {
        const int height = std::min(stripHeight, box.bottom() + 1 - top);
        const QRegion strip = (area & QRect(box.left(), top, box.width(), height)).translated(0, -top);
        if (strip.isEmpty())
            continue;
        // The matrix leads to pixels, so the strip has no ratio of its own for the painter to scale by.
        QImage stripImage(rows + top * stride, image.width(), height, stride, image.format());
        QPainter painter(&stripImage);
        if (background) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QRect& rect : strip)
                painter.fillRect(rect, *background);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        strips.select(index);
        Renderer::paintRegion(painter, node, matrix * QTransform::fromTranslate(0, -top), strip, 1, &strips);
    }
}

QImage snapshot(const DisplayObject& node, QSize size, const QTransform& matrix, const QColor& background)
{
    if (size.isEmpty() || qint64{size.width()} * size.height() > largestSnapshot)
        return {};
    QImage image = blankImage(size, background);
    drawInto(image, node, matrix);
    return image;
}

} // namespace runtime
