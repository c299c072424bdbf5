#pragma once

#include <cstdint>

namespace yorvex {

/// The colour of the series or slice at `index`. Past the twenty of the table the colours come round again with their
/// bits rotated, so only the low 24 bits of the result are the colour.
std::uint32_t fillColor(int index);

std::uint32_t rotateColorLeft(std::uint32_t color, int count);

} // namespace yorvex
