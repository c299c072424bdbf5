/*
 * Picks series colours from a fixed table and varies them by rotating bits once the index runs
 * past its end.
 */
#include "viewer/status/SeriesColors.h"

#include <algorithm>
#include <array>
#include <bit>

namespace yorvex {

namespace {

constexpr std::array<std::uint32_t, 20> colors = {
    0x109618, 0x3366CC, 0xDC3912, 0xFF9900, 0x990099, 0x3B3EAC, 0x0099C6, 0xDD4477, 0x66AA00, 0xB82E2E,
    0x316395, 0x994499, 0x22AA99, 0xAAAA11, 0x6633CC, 0xE67300, 0x8B0707, 0x329262, 0x5574A6, 0x3B3EAC,
};

} // namespace

std::uint32_t fillColor(int index)
{
    constexpr int count = colors.size();
    if (index < count)
        return colors[std::max(index, 0)];
    // Rounding to the nearest raises the rotation midway through a round: 20 to 29 turn by one
    // bit, 30 to 49 by two.
    const int nearestRound = (index + count / 2) / count;
    return rotateColorLeft(colors[index % count], nearestRound);
}

std::uint32_t rotateColorLeft(std::uint32_t color, int count)
{
    return std::rotl(color, count & 31);
}

} // namespace yorvex
