#pragma once

#include <QHashFunctions>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace data {

namespace detail {

inline std::uint64_t loadWord(const char* bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

inline std::uint64_t loadHalf(const char* bytes)
{
    std::uint32_t half = 0;
    std::memcpy(&half, bytes, sizeof half);
    return half;
}

// Both compilers have it; the keyword keeps the pedantic warning away.
__extension__ using Wide = unsigned __int128;

/// Both halves of the full product, folded: every bit of either factor reaches the low bits that tables take.
inline std::uint64_t mix(std::uint64_t value, std::uint64_t factor)
{
    const Wide product = static_cast<Wide>(value) * factor;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

} // namespace detail

/// The seed of the process's hashes of keys that come from outside, which Qt chooses at random for each process: keys
/// that a sender has chosen to fall into one place of a table would make every look-up go through all of them.
inline std::size_t hashSeed()
{
    static const std::size_t seed = QHashSeed::globalSeed();
    return seed;
}

/// A hash for the short keys the readers look up again and again (names, shared texts), which are a few bytes long:
/// for them a call to the library's hash costs more than the look-up. The bytes are taken eight at a time, and a
/// shorter rest in two loads that may overlap, as the length is part of the hash. Tables of keys read from outside
/// give hashSeed().
inline std::size_t shortHash(std::string_view bytes, std::size_t seed)
{
    constexpr std::uint64_t factor = 0x9e3779b97f4a7c15;
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    const std::uint64_t seeded = detail::mix(0xcbf29ce484222325 ^ seed, factor);
    std::uint64_t hash = seeded ^ left;
    for (; left >= 8; at += 8, left -= 8)
        hash = detail::mix(hash ^ detail::loadWord(at), factor);
    std::uint64_t rest = 0;
    if (left >= 4)
        rest = detail::loadHalf(at) | detail::loadHalf(at + left - 4) << 32;
    else if (left > 0)
        rest = std::uint64_t(static_cast<unsigned char>(at[0])) << 16
               | std::uint64_t(static_cast<unsigned char>(at[left / 2])) << 8
               | static_cast<unsigned char>(at[left - 1]);
    // The last product takes a factor of the seed's own: a seed that only moved the value would leave keys that
    // share a place under one seed close together under every other.
    return std::size_t(detail::mix(hash ^ rest, (seeded ^ 0xa0761d6478bd642f) | 1));
}

/// The same with the process's seed, for unordered containers.
struct ShortHash {
    std::size_t operator()(std::string_view bytes) const { return shortHash(bytes, hashSeed()); }
};

} // namespace data
