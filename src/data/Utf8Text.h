#pragma once

#include <QString>

#include <cstdint>
#include <cstring>
#include <string_view>

namespace data {

/// Whether every byte is below 128.
inline bool isAscii(std::string_view bytes)
{
    constexpr std::uint64_t highs = 0x8080808080808080;
    std::size_t index = 0;
    std::uint64_t seen = 0;
    for (; index + 8 <= bytes.size(); index += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + index, sizeof word);
        seen |= word;
    }
    for (; index < bytes.size(); ++index)
        seen |= static_cast<unsigned char>(bytes[index]);
    return (seen & highs) == 0;
}

/// The text of UTF-8 bytes, as QString::fromUtf8() makes it. Names, ids and numbers are nearly always ASCII, which
/// widens byte for byte at a fraction of what decoding costs.
inline QString textFromUtf8(std::string_view utf8)
{
    const auto size = qsizetype(utf8.size());
    return isAscii(utf8) ? QString::fromLatin1(utf8.data(), size) : QString::fromUtf8(utf8.data(), size);
}

} // namespace data
