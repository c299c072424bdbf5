/*
 * Lays a picture over a gradient canvas and continues its edge pixels wherever the painted area
 * reaches past it. The work has two stages: updateDisplayList asks the subclass for a placement
 * and keeps it in m_placement, and paintContent later paints from that alone. An empty m_placement
 * means no picture, and then contentBounds is empty too. An untiled picture is painted as a grid
 * of three by three pieces, the outer eight stretched from its border pixels. The property table
 * hands out the record's fields and the two colours by name.
 */
#include "widgets/PictureCanvas.h"

#include "components/PropertyTable.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Renderer.h"

#include <QPainter>

namespace yorvex {

using data::Value;

namespace {

/// One of the three stretches along an axis: before the picture, across it, and after it.
struct Span {
    double from;
    double length;
    double sourceFrom;
    double sourceLength;
};

// Splits one axis, in picture pixels. For a picture 100 long that is visible from -20 to 130, the
// spans are 20 long from -20 (source pixel 0), 100 long from 0 (the picture), and 30 long from 100
// (source pixel 99). Where the visible part ends inside the picture, the outer length comes out
// zero or negative, and the caller skips it.
std::array<Span, 3> spansOf(double visibleFrom, double visibleTo, double pictureLength)
{
    return {{{visibleFrom, -visibleFrom, 0, 1},
             {0, pictureLength, 0, pictureLength},
             {pictureLength, visibleTo - pictureLength, pictureLength - 1, 1}}};
}

} // namespace

PictureCanvas::PictureCanvas() : m_picture(runtime::make<runtime::Bitmap>())
{
    setDefaultStyles(Value::map({
        {"backgroundScale", 1},
        {"backgroundPositionX", 0},
        {"backgroundPositionY", 0},
        {"backgroundRepeat", "no-repeat"},
    }));
}

const QImage& PictureCanvas::backgroundImage() const
{
    return m_picture->image();
}

void PictureCanvas::setBackgroundImage(const QImage& image)
{
    // The placement may depend on the size of the picture, so a new image needs a new layout and
    // not just a repaint.
    m_picture->setImage(image);
    invalidateDisplayList();
}

QTransform PictureCanvas::turnAndScale() const
{
    // QTransform products apply the left factor first, hence the turn comes before the scale.
    const double scale = styleNumber("backgroundScale", 1);
    return QTransform().rotateRadians(styleNumber("backgroundRotation")) * QTransform::fromScale(scale, scale);
}

void PictureCanvas::updateDisplayList(double width, double height)
{
    GradientCanvas::updateDisplayList(width, height);

    // Dropped first, so that a picture that has been taken away leaves no old placement behind.
    m_placement.reset();
    if (!backgroundImage().isNull())
        m_placement = placePicture({width, height});
    // paintStretchedEdges inverts this matrix. A backgroundScale of 0, for instance, flattens it,
    // and then no picture is painted.
    if (m_placement && !(runtime::isFinite(m_placement->matrix) && m_placement->matrix.isInvertible()))
        m_placement.reset();
    invalidateContent();

    if (const Value fillColors = getStyle("fillColors"); !fillColors.isNullish()) {
        // A list and a text with commas both end up as one text here. value() gives an empty
        // string where there is no second colour, instead of reading past the end. Without the
        // style, the former colours stay.
        const QStringList colors = fillColors.toString().split(',');
        m_color = components::toRgb(colors.value(0));
        m_color2 = components::toRgb(colors.value(1));
    }
}

runtime::Bounds PictureCanvas::contentBounds() const
{
    return m_placement ? runtime::Bounds(m_placement->area) : std::nullopt;
}

void PictureCanvas::paintContent(QPainter& painter) const
{
    if (!m_placement)
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_placement->tiled) {
        // The brush carries the matrix, so the tiles are turned and scaled while the filled area
        // stays in canvas coordinates.
        QBrush tiles(backgroundImage());
        tiles.setTransform(m_placement->matrix);
        painter.fillRect(m_placement->area, tiles);
        return;
    }

    // The area is in canvas coordinates, so both the device rectangle and the clip must be taken
    // before the picture's matrix joins the painter's transform.
    const QRect device = painter.worldTransform().mapRect(m_placement->area).toAlignedRect();
    painter.setClipRect(m_placement->area, Qt::IntersectClip);
    painter.setWorldTransform(m_placement->matrix, true);
    // Without antialiasing the picture and its edges meet on whole pixels, and no seam shows.
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintStretchedEdges(painter);
    runtime::Renderer::paint(painter, *m_picture, painter.worldTransform(), device);
}

void PictureCanvas::paintStretchedEdges(QPainter& painter) const
{
    const QImage& image = backgroundImage();
    // For a turned picture this is the box around the turned area, which is larger than the area
    // itself; the clip set by paintContent cuts off the excess.
    const QRectF visible = m_placement->matrix.inverted().mapRect(m_placement->area);
    const auto columns = spansOf(visible.left(), visible.right(), image.width());
    const auto rows = spansOf(visible.top(), visible.bottom(), image.height());
    for (const Span& row : rows) {
        for (const Span& column : columns) {
            // Compares addresses, so the loops must go by reference. The middle piece is left to
            // the renderer, which paints it after the edges.
            const bool isPictureItself = &row == &rows[1] && &column == &columns[1];
            if (isPictureItself || row.length <= 0 || column.length <= 0)
                continue;
            const QRectF source(column.sourceFrom, row.sourceFrom, column.sourceLength, row.sourceLength);
            // A corner stretches a single pixel both ways; a side stretches a strip one pixel
            // thick along one axis only.
            painter.drawImage(QRectF(column.from, row.from, column.length, row.length), image.copy(source.toRect()));
        }
    }
}

const components::PropertyTable& PictureCanvas::propertyTable() const
{
    using components::UIComponent;
    const auto field = [](const QString& name) {
        return components::Property{name,
                                    [name](const UIComponent& self) {
                                        // A field that was never set reads as null.
                                        return static_cast<const PictureCanvas&>(self).m_fields[name].valueOr(
                                            Value::null());
                                    },
                                    [name](UIComponent& self, const Value& value) {
                                        static_cast<PictureCanvas&>(self).m_fields.set(name, value);
                                    }};
    };
    const auto color = [](const QString& name, runtime::Rgb PictureCanvas::*member) {
        return components::Property{
            name, [member](const UIComponent& self) { return Value(static_cast<const PictureCanvas&>(self).*member); },
            [member](UIComponent& self, const Value& value) {
                static_cast<PictureCanvas&>(self).*member = components::toRgb(value);
            }};
    };
    // Built once, on the first call, and shared by all instances, so the accessors receive the
    // object as an argument. A colour written through it lasts until the next drawing that finds
    // "fillColors".
    static const components::PropertyTable table(&GradientCanvas::propertyTable(),
                                                 {field("apidata"), field("image"), field("type"), field("value"),
                                                  color("color", &PictureCanvas::m_color),
                                                  color("color2", &PictureCanvas::m_color2)});
    return table;
}

} // namespace yorvex
