/*
 * Turns Base64 text, which may arrive in pieces, into bytes. decode() gathers symbol values in
 * groups of four and writeGroup() turns each full group into up to three bytes; an unfinished
 * group waits in the object for the next call.
 */
#include "session/Base64Decoder.h"

#include <string_view>

namespace yorvex {

namespace {

constexpr int endMark = -1;
constexpr int foreign = -2;

constexpr std::array<int, 128> symbolValues = [] {
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::array<int, 128> values{};
    values.fill(foreign);
    for (std::size_t value = 0; value < alphabet.size(); ++value)
        values[alphabet[value]] = static_cast<int>(value);
    values['='] = endMark;
    return values;
}();

} // namespace

void Base64Decoder::decode(const QString& encoded)
{
    for (const QChar character : encoded) {
        const int value = character.unicode() < symbolValues.size() ? symbolValues[character.unicode()] : foreign;
        // Characters outside the alphabet, such as line breaks, are skipped without disturbing the
        // group.
        if (value == foreign)
            continue;
        m_group[m_groupSize++] = value;
        if (m_groupSize == m_group.size() && !writeGroup())
            return;
    }
}

QByteArray Base64Decoder::flush()
{
    m_groupSize = 0;
    return drain();
}

QByteArray Base64Decoder::toByteArray()
{
    return std::exchange(*this, {}).m_bytes;
}

bool Base64Decoder::writeGroup()
{
    m_groupSize = 0;
    const auto [first, second, third, fourth] = m_group;
    // "TWFu" has the values 19, 22, 5 and 46: 76 | 1 gives 77, and the casts below keep the low
    // bytes 97 and 110, so "Man".
    m_bytes.append(static_cast<char>(first << 2 | (second & 0xFF) >> 4));
    if (third == endMark)
        return false;
    m_bytes.append(static_cast<char>(second << 4 | third >> 2));
    if (fourth == endMark)
        return false;
    m_bytes.append(static_cast<char>(third << 6 | fourth));
    return true;
}

} // namespace yorvex
