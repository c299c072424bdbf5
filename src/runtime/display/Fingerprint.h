#pragma once

#include <QRectF>
#include <QTransform>

#include <bit>
#include <concepts>
#include <cstdint>

namespace runtime {

/// A running 64-bit hash of whatever decides how something looks: `(Fingerprint() << size << colour).value()`.
class Fingerprint final {
public:
    std::size_t value() const { return m_value; }

    template <std::integral Integer>
    Fingerprint& operator<<(Integer word)
    {
        // Multiplying by large odd constants and folding the high bits down spreads every input bit over the result.
        m_value = (m_value ^ static_cast<std::uint64_t>(word)) * 0x9E3779B97F4A7C15U;
        m_value = (m_value ^ (m_value >> 32U)) * 0xD6E8FEB86659FD93U;
        m_value ^= m_value >> 29U;
        return *this;
    }

    /// The lowest bits are rounded away: equal drawings may have reached their numbers by different arithmetic.
    Fingerprint& operator<<(double number)
    {
        constexpr unsigned droppedBits = 24;
        return *this << ((std::bit_cast<std::uint64_t>(number + 0.0) + (1U << (droppedBits - 1))) >> droppedBits);
    }

    Fingerprint& operator<<(QPointF point) { return *this << point.x() << point.y(); }
    Fingerprint& operator<<(const QRectF& rect) { return *this << rect.topLeft() << rect.bottomRight(); }
    Fingerprint& operator<<(const QTransform& matrix)
    {
        return *this << matrix.m11() << matrix.m12() << matrix.m21() << matrix.m22() << matrix.dx() << matrix.dy();
    }

private:
    std::uint64_t m_value = 1;
};

} // namespace runtime
