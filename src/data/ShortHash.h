#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace data {

/// A hash for the short keys the readers look up again and again (names, shared texts), which are a few bytes long:
/// for them a call to the library's hash costs more than the look-up. Tables take the low bits, which the last bytes
/// alone would decide, so the high bits are folded in.
inline std::size_t shortHash(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const char byte : bytes)
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3;
    return std::size_t(hash ^ (hash >> 29));
}

/// The same, for unordered containers.
struct ShortHash {
    std::size_t operator()(std::string_view bytes) const { return shortHash(bytes); }
};

} // namespace data
