#pragma once

#include <QByteArray>

#include <optional>

namespace yorvex::demo {

/// A PNG tile of an imaginary group of islands in the Atlantic, around 30° W and 30° N, computed as it is asked for.
/// The layers 1 to 5 are its five looks. None for a layer or a tile that does not exist.
std::optional<QByteArray> demoTile(int layer, int level, int column, int row);

} // namespace yorvex::demo
