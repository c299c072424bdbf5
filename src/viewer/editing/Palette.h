#pragma once

#include <QImage>
#include <QString>

#include <variant>
#include <vector>

namespace yorvex {

/// One tile of the editor's palette of symbols. As an element record it is of the type "symbol", with the symbol's name
/// as its "oid", "value" and "label".
struct PaletteItem {
    QString oid;
    /// A small picture of the symbol, or the path of a bundled one.
    std::variant<QImage, QString> icon;
};

/// The tiles of a group of the symbol library, in its order, up to the symbols that hold widgets.
std::vector<PaletteItem> dataProviderSVGAssetLibraryGroupTile(const QString& group);

} // namespace yorvex
