#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace yorvex {

/// Decodes the Base64 of the server's encoded objects, which may come in pieces. Foreign characters are skipped, a
/// group that ends in "=" ends the piece, and a last group of fewer than four symbols gives no bytes.
class Base64Decoder final {
public:
    void decode(const QString& encoded);

    /// The bytes so far, which the decoder keeps.
    QByteArray drain() const { return m_bytes; }
    /// As drain(), and drops an unfinished group.
    QByteArray flush();
    /// The bytes so far; the decoder starts afresh.
    QByteArray toByteArray();
    void reset() { *this = {}; }

private:
    /// False when the group ended the text.
    bool writeGroup();

    QByteArray m_bytes;
    std::array<int, 4> m_group{};
    std::size_t m_groupSize = 0;
};

} // namespace yorvex
