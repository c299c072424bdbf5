/*
 * Turns a skin name into something to show. A built-in button name leads to strokes drawn over a
 * coloured disc, a built-in background name to a shaded tile, and other names are tried as
 * resource paths. The stroke table decides which button names are built in, so a new one needs
 * only an entry there.
 */
#include "diagram/controls/CaptionPictures.h"

#include "runtime/display/Bitmap.h"

#include <QLineF>
#include <QPainter>

#include <map>

namespace dravlo::diagram::CaptionPictures {

namespace {

constexpr double buttonSize = 16;
constexpr double glyphWidth = 1.6;
constexpr runtime::Rgb buttonColor = 0x6B7A94;
constexpr runtime::Rgb glyphColor = 0xFFFFFF;

/// A little longer than any bar is thick, so that the shading never starts over.
constexpr int tileLength = 32;
constexpr runtime::Rgb tileStartColor = 0xEEF1F6;
constexpr runtime::Rgb tileEndColor = 0xD9DFEA;

/// The strokes on each round button.
const std::map<QString, std::vector<QLineF>>& glyphs()
{
    // Built at the first call and then shared. Each stroke is x1, y1, x2, y2 within the 16 by 16
    // button, so its centre is (8, 8): the two strokes of `add` cross there, each running from 4.5
    // to 11.5.
    static const std::map<QString, std::vector<QLineF>> table{
        {add, {{8, 4.5, 8, 11.5}, {4.5, 8, 11.5, 8}}},
        {close, {{5.3, 5.3, 10.7, 10.7}, {10.7, 5.3, 5.3, 10.7}}},
        {collapse, {{4.5, 8, 11.5, 8}}},
        {expand, {{6.6, 4.6, 10, 8}, {10, 8, 6.6, 11.4}}},
    };
    return table;
}

QImage resourceImage(const QString& name)
{
    // Only names that start with ":/" are loaded, so a misspelt built-in name gives a null image
    // and is not looked up as a file on disk.
    return name.startsWith(":/") ? QImage(name) : QImage();
}

/// Shaded from the origin to `end`, which lies across the bar.
QImage shadedTile(QPointF end)
{
    QLinearGradient shading({}, end);
    shading.setColorAt(0, runtime::toColor(tileStartColor));
    shading.setColorAt(1, runtime::toColor(tileEndColor));
    QImage tile(tileLength, tileLength, QImage::Format_RGB32);
    // The painter is a temporary and ends with this statement, so it has let go of the tile before
    // the tile is returned.
    QPainter(&tile).fillRect(tile.rect(), shading);
    return tile;
}

} // namespace

std::shared_ptr<runtime::DisplayObject> button(const QString& name)
{
    const auto glyph = glyphs().find(name);
    if (glyph == glyphs().end())
        return runtime::make<runtime::Bitmap>(resourceImage(name));

    auto picture = runtime::make<runtime::Shape>();
    runtime::Graphics& graphics = picture->graphics();
    graphics.beginFill(buttonColor);
    graphics.drawEllipse(0, 0, buttonSize, buttonSize);
    graphics.endFill();
    graphics.lineStyle(glyphWidth, glyphColor);
    for (const QLineF& stroke : glyph->second) {
        graphics.moveTo(stroke.p1());
        graphics.lineTo(stroke.p2());
    }
    return picture;
}

QImage background(const QString& name)
{
    // The shading runs across the thickness of the bar, so that repeated tiles show no steps along
    // its length: downwards for a collapsed bar, which lies flat, and sideways for an upright one.
    if (name == collapsedBackground)
        return shadedTile({0, tileLength});
    if (name == expandedBackground)
        return shadedTile({tileLength, 0});
    return resourceImage(name);
}

} // namespace dravlo::diagram::CaptionPictures
