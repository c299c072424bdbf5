/*
 * Makes the palette tiles for one group of the symbol library, with a bundled thumbnail for image
 * symbols and a rendered icon for the others.
 */
#include "viewer/editing/Palette.h"

#include "diagram/library/SVGAssetLibrary.h"
#include "runtime/display/Bitmap.h"

namespace yorvex {

namespace {

constexpr int iconSize = 32;

} // namespace

std::vector<PaletteItem> dataProviderSVGAssetLibraryGroupTile(const QString& group)
{
    auto& lib = dravlo::diagram::SVGAssetLibrary::current();
    std::vector<PaletteItem> items;
    for (const QString& name : lib.getSpriteNamesForGroup(group)) {
        // Ends the list instead of skipping one name: "a", "base", "b" gives just "a".
        if (name == "base" || name == "base-noannotation")
            break;
        const auto* symbol = lib.getSprite(name);
        // A symbol without style classes yields an empty text here and is rendered.
        if (symbol->styleclasses().value(0) == "image")
            items.push_back(
                {name, QString("images/svglib/thumbs/" + (symbol->id().isEmpty() ? name : symbol->id()) + ".png")});
        else
            items.push_back({name, lib.getSVGIcon(name, iconSize, iconSize)->image()});
    }
    return items;
}

} // namespace yorvex
